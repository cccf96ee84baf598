// A Vexlor renderer on a small visible window under the offscreen video
// driver, vertical sync off, with the frame's pixels read back after drawing.
#pragma once

#include "GlFunctions.h"
#include "MessageRecorder.h"
#include "VexlorRenderer.h"

#include "Common/Grafik/mesh/TextureSection.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

class RendererFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        window_ = recorder_.Create("Vexlor test", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, kWidth, kHeight);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(renderer_.Initialize(kWidth, kHeight, 32, window_, false, nullptr));
        renderer_.SetState(RenderStates::kVerticalSync, 0, 0);
    }
    void TearDown() override { renderer_.Shutdown(); }

    // One frame cleared to black: `draw` runs between StartDisplay and
    // EndFrame; the pixels are read before Present.
    void Frame(const std::function<void()>& draw)
    {
        ASSERT_TRUE(renderer_.BeginFrame());
        renderer_.StartDisplay(1, 1);
        draw();
        renderer_.EndFrame();
        pixels_.assign(size_t(renderer_.Width()) * renderer_.Height(), 0);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.ReadPixels(0, 0, renderer_.Width(), renderer_.Height(), GL_BGRA, GL_UNSIGNED_BYTE, pixels_.data());
        renderer_.Present(nullptr, nullptr);
    }

    // 0x00RRGGBB of the last frame, y from the top.
    uint32_t Pixel(int x, int y) const
    {
        return pixels_[size_t(renderer_.Height() - 1 - y) * renderer_.Width() + x] & 0xFFFFFF;
    }

    // Counts pixels with a colour other than black inside and outside a rectangle.
    void CountLit(int left, int top, int width, int height, int& inside, int& outside) const
    {
        inside = outside = 0;
        for (int y = 0; y < renderer_.Height(); ++y) {
            for (int x = 0; x < renderer_.Width(); ++x) {
                if (Pixel(x, y) == 0) {
                    continue;
                }
                const bool in = x >= left && x < left + width && y >= top && y < top + height;
                ++(in ? inside : outside);
            }
        }
    }

    testsupport::MessageRecorder recorder_;
    HWND window_ = nullptr;
    VexlorRenderer renderer_;
    std::vector<uint32_t> pixels_;
};

// A section showing the whole of a texture at its own size (none of a null
// texture, so that a texture not made fails the test's pixels, not the test).
inline TextureSection WholeSection(TextureRecord* texture, int flags = 0)
{
    TextureSection section;
    section.texture = texture;
    section.width = texture != nullptr ? int(texture->width) : 0;
    section.height = texture != nullptr ? int(texture->height) : 0;
    section.u1 = section.v1 = 1.0f;
    section.flags = flags;
    return section;
}

// Channels of two 0xRRGGBB colours differ by at most `tolerance`.
inline ::testing::AssertionResult NearColour(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int(actual >> shift & 0xFF);
        const int e = int(expected >> shift & 0xFF);
        if (a - e > tolerance || e - a > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X is not near 0x%06X", unsigned(actual), unsigned(expected));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
