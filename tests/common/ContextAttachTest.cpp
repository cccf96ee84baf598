/*
 * Checks how ContextDescriptor attaches to pixel memory it does not allocate: an Image, a
 * rectangle inside an Image, and a GFXPage with its clip rectangle and view offset. At each of
 * seven depths the context must read and write the very bytes the image or page holds, with depths
 * below 8 filling a byte from its high bits first, and it must drop writes outside its size or
 * clip. The second suite turns contexts back into Images through GetSubImage and ToImage, then
 * reads them through another context to compare raw values.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/pages/GFXPage.h"
#include "Common/Grafik/image/Image.h"
#include "Common/Grafik/image/Palette.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Osk::Graphic::ContextDescriptor;
using Osk::Graphic::GFXPage;

// Every depth the context draws at, with the format it takes for it and the
// bits of a raw value.
struct DepthCase {
    int depth;
    ImageFormat format;
    uint32_t rawMask;
};
// Each row pairs a bit depth with the ImageFormat a context reports for it and with a mask of the
// raw value's bits.
const DepthCase kDepths[] = {{1, Palette1, 0x1},        {4, Palette4, 0xF},   {8, Palette8, 0xFF},
                             {15, X1R5G5B5, 0x7FFF},    {16, R5G6B5, 0xFFFF}, {24, R8G8B8, 0xFFFFFF},
                             {32, X8R8G8B8, 0xFFFFFFFF}};

// A raw value of every pixel that differs from its neighbours.
uint32_t Raw(int x, int y, uint32_t mask) { return (uint32_t(x) * 0x9E3779B1u + uint32_t(y) * 0x85EBCA77u + 7) & mask; }

// An image's pixel read from its bytes: packed depths from the high bits of a
// byte, the others through the image.
uint32_t ImagePixel(const Image& image, int x, int y)
{
    const int depth = image.Depth();
    if (depth >= 8) {
        return image.GetPixel(uint32_t(x), uint32_t(y));
    }
    // Below 8 bits, pixel x sits in byte x * depth / 8, at bit offset x * depth % 8 from the top.
    // At depth 4, for example, x 2 is the high nibble of byte 1 (shift 4) and x 3 is its low
    // nibble (shift 0).
    const uint8_t byte = image.Data()[size_t(y) * image.BytesPerLine() + size_t(x * depth / 8)];
    return uint32_t(byte >> (8 - depth - x * depth % 8)) & ((1u << depth) - 1);
}

TEST(ContextAttach, AContextOnAnImageDrawsIntoItsPixels)
{
    Image image(8, 4, 32, 0, 0);
    ContextDescriptor context(&image, nullptr);
    EXPECT_EQ(context.ColorDepth(), 32);
    EXPECT_EQ(context.ImageFormat(), X8R8G8B8);
    EXPECT_EQ(context.Data(), image.Data());
    context.PutPixel(7, 3, 0x123456);
    // Row 3 starts at byte 96 of the 32-byte rows, and pixel 7 starts 28 bytes later. Byte 2 of
    // the little-endian pixel holds red, 0x12.
    EXPECT_EQ(image.Data()[3 * 32 + 7 * 4 + 2], 0x12);

    // A 3 by 2 view whose origin is image pixel (2,1). Its clip is its own size, so x 3 lies
    // outside it.
    ContextDescriptor view(&image, 2, 1, 3, 2, nullptr);
    EXPECT_EQ(view.Width(), 3);
    EXPECT_EQ(view.ClipRight(), 2);
    view.PutPixel(0, 0, 0xABCDEF);
    view.PutPixel(3, 0, 0xFFFFFF);
    EXPECT_EQ(context.GetPixel(2, 1), 0xABCDEFu);
    // The write at view x 3 would have reached image x 5. It is clipped, so that image pixel stays
    // 0.
    EXPECT_EQ(context.GetPixel(5, 1), 0u);

    // A failed attach keeps the previous image.
    EXPECT_FALSE(context.AttachImage(nullptr, nullptr));
    EXPECT_EQ(context.Data(), image.Data());
}

// A page whose pixels the test provides.
class MemoryPage : public GFXPage {
public:
    // Init sets the size and depth first, so LineOffset is known before the rows are allocated.
    // data_ then points into the vector.
    MemoryPage(int width, int height, uint8_t depth)
    {
        Init(nullptr, width, height, depth);
        pixels_.resize(size_t(LineOffset()) * size_t(height));
        data_ = pixels_.data();
    }
    // Clears data_ before GFXPage's destructor runs, because the vector owns the bytes.
    ~MemoryPage() override { data_ = nullptr; }

private:
    std::vector<uint8_t> pixels_;
};

TEST(ContextAttach, AContextOnAPageTakesItsClipAndView)
{
    MemoryPage page(16, 8, 8);
    page.SetClipRect(2, 1, 12, 6);
    ContextDescriptor context(&page, nullptr);
    EXPECT_EQ(context.ColorDepth(), 8);
    EXPECT_EQ(context.ClipLeft(), 2);
    EXPECT_EQ(context.ClipBottom(), 6);
    EXPECT_EQ(context.LineOffset(), page.LineOffset());

    // After the view moves 4 right and 2 down, the context must be reattached to see it. Its size
    // shrinks to 12 by 6, and its clip shifts by the offset, with left and top stopping at 0.
    page.SetViewOffset(4, 2);
    ASSERT_TRUE(context.AttachPage(&page, nullptr));
    EXPECT_EQ(context.Width(), 12);
    EXPECT_EQ(context.Height(), 6);
    EXPECT_EQ(context.ClipLeft(), 0);
    EXPECT_EQ(context.ClipTop(), 0);
    EXPECT_EQ(context.ClipRight(), 8);
    EXPECT_EQ(context.ClipBottom(), 4);
    context.PutDirectPixel(0, 0, 9);
    // Context pixel (0,0) is page pixel (4,2).
    EXPECT_EQ(page.Data()[2 * page.LineOffset() + 4], 9);
    EXPECT_FALSE(context.AttachPage(nullptr, nullptr));
}

TEST(ContextAttach, AContextOnAnImageOfEveryDepthSharesItsPixelsWithinItsSize)
{
    Palette palette(2);
    palette.SetColor(1, 10, 20, 30);
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        Image image(13, 5, uint8_t(c.depth), 0, 0);
        // A byte pattern instead of zeros, so reading through the context compares real data.
        for (size_t i = 0; i < image.DataSize(); ++i) {
            image.Data()[i] = uint8_t(i * 37 + 11);
        }
        ContextDescriptor context(&image, &palette);
        ASSERT_EQ(context.ColorDepth(), c.depth);
        EXPECT_EQ(context.ImageFormat(), c.format);
        EXPECT_EQ(context.LineOffset(), int(image.BytesPerLine()));
        EXPECT_EQ(context.ClipRight(), 12);
        EXPECT_EQ(context.ClipBottom(), 4);
        // The palette is taken only at 8 bits and below.
        EXPECT_EQ(context.Palette() == palette, c.depth <= 8);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 13; ++x) {
                ASSERT_EQ(context.GetDirectPixel(x, y), ImagePixel(image, x, y)) << x << "," << y;
                context.PutDirectPixel(x, y, Raw(x, y, c.rawMask));
                ASSERT_EQ(ImagePixel(image, x, y), Raw(x, y, c.rawMask)) << x << "," << y;
            }
        }

        // Bytes taken before the out-of-range writes and the line, to show that only the last row
        // changes.
        const std::vector<uint8_t> before(image.Data(), image.Data() + image.DataSize());
        const int outside[][2] = {{-1, 0}, {13, 0}, {0, -1}, {0, 5}, {13, 5}};
        for (const auto& point : outside) {
            context.PutPixel(point[0], point[1], 0xFFFFFF);
            context.PutDirectPixel(point[0], point[1], c.rawMask);
            EXPECT_EQ(context.GetPixel(point[0], point[1]), 0u);
        }
        // A line on row 4 reaching well past the left edge is clipped to that last row. Every
        // earlier row keeps its bytes, and pixel (12,4) gets white.
        context.HLine(-20, 40, 4, 0xFFFFFF);
        EXPECT_EQ(std::vector<uint8_t>(image.Data(), image.Data() + image.DataSize() - image.BytesPerLine()),
                  std::vector<uint8_t>(before.begin(), before.end() - ptrdiff_t(image.BytesPerLine())));
        EXPECT_EQ(ImagePixel(image, 12, 4), context.MapColor(0xFFFFFF) & c.rawMask);
    }
}

TEST(ContextAttach, AnImageWithACompressListGivesItsTransparentColour)
{
    Image image(4, 2, 16, 0, 0);
    image.SetTransparentColor(0xFF00FF);
    ContextDescriptor plain(&image, nullptr);
    EXPECT_EQ(plain.TransparentColor(), 0u);
    // Only once Compress(true) has run does a context report the image's transparent colour, and a
    // view over the image reports it too.
    ASSERT_GT(image.Compress(true), 0);
    ContextDescriptor listed(&image, nullptr);
    EXPECT_EQ(listed.TransparentColor(), 0xFF00FFu);
    ContextDescriptor view(&image, 1, 0, 2, 2, nullptr);
    EXPECT_EQ(view.TransparentColor(), 0xFF00FFu);
}

TEST(ContextAttach, AContextOnAPageOfEveryDepthSharesItsPixelsWithinItsClip)
{
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        MemoryPage page(13, 5, uint8_t(c.depth));
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 13; ++x) {
                // Drawn straight into the page before the clip is narrowed, so every pixel holds
                // its raw pattern.
                page.PutPixel(x, y, Raw(x, y, c.rawMask), true);
            }
        }
        // Left 2, top 1, right 10, bottom 3, inclusive, which gives 9 by 3 pixels.
        page.SetClipRect(2, 1, 10, 3);
        ContextDescriptor context(&page, nullptr);
        ASSERT_EQ(context.ColorDepth(), c.depth);
        EXPECT_EQ(context.ImageFormat(), c.format);
        EXPECT_EQ(context.LineOffset(), page.LineOffset());
        const uint32_t drawn = context.MapColor(0x00FF00) & c.rawMask;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 13; ++x) {
                // GetDirectPixel reads the page outside the clip as well.
                ASSERT_EQ(context.GetDirectPixel(x, y), Raw(x, y, c.rawMask)) << x << "," << y;
            }
        }
        for (int y = -1; y <= 5; ++y) {
            for (int x = -1; x <= 13; ++x) {
                // The writes reach one pixel beyond the page on each side, and only those inside
                // the clip may land.
                context.PutPixel(x, y, 0x00FF00);
            }
        }
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 13; ++x) {
                const bool inside = x >= 2 && x <= 10 && y >= 1 && y <= 3;
                ASSERT_EQ(page.GetPixel(x, y), inside ? drawn : Raw(x, y, c.rawMask)) << x << "," << y;
            }
        }
    }
}

TEST(ContextAttach, APageViewOutsideTheClipDisablesDrawing)
{
    MemoryPage page(16, 8, 8);
    page.SetClipRect(0, 2, 15, 7);
    // With the view 11 rows above the page, none of the clip stays in view, and the context
    // disables all drawing.
    page.SetViewOffset(0, -11);
    ContextDescriptor context(&page, nullptr);
    EXPECT_TRUE(context.DrawingDisabled());
    context.PutPixel(0, 0, 0xFFFFFF);
    context.HLine(0, 15, 3, 0xFFFFFF);
    const std::vector<uint8_t> pixels(page.Data(), page.Data() + page.LineOffset() * page.Height());
    // The vector started out zeroed, so any write would show as a non-zero byte.
    EXPECT_EQ(pixels, std::vector<uint8_t>(pixels.size(), 0));
}

// A context filled with its raw pattern.
void FillRaw(ContextDescriptor& context, uint32_t mask)
{
    for (int y = 0; y < context.Height(); ++y) {
        for (int x = 0; x < context.Width(); ++x) {
            context.PutDirectPixel(x, y, Raw(x, y, mask));
        }
    }
}

TEST(ContextImage, SubImagesHoldThePartOfTheRectangleInsideTheContext)
{
    struct Rectangle {
        int x, y, w, h;
    };
    const Rectangle rectangles[] = {{2, 1, 5, 3},    {-3, -2, 6, 5}, {7, 4, 6, 5},
                                    {-1, -1, 12, 8}, {12, 0, 3, 3},  {0, -7, 3, 3}};
    for (const DepthCase& c : kDepths) {
        ContextDescriptor source;
        ASSERT_TRUE(source.CreateData(10, 6, c.format));
        FillRaw(source, c.rawMask);
        // The clip rectangle plays no part.
        source.SetClipRect(4, 4, 4, 4);
        for (const Rectangle& r : rectangles) {
            SCOPED_TRACE(testing::Message() << "depth " << c.depth << " at " << r.x << "," << r.y);
            const std::unique_ptr<Image> image(source.GetSubImage(r.x, r.y, r.w, r.h));
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->Width(), r.w);
            EXPECT_EQ(image->Height(), r.h);
            EXPECT_EQ(image->Depth(), c.depth);
            const ContextDescriptor reader(image.get(), nullptr);
            for (int j = 0; j < r.h; ++j) {
                for (int i = 0; i < r.w; ++i) {
                    const int x = r.x + i;
                    const int y = r.y + j;
                    const bool inside = x >= 0 && x < 10 && y >= 0 && y < 6;
                    // Parts of a rectangle outside the 10 by 6 source come back as 0. The last two
                    // rectangles lie wholly outside it.
                    ASSERT_EQ(reader.GetDirectPixel(i, j), inside ? Raw(x, y, c.rawMask) : 0u) << i << "," << j;
                }
            }
        }
    }
}

TEST(ContextImage, SubImagesNeedPixelsAndASizeAnImageCanHold)
{
    const ContextDescriptor empty;
    EXPECT_EQ(empty.GetSubImage(0, 0, 1, 1), nullptr);
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(4, 4, R8G8B8));
    // A width too large for an Image and a negative height both give null.
    EXPECT_EQ(context.GetSubImage(0, 0, 70000, 1), nullptr);
    EXPECT_EQ(context.GetSubImage(0, 0, 1, -1), nullptr);
}

TEST(ContextImage, AnImageOfTheContextHoldsEveryRowPacked)
{
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        // Rows of the outside buffer lie further apart than the image's.
        const int lineOffset = int(FormatBytesPerLine(c.format, 13)) + 3;
        std::vector<uint8_t> pixels(size_t(lineOffset) * 4, 0xA5);
        ContextDescriptor context;
        ASSERT_TRUE(context.SetData(13, 4, lineOffset, c.format, pixels.data()));
        FillRaw(context, c.rawMask);
        const std::unique_ptr<Image> image(context.ToImage());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), 13);
        EXPECT_EQ(image->Height(), 4);
        EXPECT_EQ(image->Depth(), c.depth);
        const ContextDescriptor reader(image.get(), nullptr);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 13; ++x) {
                // Reading through the image matches the pattern, so no padding byte was taken for
                // a pixel.
                ASSERT_EQ(reader.GetDirectPixel(x, y), Raw(x, y, c.rawMask)) << x << "," << y;
            }
        }
    }
}

}  // namespace
