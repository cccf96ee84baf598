/*
 * Builds the region of a bitmap's pixels that differ from a key colour. BitmapToRegion draws the
 * bitmap into a bottom-up 32-bit DIB section, scans each row for runs of non-key pixels and gives
 * each run to RegionBuilder as a one-pixel-high rectangle. The builder collects rectangles in an
 * RGNDATA block and, every 2000 and once at the end, makes them a region and ORs it into the
 * result.
 */
#include "framework/windows/Regions.h"

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kGrowth = 100;      // rectangles the block grows by
constexpr DWORD kBatchSize = 2000;  // rectangles made into one region at a time

// Rectangles collected in a RGNDATA block and joined to the result in batches.
class RegionBuilder {
public:
    RegionBuilder() { block_.resize(sizeof(RGNDATAHEADER) + kGrowth * sizeof(RECT)); }

    void Add(const RECT& r)
    {
        // Grows by 100 rectangles when the next would not fit; batches reset the count, so the
        // block never holds more than 2000.
        if (block_.size() < sizeof(RGNDATAHEADER) + (count_ + 1) * sizeof(RECT)) {
            block_.resize(block_.size() + kGrowth * sizeof(RECT));
        }
        std::memcpy(block_.data() + sizeof(RGNDATAHEADER) + count_ * sizeof(RECT), &r, sizeof r);
        // Rectangles arrive row by row from the top, so the bound keeps the first top, takes the
        // latest bottom and widens left and right.
        bound_ = count_ == 0 ? r
                             : RECT{r.left < bound_.left ? r.left : bound_.left, bound_.top,
                                    r.right > bound_.right ? r.right : bound_.right, r.bottom};
        if (++count_ == kBatchSize) {
            Flush();
        }
    }

    // Joins what is collected; the result, which the caller deletes.
    HRGN Finish()
    {
        Flush();
        // With no rectangles at all an empty region is still returned.
        return result_ != nullptr ? result_ : CreateRectRgn(0, 0, 0, 0);
    }

private:
    void Flush()
    {
        if (count_ == 0) {
            return;
        }
        // The header is written only now, when count and bound are known.
        RGNDATAHEADER header{};
        header.dwSize = sizeof header;
        header.iType = RDH_RECTANGLES;
        header.nCount = count_;
        header.rcBound = bound_;
        std::memcpy(block_.data(), &header, sizeof header);
        HRGN batch = ExtCreateRegion(nullptr, DWORD(sizeof header + count_ * sizeof(RECT)),
                                     reinterpret_cast<const RGNDATA*>(block_.data()));
        if (result_ == nullptr) {
            result_ = batch;
        } else if (batch != nullptr) {
            CombineRgn(result_, result_, batch, RGN_OR);
            DeleteObject(batch);
        }
        // The next batch starts at the block's beginning, and its first Add restarts the bound.
        count_ = 0;
    }

    std::vector<BYTE> block_;
    DWORD count_ = 0;
    RECT bound_{};
    HRGN result_ = nullptr;
};

}  // namespace

HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key)
{
    if (bitmap == nullptr) {
        return nullptr;
    }
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) {
        return nullptr;
    }
    HDC copyDC = CreateCompatibleDC(nullptr);
    if (copyDC == nullptr) {
        return nullptr;
    }
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = height;  // bottom-up
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(copyDC, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy == nullptr || bits == nullptr) {
        DeleteDC(copyDC);
        return nullptr;
    }
    HGDIOBJ formerCopy = SelectObject(copyDC, copy);
    if (HDC sourceDC = CreateCompatibleDC(copyDC)) {
        HGDIOBJ formerSource = SelectObject(sourceDC, bitmap);
        BitBlt(copyDC, 0, 0, width, height, sourceDC, 0, 0, SRCCOPY);
        SelectObject(sourceDC, formerSource);
        DeleteDC(sourceDC);
    }

    // The key as a pixel of the 32-bit DIB: 0x00RRGGBB.
    const uint32_t keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    RegionBuilder builder;
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        // The section is bottom-up, so scan row y from the top lives at memory row height - 1 - y.
        const uint32_t* row = pixels + size_t(height - 1 - y) * size_t(width);
        int x = 0;
        while (x < width) {
            // Skips key pixels, then takes the run of others; a row key, A, A, key, B gives
            // rectangles x 1 to 3 and 4 to 5.
            while (x < width && (row[x] & 0xFFFFFF) == keyPixel) {
                ++x;
            }
            const int start = x;
            while (x < width && (row[x] & 0xFFFFFF) != keyPixel) {
                ++x;
            }
            if (x > start) {
                builder.Add(RECT{start, y, x, y + 1});
            }
        }
    }
    SelectObject(copyDC, formerCopy);
    DeleteObject(copy);
    DeleteDC(copyDC);
    return builder.Finish();
}
