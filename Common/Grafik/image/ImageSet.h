// What an image-format plug-in loads: frames of layers, each layer a pixel
// buffer with an optional mask. The set owns everything it holds; TakeImage
// hands single images over to the caller.
#pragma once

#include "Common/Grafik/image/ImageSetFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

class ImageSet {
public:
    // Appends a frame with one layer that owns `image` and `mask` from then on.
    ImageSetFrame* AddFrame(Osk::Graphic::ImageData* image, Osk::Graphic::ImageData* mask);
    uint32_t FrameCount() const { return uint32_t(frames_.size()); }
    // Frame i, or null when i is not below FrameCount().
    ImageSetFrame* Frame(uint32_t i) const;
    // The image of a layer, or null when either index is out of range.
    Osk::Graphic::ImageData* Image(uint32_t frame, uint32_t layer) const;
    // The same image, which now belongs to the caller; the layer keeps null.
    Osk::Graphic::ImageData* TakeImage(uint32_t frame, uint32_t layer);

private:
    ImageLayer* Layer(uint32_t frame, uint32_t layer) const;

    std::vector<std::unique_ptr<ImageSetFrame>> frames_;
};
