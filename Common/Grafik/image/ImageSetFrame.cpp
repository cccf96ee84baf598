/*
 * Keeps a frame's layers as owned pointers in the order they were added; a lookup past the end
 * gives null.
 */
#include "Common/Grafik/image/ImageSetFrame.h"

ImageLayer* ImageSetFrame::AddLayer(Osk::Graphic::ImageData* image, Osk::Graphic::ImageData* mask)
{
    layers_.push_back(std::make_unique<ImageLayer>(image, mask));
    return layers_.back().get();
}

ImageLayer* ImageSetFrame::Layer(uint32_t i) const { return i < layers_.size() ? layers_[i].get() : nullptr; }
