/*
 * Builds a layer whose two smart pointers take over the raw image and mask pointers.
 */
#include "Common/Grafik/image/ImageLayer.h"

ImageLayer::ImageLayer(Osk::Graphic::ImageData* image, Osk::Graphic::ImageData* mask) : image_(image), mask_(mask) {}
