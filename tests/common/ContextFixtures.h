// Small drawing contexts for the context tests: every pixel one raw value, or
// every pixel its own colour.
#pragma once

#include "Common/Grafik/context/ContextDescriptor.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace testsupport {

inline Osk::Graphic::ContextDescriptor FilledContext(int width, int height, ImageFormat format, uint32_t raw)
{
    Osk::Graphic::ContextDescriptor context;
    EXPECT_TRUE(context.CreateData(width, height, format));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            context.PutDirectPixel(x, y, raw);
        }
    }
    return context;
}

// Each pixel holds colour(x, y) as its raw value.
inline Osk::Graphic::ContextDescriptor PaintedContext(int width, int height, ImageFormat format,
                                                      uint32_t (*colour)(int x, int y))
{
    Osk::Graphic::ContextDescriptor context;
    EXPECT_TRUE(context.CreateData(width, height, format));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            context.PutDirectPixel(x, y, colour(x, y));
        }
    }
    return context;
}

}  // namespace testsupport
