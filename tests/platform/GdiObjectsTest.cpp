/*
 * Checks the GDI object layer through its public calls: memory DCs, bitmaps and palettes are
 * created, selected into DCs and deleted, and each test asserts the handles returned and the types
 * reported. The tests rest on selection ownership: a bitmap selected into a DC can be neither
 * deleted nor selected into another DC until it is selected out or its DC is deleted. Every new
 * memory DC starts with one shared stock bitmap, which survives DeleteObject. Each test releases
 * what it makes, so the next one starts from the same state.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

namespace {

// LOGPALETTE holds one PALETTEENTRY inline, so the wrapper struct appends one more to give room
// for palNumEntries = 2; value-initialisation leaves both entries zero.
HPALETTE TwoEntryPalette()
{
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } log{};
    log.head.palVersion = 0x300;
    log.head.palNumEntries = 2;
    return CreatePalette(&log.head);
}

TEST(GdiObjects, MemoryDCStartsWithAStockMonochromeBitmap)
{
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(first);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_MEMDC));
    HGDIOBJ stock = GetCurrentObject(first, OBJ_BITMAP);
    EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BITMAP));
    // A DC made from another memory DC gets the very same stock handle as one made with no source
    // DC.
    EXPECT_EQ(GetCurrentObject(second, OBJ_BITMAP), stock);
    EXPECT_TRUE(DeleteObject(stock));  // deleting a stock object does nothing
    EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
}

TEST(GdiObjects, SelectReturnsWhatWasSelectedBefore)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP b = CreateBitmap(4, 4, 1, 8, nullptr);
    // The first select into a fresh DC hands back the stock bitmap, which is kept so it can be
    // selected back before the DC goes.
    HGDIOBJ stock = SelectObject(dc, a);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(SelectObject(dc, b), a);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), b);
    EXPECT_EQ(SelectObject(dc, stock), b);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, SelectedBitmapIsNeitherDeletedNorSharedUntilReleased)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HDC other = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 16, nullptr);
    HGDIOBJ stock = SelectObject(dc, bitmap);

    // While dc holds the bitmap, deletion fails and selecting it into other returns null, leaving
    // other's stock bitmap in place.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    EXPECT_EQ(GetCurrentObject(other, OBJ_BITMAP), stock);

    // Deleting the DC frees what it held.
    EXPECT_TRUE(DeleteDC(dc));
    // Once dc is deleted, the bitmap is free again and can be selected into other.
    EXPECT_EQ(SelectObject(other, bitmap), stock);
    EXPECT_EQ(SelectObject(other, stock), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(other));
}

TEST(GdiObjects, DeletedHandlesAreRecognised)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    HPALETTE palette = TwoEntryPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(GetObjectType(palette), static_cast<DWORD>(OBJ_PAL));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_TRUE(DeleteDC(dc));

    // After deletion, every call refuses the old handles: GetObjectType gives 0 and a DC cannot be
    // made from a dead DC.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(palette));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
}

TEST(GdiObjects, WrongKindsAreRefused)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HPALETTE palette = TwoEntryPalette();
    EXPECT_EQ(SelectObject(dc, palette), nullptr);  // palettes go through SelectPalette
    EXPECT_EQ(SelectObject(dc, dc), nullptr);
    EXPECT_FALSE(DeleteObject(dc));  // a DC is deleted with DeleteDC
    // A palette cast to HDC is refused by DeleteDC, so the palette is still live and is deleted
    // afterwards.
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(palette)));
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, CreateBitmapChecksItsArguments)
{
    // Refused inputs: a negative width, planes other than 1, a bit count of 7, and 2^30 x 2^30
    // pixels at 4 bytes each, which cannot be allocated.
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 8, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 8, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(1 << 30, 1 << 30, 1, 32, nullptr), nullptr);
    // A bitmap without area is the stock 1 x 1 bitmap.
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(CreateBitmap(0, 5, 1, 8, nullptr), GetCurrentObject(dc, OBJ_BITMAP));
    DeleteDC(dc);
    LOGPALETTE empty{};
    // A palette with zero entries is refused, as is a null pointer.
    EXPECT_EQ(CreatePalette(&empty), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

}  // namespace
