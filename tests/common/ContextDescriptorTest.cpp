/*
 * Tests the basic behaviour of ContextDescriptor: the empty context, adopting or allocating a
 * buffer, refused buffers, colour mapping per format and to palette entries, clip rectangle
 * limits, copies and assignment from ImageData, whole-context conversion in place or into a new
 * context, and colour replacement. Each test builds its own context, so no state is shared between
 * tests.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Osk::Graphic::ContextDescriptor;
using Osk::Graphic::ImageData;

// A default context has no buffer and drawing is off, so pixel writes and lines are ignored and
// every read gives 0.
TEST(ContextDescriptor, AnEmptyContextDrawsNothingAndReadsZero)
{
    ContextDescriptor context;
    EXPECT_TRUE(context.DrawingDisabled());
    EXPECT_EQ(context.ColorDepth(), 0);
    context.PutPixel(0, 0, 0xFFFFFF);
    context.HLine(0, 5, 0, 0xFFFFFF);
    EXPECT_EQ(context.GetPixel(0, 0), 0u);
    EXPECT_EQ(context.GetDirectPixel(0, 0), 0u);
}

TEST(ContextDescriptor, SetDataKeepsAGivenLineOffsetAndPacksTheRowWidth)
{
    std::vector<uint8_t> pixels(1024 * 10);
    ContextDescriptor context;
    // Wraps the caller's buffer, whose rows are 1024 bytes apart, 100 pixels of 4 bytes wide; the
    // clip rectangle covers the whole picture.
    ASSERT_TRUE(context.SetData(100, 10, 1024, X8R8G8B8, pixels.data()));
    EXPECT_FALSE(context.DrawingDisabled());
    EXPECT_EQ(context.ColorDepth(), 32);
    EXPECT_EQ(context.LineOffset(), 1024);
    EXPECT_EQ(context.BytesPerLine(), 400);
    EXPECT_EQ(context.ClipRight(), 99);
    EXPECT_EQ(context.ClipBottom(), 9);
    context.PutPixel(99, 9, 0x11223344);
    // The pixel starts at byte 9 * 1024 + 99 * 4 = 9612, and its top byte 0x11 sits at offset 3,
    // because the 32-bit value is stored with its least significant byte first.
    EXPECT_EQ(pixels[9 * 1024 + 99 * 4 + 3], 0x11);

    // A line offset of 0 means packed rows, 100 * 4 = 400 bytes apart.
    ASSERT_TRUE(context.SetData(100, 10, 0, X8R8G8B8, pixels.data()));
    EXPECT_EQ(context.LineOffset(), 400);
}

TEST(ContextDescriptor, ARefusedBufferLeavesTheContextAsItWas)
{
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(4, 4, R8G8B8));
    uint8_t* before = context.Data();
    // Both a null buffer and a zero width are refused, and the context keeps its buffer, depth and
    // drawing state.
    EXPECT_FALSE(context.SetData(4, 4, 0, R8G8B8, nullptr));
    EXPECT_FALSE(context.CreateData(0, 4, R8G8B8));
    EXPECT_EQ(context.Data(), before);
    EXPECT_EQ(context.ColorDepth(), 24);
    EXPECT_FALSE(context.DrawingDisabled());
}

struct MapCase {
    ImageFormat format;
    uint32_t colour;
    uint32_t raw;
};

TEST(ContextDescriptor, MapColorPacksByDepth)
{
    // MapColor truncates each channel to the bits its format has: 0x123456 in R5G6B5 is red 0x12
    // >> 3 = 2, green 0x34 >> 2 = 0x0D and blue 0x56 >> 3 = 0x0A, giving 0x11AA. R8G8B8 drops the
    // top byte, X8R8G8B8 keeps it, and Alpha8 maps every colour to 0.
    const MapCase cases[] = {
        {X1R5G5B5, 0xFFFFFF, 0x7FFF},       {R5G6B5, 0xFFFFFF, 0xFFFF},   {R5G6B5, 0x123456, 0x11AA},
        {A4R4G4B4, 0x123456, 0x11AA},       {A1R5G5B5, 0x123456, 0x11AA}, {R8G8B8, 0xAA123456, 0x123456},
        {X8R8G8B8, 0xAA123456, 0xAA123456}, {Alpha8, 0xFFFFFF, 0},
    };
    for (const MapCase& c : cases) {
        ContextDescriptor context;
        ASSERT_TRUE(context.CreateData(2, 2, c.format));
        EXPECT_EQ(context.MapColor(c.colour), c.raw) << "format " << int(c.format);
    }
}

TEST(ContextDescriptor, PaletteDepthsMapToTheNearestEntry)
{
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(2, 2, Palette8));
    context.Palette().SetColor(7, 200, 10, 10);
    EXPECT_EQ(context.MapColor(0xC80A0A), 7u);
    // 0xC60C0A is a little off the colour of entry 7 and still maps to it, being nearest.
    EXPECT_EQ(context.MapColor(0xC60C0A), 7u);
    EXPECT_EQ(context.MapColor(0x000000), 0u);
}

TEST(ContextDescriptor, SetClipRectFallsBackToTheBufferEdges)
{
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(640, 480, R5G6B5));
    // A left edge below 0 and a right edge beyond the width give way to 0 and 639; a top below the
    // bottom becomes 0, while the bottom of 5 is kept.
    context.SetClipRect(-5, 10, 2000, 5);
    EXPECT_EQ(context.ClipLeft(), 0);
    EXPECT_EQ(context.ClipTop(), 0);
    EXPECT_EQ(context.ClipRight(), 639);
    EXPECT_EQ(context.ClipBottom(), 5);
    context.SetClipRect(10, 20, 30, 40);
    EXPECT_EQ(context.ClipLeft(), 10);
    EXPECT_EQ(context.ClipTop(), 20);
    EXPECT_EQ(context.ClipRight(), 30);
    EXPECT_EQ(context.ClipBottom(), 40);
}

TEST(ContextDescriptor, CopiesOwnTheirRowsAndKeepThePalette)
{
    ImageData source;
    ASSERT_TRUE(source.CreateData(3, 2, Palette8, 8));
    source.Palette().SetColor(1, 1, 2, 3);
    source.RowData(1)[2] = 1;
    ContextDescriptor copy(source);
    EXPECT_NE(copy.Data(), source.Data());
    // The three Palette8 pixels are packed into 3-byte rows in the copy.
    EXPECT_EQ(copy.LineOffset(), 3);
    // Index 1 reads back through the copied palette as 0x010203.
    EXPECT_EQ(copy.GetPixel(2, 1), 0x010203u);
    ContextDescriptor second(copy);
    EXPECT_EQ(second.GetPixel(2, 1), 0x010203u);

    ContextDescriptor assigned;
    assigned = source;
    EXPECT_EQ(assigned.ColorDepth(), 8);
    EXPECT_EQ(assigned.GetPixel(2, 1), 0x010203u);
    // Reset drops the buffer and the depth, after which reads give 0 again.
    assigned.Reset();
    EXPECT_EQ(assigned.Data(), nullptr);
    EXPECT_EQ(assigned.ColorDepth(), 0);
    EXPECT_EQ(assigned.GetPixel(2, 1), 0u);
}

TEST(ContextDescriptor, ConvertSelfToRenewsDepthAndKeepsTheClip)
{
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(4, 3, X8R8G8B8));
    context.PutPixel(1, 1, 0xFF0000);
    context.SetClipRect(1, 1, 2, 2);
    // The conversion replaces the buffer: rows become 4 * 2 = 8 bytes, red becomes 0xF800, and the
    // clip rectangle set before is kept.
    ASSERT_TRUE(context.ConvertSelfTo(R5G6B5));
    EXPECT_EQ(context.ColorDepth(), 16);
    EXPECT_EQ(context.LineOffset(), 8);
    EXPECT_EQ(context.ClipLeft(), 1);
    EXPECT_EQ(context.ClipRight(), 2);
    EXPECT_EQ(context.GetDirectPixel(1, 1), 0xF800u);
}

TEST(ContextDescriptor, ConvertToWithoutSizeConvertsTheWholeContext)
{
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(5, 4, R8G8B8));
    context.PutPixel(4, 3, 0x00FF00);
    // ConvertTo returns a new context on the heap, which the caller must delete.
    ContextDescriptor* converted = context.ConvertTo(X8R8G8B8);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->Width(), 5);
    EXPECT_EQ(converted->Height(), 4);
    EXPECT_EQ(converted->ColorDepth(), 32);
    EXPECT_EQ(converted->GetPixel(4, 3) & 0xFFFFFF, 0x00FF00u);
    delete converted;
    // A conversion it cannot do gives null.
    EXPECT_EQ(context.ConvertTo(Palette4), nullptr);
}

TEST(ContextDescriptor, ReplaceColorAnswersWhetherAPixelMatched)
{
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(3, 3, X8R8G8B8));
    context.PutPixel(2, 1, 0xFF123456);
    // No pixel has this colour, so the call answers false and changes nothing.
    EXPECT_FALSE(context.ReplaceColor(0xFF654321, 0));
    EXPECT_EQ(context.GetPixel(2, 1), 0xFF123456u);
    EXPECT_TRUE(context.ReplaceColor(0xFF123456, 0xFF000001));
    EXPECT_EQ(context.GetPixel(2, 1), 0xFF000001u);
}

}  // namespace
