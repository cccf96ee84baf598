// One frame of an image set: its layers, bottom first, and how long the frame
// is shown. The frame owns its layers.
#pragma once

#include "Common/Grafik/image/ImageLayer.h"

#include <cstdint>
#include <memory>
#include <vector>

class ImageSetFrame {
public:
    // Appends a layer that owns `image` and `mask` from then on.
    ImageLayer* AddLayer(Osk::Graphic::ImageData* image, Osk::Graphic::ImageData* mask);
    uint32_t LayerCount() const { return uint32_t(layers_.size()); }
    // Layer i, or null when i is not below LayerCount().
    ImageLayer* Layer(uint32_t i) const;

    // Display time in milliseconds; 0 for a frame loaded from a file.
    uint32_t Delay() const { return delay_; }
    void SetDelay(uint32_t milliseconds) { delay_ = milliseconds; }

private:
    std::vector<std::unique_ptr<ImageLayer>> layers_;
    uint32_t delay_ = 0;
};
