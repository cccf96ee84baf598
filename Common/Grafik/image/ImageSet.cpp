/*
 * Lookups go through a chain: Image and TakeImage ask Layer, which asks Frame and then the frame's
 * own Layer, and a null at any step comes back as null. Frames live in owning pointers inside the
 * vector, so a frame pointer returned by AddFrame or Frame stays valid as more frames are
 * appended.
 */
#include "Common/Grafik/image/ImageSet.h"

ImageSetFrame* ImageSet::AddFrame(Osk::Graphic::ImageData* image, Osk::Graphic::ImageData* mask)
{
    // back() is the new frame, which then receives its single layer.
    frames_.push_back(std::make_unique<ImageSetFrame>());
    frames_.back()->AddLayer(image, mask);
    return frames_.back().get();
}

ImageSetFrame* ImageSet::Frame(uint32_t i) const { return i < frames_.size() ? frames_[i].get() : nullptr; }

ImageLayer* ImageSet::Layer(uint32_t frame, uint32_t layer) const
{
    const ImageSetFrame* found = Frame(frame);
    return found != nullptr ? found->Layer(layer) : nullptr;
}

Osk::Graphic::ImageData* ImageSet::Image(uint32_t frame, uint32_t layer) const
{
    const ImageLayer* found = Layer(frame, layer);
    return found != nullptr ? found->Image() : nullptr;
}

Osk::Graphic::ImageData* ImageSet::TakeImage(uint32_t frame, uint32_t layer)
{
    ImageLayer* found = Layer(frame, layer);
    return found != nullptr ? found->TakeImage() : nullptr;
}
