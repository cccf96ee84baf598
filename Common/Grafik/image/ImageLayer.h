// One layer of an image-set frame: a pixel buffer and an optional mask (a
// format-1 buffer of the same size whose bytes are alpha values). The layer
// owns both.
#pragma once

#include "Common/Grafik/image/ImageData.h"

#include <memory>

class ImageLayer {
public:
    ImageLayer() = default;
    // Takes ownership of both; either may be null.
    ImageLayer(Osk::Graphic::ImageData* image, Osk::Graphic::ImageData* mask);

    Osk::Graphic::ImageData* Image() const { return image_.get(); }
    Osk::Graphic::ImageData* Mask() const { return mask_.get(); }
    // Hands the image to the caller; the layer keeps a null image.
    Osk::Graphic::ImageData* TakeImage() { return image_.release(); }

private:
    std::unique_ptr<Osk::Graphic::ImageData> image_;
    std::unique_ptr<Osk::Graphic::ImageData> mask_;
};
