/*
 * Checks the layer's GDI regions. It covers union of rectangles with exact bounding box and point
 * tests, copying, and an unsupported operation reported through GetLastError. It also covers
 * ExtCreateRegion reading an RGNDATA block whose claimed rectangle count must fit the given size.
 * RegionData builds such blocks with any claimed count.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(Regions, UnionCoversBothAndCountsOverlapOnce)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    // The reversed corners are normalised, giving the rectangle from 5,5 to 15,20.
    HRGN b = CreateRectRgn(15, 5, 5, 20);  // corners given in reverse
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetObjectType(both), DWORD(OBJ_REGION));
    RECT box{};
    EXPECT_EQ(GetRgnBox(both, &box), NULLREGION);
    // The union of overlapping rectangles is not one rectangle, hence COMPLEXREGION, and its box
    // spans 0,0 to 15,20.
    EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(GetRgnBox(both, &box), COMPLEXREGION);
    EXPECT_EQ(std::vector<LONG>({box.left, box.top, box.right, box.bottom}), std::vector<LONG>({0, 0, 15, 20}));
    // Right and bottom edges are exclusive; points one step beyond every edge are checked as well.
    for (int y = -1; y <= 21; ++y) {
        for (int x = -1; x <= 16; ++x) {
            const bool inside = (x >= 0 && x < 10 && y >= 0 && y < 10) || (x >= 5 && x < 15 && y >= 5 && y < 20);
            EXPECT_EQ(PtInRegion(both, x, y) != FALSE, inside) << x << "," << y;
        }
    }
    EXPECT_EQ(CombineRgn(a, a, a, RGN_OR), SIMPLEREGION);  // overlaps itself only
    EXPECT_EQ(CombineRgn(b, a, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(b, 0, 0));
    // Intersection is not supported, so it gives ERROR and leaves ERROR_NOT_SUPPORTED.
    EXPECT_EQ(CombineRgn(both, a, b, RGN_AND), ERROR);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
    for (HRGN region : {a, b, both}) {
        EXPECT_TRUE(DeleteObject(region));
    }
    // A deleted region no longer contains any point.
    EXPECT_FALSE(PtInRegion(a, 0, 0));
}

std::vector<BYTE> RegionData(const std::vector<RECT>& rects, DWORD claimed)
{
    // The header comes first, then the rectangles. nCount is set to the claimed count, which may
    // differ from the real number so that the size checks can be tested.
    std::vector<BYTE> block(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, claimed, 0, RECT{}};
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return block;
}

TEST(Regions, BlockOfRectanglesAndLyingCounts)
{
    const std::vector<RECT> rects = {{0, 0, 4, 1}, {2, 1, 3, 2}, {5, 5, 5, 9}};
    std::vector<BYTE> block = RegionData(rects, 3);
    HRGN region = ExtCreateRegion(nullptr, DWORD(block.size()), reinterpret_cast<const RGNDATA*>(block.data()));
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(PtInRegion(region, 3, 0));
    EXPECT_TRUE(PtInRegion(region, 2, 1));
    EXPECT_FALSE(PtInRegion(region, 3, 1));
    EXPECT_FALSE(PtInRegion(region, 5, 6));  // the empty rectangle adds nothing
    DeleteObject(region);

    // A claim of 4 rectangles in room for 3 is refused. A claim of 0x40000000 rectangles of 16
    // bytes, which would need 2 to the 34 bytes, is refused too. So is a size of 8, too small for
    // the header.
    block = RegionData(rects, 4);
    EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(block.size()), reinterpret_cast<const RGNDATA*>(block.data())), nullptr);
    block = RegionData(rects, 0x40000000);
    EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(block.size()), reinterpret_cast<const RGNDATA*>(block.data())), nullptr);
    EXPECT_EQ(ExtCreateRegion(nullptr, 8, reinterpret_cast<const RGNDATA*>(block.data())), nullptr);
    const XFORM transform{1, 0, 0, 1, 0, 0};
    block = RegionData(rects, 3);
    // Even an identity transform is refused, with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(ExtCreateRegion(&transform, DWORD(block.size()), reinterpret_cast<const RGNDATA*>(block.data())),
              nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

}  // namespace
