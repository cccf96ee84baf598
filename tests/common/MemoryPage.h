// A drawing page over memory of its own, as the page kinds give one theirs.
// Every pixel starts at 0.
#pragma once

#include "Common/Grafik/pages/GFXPage.h"

#include <cstdint>
#include <vector>

namespace testsupport {

class MemoryPage : public Osk::Graphic::GFXPage {
public:
    MemoryPage(int32_t width, int32_t height, uint8_t depth)
    {
        Init(nullptr, width, height, depth);
        pixels.assign(size_t(LineOffset()) * size_t(height), 0);
        data_ = pixels.data();
    }

    // In page coordinates, whatever the view offset.
    uint32_t At(int32_t x, int32_t y) const { return GetPixel(x - ViewOffsetX(), y - ViewOffsetY()); }
    void Set(int32_t x, int32_t y, uint32_t color) { PutPixel(x, y, color, true); }

    std::vector<uint8_t> pixels;
};

}  // namespace testsupport
