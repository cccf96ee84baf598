// Image: drawing onto pages and reading back from them.
#include "Common/Grafik/image/Image.h"

#include "Common/services/DebugLog.h"
#include "Common/Grafik/pages/DirectXPage.h"
#include "Common/Grafik/pages/GFXPage.h"
#include "Common/Grafik/image/Palette.h"
#include "Common/Grafik/image/PixelBytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using Osk::Graphic::GFXPage;
using Osk::Graphic::ReadPixel;
using Osk::Graphic::ReadPixel16;
using Osk::Graphic::WritePixel;
using Osk::Graphic::WritePixel16;

namespace {

// The opaque runs of a compress list that fall into the drawn columns
// sx .. sx + w - 1. Reads stop at the list's end and a row never yields more
// than the drawn columns, whatever the list holds.
class VisibleOpaqueRuns {
public:
    // Calls NextRow once per row above firstRow, so the caller's first NextRow lands on row
    // firstRow; with firstRow 0 nothing is skipped. A list with fewer rows stops the skipping
    // early and leaves the reader at its end, where every later NextRow returns false.
    VisibleOpaqueRuns(const uint8_t* list, int32_t size, uint32_t imageWidth, int32_t firstRow, int32_t sx, int32_t w)
        : list_(list), size_(size_t(std::max(size, 0))), imageWidth_(imageWidth), first_(sx), end_(int64_t(sx) + w)
    {
        for (int32_t row = 0; row < firstRow && NextRow(); ++row) {
        }
    }

    // Moves onto the next row's runs; false when the list holds no further row.
    bool NextRow()
    {
        // Starting from the current row's end skips any runs NextRun did not read, such as those
        // right of the drawn columns; the column count restarts at the image's left edge.
        pos_ = rowEnd_;
        column_ = 0;
        // Fewer than two bytes cannot hold a row header; pinning both positions to the end makes
        // every later call return false as well.
        if (size_ - pos_ < 2) {
            pos_ = rowEnd_ = size_;
            return false;
        }
        // Each row opens with a two-byte little-endian count of the run bytes that follow it.
        const size_t count = size_t(list_[pos_]) | size_t(list_[pos_ + 1]) << 8;
        pos_ += 2;
        // A count larger than the bytes left is cut to them, so reads stay inside the list.
        rowEnd_ = pos_ + std::min(count, size_ - pos_);
        return true;
    }

    // The next visible opaque run of the row: `offset` pixels right of sx,
    // `length` pixels long.
    bool NextRun(int32_t& offset, int32_t& length)
    {
        while (pos_ < rowEnd_ && column_ < end_) {
            const uint8_t run = list_[pos_++];
            // Bit 7 of a run byte marks the run transparent and its low seven bits give its length
            // in pixels; a length of 0 stands for imageWidth.
            const int64_t runLength = (run & 0x7F) == 0 ? imageWidth_ : run & 0x7F;
            // Example with sx 10 and w 20 (columns 10 to 29): a transparent run of 5 moves the
            // column to 5; an opaque run of 15 covers 5 to 19 and yields offset 0, length 10; an
            // opaque run of 20 covers 20 to 39 and yields offset 10, length 10, after which the
            // column is past the end and the row's remaining runs stay unread.
            const int64_t start = std::max(column_, first_);
            column_ += runLength;
            const int64_t stop = std::min(column_, end_);
            if ((run & 0x80) == 0 && stop > start) {
                offset = static_cast<int32_t>(start - first_);
                length = static_cast<int32_t>(stop - start);
                return true;
            }
        }
        return false;
    }

private:
    const uint8_t* list_;
    size_t size_;
    int64_t imageWidth_;
    // first_ and end_ are kept in 64 bits so that sx + w and the running column sums cannot
    // overflow.
    int64_t first_;
    int64_t end_;
    size_t pos_ = 0;
    size_t rowEnd_ = 0;
    int64_t column_ = 0;
};

// The weighted mean of two 15- or 16-bit pixels, with weights w and 32 - w.
// Each channel is spread to its own field with five spare bits above it, so
// the sum cannot carry into the next channel.
uint32_t BlendPixels(uint32_t source, uint32_t page, uint32_t w, bool is565)
{
    const uint32_t greenBits = is565 ? 0x3F : 0x1F;
    const uint32_t redMask = is565 ? 0xF800 : 0x7C00;
    // spread keeps red in place, moves green down to bit 0 and shifts both up by 10, leaving blue
    // in bits 0 to 4; for 5-6-5 this puts blue at 0-4, green at 10-15 and red at 21-25, each with
    // five free bits above for a weight up to 32.
    const auto spread = [&](uint32_t v) { return (((v & redMask) | ((v >> 5) & greenBits)) << 10) | (v & 0x1F); };
    // The two weights add up to 32, so each channel's sum is at most its maximum times 32; for
    // example blue 31 at weight 16 against blue 0 gives 496, which the division by 32 below turns
    // into 15.
    const uint32_t t = spread(source) * w + spread(page) * (32 - w);
    if (is565) {
        // Each mask picks the top bits of one channel's sum, which divides it by 32, and the shift
        // moves them back to the channel's place in the pixel.
        return ((t & 0x7C000000) >> 15) | ((t & 0x1F8000) >> 10) | ((t & 0x3E0) >> 5);
    }
    return ((t & 0x3E000000) >> 15) | ((t & 0xF8000) >> 10) | ((t & 0x3E0) >> 5);
}

// A page whose pixels need a lock is locked for the length of one call.
class PageAccess {
public:
    // Only a page whose type carries kTypeNeedsLock and which is a DirectXPage is locked; any
    // other page leaves page_ null, and then constructor and destructor do nothing.
    explicit PageAccess(GFXPage& page)
        : page_((page.Type() & GFXPage::kTypeNeedsLock) != 0 ? dynamic_cast<Osk::Graphic::DirectXPage*>(&page)
                                                             : nullptr)
    {
        if (page_ != nullptr) {
            page_->BeginAccess();
        }
    }
    ~PageAccess()
    {
        if (page_ != nullptr) {
            page_->EndAccess();
        }
    }
    // Copying is removed so that each BeginAccess is matched by exactly one EndAccess.
    PageAccess(const PageAccess&) = delete;
    PageAccess& operator=(const PageAccess&) = delete;

private:
    Osk::Graphic::DirectXPage* page_;
};

// The shadow mask must cover the drawn image pixel for pixel at the page's
// depth; it converts itself when it can.
bool PrepareShadowMask(Image* mask, const Image& image, uint8_t pageDepth)
{
    // Every failing check logs and returns false, and PutImage then draws nothing.
    if (mask == nullptr) {
        DebugLog("Fehler: Image.PutImage No MaskImage found for Mask Operation.");
        return false;
    }
    if (mask->Depth() != pageDepth) {
        // Convert is called on the caller's mask itself; the depth is checked again because the
        // conversion may not reach the page depth.
        mask->Convert(pageDepth, nullptr);
    }
    if (mask->Depth() != pageDepth) {
        DebugLog("Fehler: Image.PutImage MaskImage depth does not match");
        return false;
    }
    if (mask->Width() != image.Width() || mask->Height() != image.Height() || mask->Data() == nullptr) {
        DebugLog("Fehler: Image.PutImage MaskImage size does not match");
        return false;
    }
    return true;
}

}  // namespace

// Intersects the image placed at x, y with the page's clip rectangle. Example: a 100-pixel-wide
// image at x -30 with clip columns 0 to 639 gets sx 30, w 70, x 0; the same image at x 600 keeps
// sx 0 and is cut to w 40. Returns false when nothing remains, leaving area unchanged.
bool Image::ClipToPage(const GFXPage& page, int64_t x, int64_t y, DrawArea& area) const
{
    // A clip rectangle reaching beyond the page is cut to it.
    const int64_t clipLeft = std::max(page.ClipLeft(), 0);
    const int64_t clipTop = std::max(page.ClipTop(), 0);
    const int64_t clipRight = std::min(page.ClipRight(), page.Width() - 1);
    const int64_t clipBottom = std::min(page.ClipBottom(), page.Height() - 1);
    int64_t w = width_;
    int64_t h = height_;
    if (clipLeft >= x + w || clipTop >= y + h || x > clipRight || y > clipBottom) {
        return false;
    }
    int64_t sx = 0;
    int64_t sy = 0;
    if (x < clipLeft) {
        sx = clipLeft - x;
        w -= sx;
        x = clipLeft;
    }
    if (y < clipTop) {
        sy = clipTop - y;
        h -= sy;
        y = clipTop;
    }
    // After the left and top cuts come the right and bottom ones; an inverted clip rectangle makes
    // w or h zero or negative here, which the next test rejects.
    w = std::min(w, clipRight + 1 - x);
    h = std::min(h, clipBottom + 1 - y);
    if (w <= 0 || h <= 0) {
        return false;
    }
    area = {int32_t(x), int32_t(y), int32_t(w), int32_t(h), int32_t(sx), int32_t(sy)};
    return true;
}

uint8_t* Image::PageStart(const GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel) const
{
    // LineOffset is used as the byte step from one page row to the next, rather than width times
    // pixel size.
    return page.Data() + ptrdiff_t(area.y) * page.LineOffset() + size_t(area.x) * bytesPerPixel;
}

const uint8_t* Image::SourceStart(const DrawArea& area, uint32_t bytesPerPixel) const
{
    // Image rows are width_ pixels long with no padding, so the area's first pixel lies sy rows
    // and sx pixels past data_.
    return data_ + (size_t(area.sy) * width_ + size_t(area.sx)) * bytesPerPixel;
}

// Draws the image at x, y shifted by the page's view offset. Returns 0 when there is no image
// data, no page, no conversion to the page depth or no page data; returns 1 otherwise, also when
// the image lies wholly outside the clip rectangle or the chosen drawing is only logged as
// unsupported.
int Image::PutImage(GFXPage* page, int x, int y, uint32_t flags, Image* mask)
{
    if (data_ == nullptr) {
        return 0;
    }
    if (page == nullptr) {
        DebugLog("Image.PutImage: pPage = NULL");
        return 0;
    }
    const int64_t pageX = int64_t(x) + page->ViewOffsetX();
    const int64_t pageY = int64_t(y) + page->ViewOffsetY();
    const uint8_t pageDepth = page->Depth();

    // An 8-bit image drawn with exactly kPutAlphaMap is a byte-per-pixel alpha map and keeps its
    // depth; with any other flags it is a picture whose depth must match the page.
    const bool alphaMapOfBytes = flags == kPutAlphaMap && depth_ == 8;
    if (pageDepth != depth_ && !alphaMapOfBytes) {
        // The palette starts as Palette::GreyRamp(256); only for an 8-bit page is GetPalette asked
        // to fill it before Convert, which is called on this image itself.
        Palette palette = Palette::GreyRamp(256);
        if (pageDepth == 8) {
            page->GetPalette(palette);
        }
        if (Convert(pageDepth, &palette) != 1) {
            DebugLog("Image.PutImage: Depth %u is not equal to actual screen %d.", unsigned(depth_), int(pageDepth));
            return 0;
        }
    }
    // kPutAutomatic becomes a compressed draw when the image has a compress list, and a plain
    // opaque copy otherwise.
    if (flags == kPutAutomatic) {
        flags = list_ != nullptr ? kPutCompressed : 0;
    }

    DrawArea area;
    // Being clipped away entirely counts as success: nothing is drawn and 1 is returned.
    if (!ClipToPage(*page, pageX, pageY, area)) {
        return 1;
    }
    // The lock is taken before Data() is read and is held until PutImage returns, covering every
    // draw below.
    const PageAccess access(*page);
    if (page->Data() == nullptr) {
        return 0;
    }

    // The page depth chooses the drawing method; within a depth the flags are tested in the order
    // shown, so kPutCompressed wins over every other flag.
    switch (pageDepth) {
    case 1:
    case 4:
        if (flags & kPutCompressed) {
            DebugLog("%d-bit-Compressed not supported yet\n", int(pageDepth));
        } else if (flags & kPutTransparent) {
            DebugLog("%d-bit transparent not supported yet\n", int(pageDepth));
        } else {
            PutPacked(*page, area);
        }
        break;
    case 8:
        if (flags & kPutCompressed) {
            PutCompressed(*page, area, 1);
        } else if (flags & kPutTransparent) {
            PutTransparent(*page, area, 1, flags, nullptr);
        } else {
            PutPlain(*page, area, 1);
        }
        break;
    case 15:
    case 16:
        if (flags & kPutCompressed) {
            PutCompressed(*page, area, 2);
        } else if (flags & kPutAlphaMap) {
            PutCompressedAlpha(page, area, 2, mask);
        } else if (flags & kPutAlphaMask) {
            PutCompressedAlphaMask(*page, area, 2, mask);
        } else if (flags & kPutTransparent) {
            // With kPutShadow the mask must pass PrepareShadowMask or nothing is drawn; without
            // that flag the mask is still passed on, but PutTransparent uses it only for shadow.
            if ((flags & kPutShadow) == 0 || PrepareShadowMask(mask, *this, pageDepth)) {
                PutTransparent(*page, area, 2, flags, mask);
            }
        } else {
            PutPlain(*page, area, 2);
        }
        break;
    case 24:
    case 32: {
        const uint32_t bytesPerPixel = pageDepth / 8;
        if (flags & kPutCompressed) {
            PutCompressed(*page, area, bytesPerPixel);
        } else if ((flags & kPutTransparent) == 0) {
            if (flags & kPutAlphaMap) {
                PutCompressedAlpha(page, area, bytesPerPixel, mask);
            } else {
                PutPlain(*page, area, bytesPerPixel);
            }
        } else if (flags & kPutShadow) {
            DebugLog("Status: Image.PutImage Baustelle.");
        } else {
            PutTransparent(*page, area, bytesPerPixel, flags, nullptr);
        }
        break;
    }
    default: DebugLog("Fehler: Image.PutImage Unsupported Format %lu.", static_cast<unsigned long>(depth_)); break;
    }
    return 1;
}

// Copies w pixels per row; the source steps a whole image row and the destination a whole page
// row.
void Image::PutPlain(GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel) const
{
    uint8_t* destination = PageStart(page, area, bytesPerPixel);
    const uint8_t* source = SourceStart(area, bytesPerPixel);
    const size_t rowBytes = size_t(area.w) * bytesPerPixel;
    for (int32_t row = 0; row < area.h; ++row) {
        std::memcpy(destination, source, rowBytes);
        destination += page.LineOffset();
        source += size_t(width_) * bytesPerPixel;
    }
}

// 1- and 4-bit pages are drawn in whole bytes: a column that does not start a
// byte is taken with the rest of its byte.
void Image::PutPacked(GFXPage& page, const DrawArea& area) const
{
    const uint8_t pageDepth = page.Depth();
    const size_t imageRowBytes = BytesPerLine();
    // Byte positions round down, on the page as in the image, so a 4-bit area starting at image
    // column 3 copies from byte 1, which also holds column 2.
    const size_t sourceByte = size_t(area.sx) * depth_ / 8;
    const size_t pageRowBytes = (size_t(page.Width()) * pageDepth + 7) / 8;
    const size_t pageByte = size_t(area.x) * pageDepth / 8;
    // 4 bits draw the visible pixels' bytes; 1 bit the image row, but neither
    // reads past the image row nor writes past the page row.
    size_t count = pageDepth == 4 ? size_t(area.w) / 2 : imageRowBytes;
    // Example: a 4-bit area 9 pixels wide copies 4 bytes a row, fewer if the image row or the page
    // row ends sooner.
    count = std::min({count, imageRowBytes - sourceByte, pageRowBytes - pageByte});
    for (int32_t row = 0; row < area.h; ++row) {
        uint8_t* destination = page.Data() + ptrdiff_t(area.y + row) * page.LineOffset() + pageByte;
        const uint8_t* source = data_ + size_t(area.sy + row) * imageRowBytes + sourceByte;
        std::memcpy(destination, source, count);
    }
}

void Image::PutTransparent(GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel, uint32_t flags,
                           const Image* mask) const
{
    // Draws pixel by pixel and skips those equal to the transparent key; the area from ClipToPage
    // fixes the page position, while mirroring only changes which source pixel is read.
    const bool mirrorX = (flags & kPutMirrorX) != 0;
    const bool mirrorY = (flags & kPutMirrorY) != 0;
    // Shadow and blend exist for 15- and 16-bit pixels only.
    const bool shadow = bytesPerPixel == 2 && (flags & kPutShadow) != 0 && mask != nullptr;
    const bool blend = bytesPerPixel == 2 && !shadow && (flags & kPutBlend) != 0;
    // The key is cut to the pixel's size: the low byte for 8 bits, the low two bytes for 15 and
    // 16, the low three for 24, and all of transparentColor_ for 32.
    const uint32_t key = bytesPerPixel == 4 ? transparentColor_ : transparentColor_ & ((1u << (8 * bytesPerPixel)) - 1);
    // Clears the lowest bit of every channel, so that halves and sums of
    // halves stay inside their channel.
    const uint32_t halfMask = depth_ == 16 ? 0xF79E : 0x7BDE;
    const uint32_t maskKey = shadow ? mask->TransparentColor() & 0xFFFF : 0;

    uint8_t* destinationRow = PageStart(page, area, bytesPerPixel);
    for (int32_t row = 0; row < area.h; ++row) {
        // Mirrored in y, drawn row r reads image row height_ - 1 - sy - r, so with sy 0 the first
        // page row shows the image's last row; mirroring in x works the same way on columns.
        const size_t sourceRow = mirrorY ? size_t(height_ - 1 - area.sy - row) : size_t(area.sy + row);
        for (int32_t column = 0; column < area.w; ++column) {
            const size_t sourceColumn = mirrorX ? size_t(width_ - 1 - area.sx - column) : size_t(area.sx + column);
            const size_t index = sourceRow * width_ + sourceColumn;
            const uint32_t s = ReadPixel(data_ + index * bytesPerPixel, bytesPerPixel);
            if (s == key) {
                continue;
            }
            uint8_t* destination = destinationRow + size_t(column) * bytesPerPixel;
            uint32_t value = s;
            if (blend) {
                // Blend writes the mean of source and page pixel, taken on the masked values so
                // that no channel spills into the next.
                value = ((s & halfMask) + (ReadPixel16(destination) & halfMask)) >> 1;
            } else if (shadow && ReadPixel16(mask->Data() + index * 2) != maskKey) {
                value = (s & halfMask) >> 1;
            }
            WritePixel(destination, bytesPerPixel, value);
        }
        destinationRow += page.LineOffset();
    }
}

// Copies only the opaque runs of the compress list that fall inside the area; pixels under
// transparent runs keep their page content.
void Image::PutCompressed(GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel) const
{
    if (list_ == nullptr) {
        DebugLog("Fehler: Image.PutCompressed No CompressList found.");
        return;
    }
    VisibleOpaqueRuns runs(list_, listSize_, width_, area.sy, area.sx, area.w);
    uint8_t* destination = PageStart(page, area, bytesPerPixel);
    const uint8_t* source = SourceStart(area, bytesPerPixel);
    // A list holding fewer rows than the area ends the drawing at its last row.
    for (int32_t row = 0; row < area.h && runs.NextRow(); ++row) {
        int32_t offset = 0;
        int32_t length = 0;
        while (runs.NextRun(offset, length)) {
            std::memcpy(destination + size_t(offset) * bytesPerPixel, source + size_t(offset) * bytesPerPixel,
                        size_t(length) * bytesPerPixel);
        }
        destination += page.LineOffset();
        source += size_t(width_) * bytesPerPixel;
    }
}

// Draws the image through the mask's compress list: only pixels in the mask's opaque runs are
// touched, and each is blended with the page by the mask's byte at the same position.
void Image::PutCompressedAlphaMask(GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel, const Image* mask) const
{
    if (mask == nullptr) {
        DebugLog("Fehler: Image.PutCompressedAlphaMask No MaskImage found.");
        return;
    }
    if (mask->CompressList() == nullptr) {
        DebugLog("Fehler: Image.PutCompressedAlphaMask No CompressList found.");
        return;
    }
    // The alpha bytes are read at the drawn image's positions.
    if (mask->Width() != width_ || mask->Height() != height_ || mask->Depth() < 8 || mask->Data() == nullptr) {
        DebugLog("Fehler: Image.PutCompressedAlphaMask MaskImage size does not match.");
        return;
    }
    VisibleOpaqueRuns runs(mask->CompressList(), mask->CompressListSize(), width_, area.sy, area.sx, area.w);
    uint8_t* destination = PageStart(page, area, bytesPerPixel);
    const uint8_t* source = SourceStart(area, bytesPerPixel);
    // Alpha rows are read width_ bytes apart, one byte per pixel, starting at the area's corner.
    const uint8_t* alpha = mask->Data() + size_t(area.sy) * width_ + size_t(area.sx);
    for (int32_t row = 0; row < area.h && runs.NextRow(); ++row) {
        int32_t offset = 0;
        int32_t length = 0;
        while (runs.NextRun(offset, length)) {
            PutAlphaMaskSector(destination + size_t(offset) * bytesPerPixel, source + size_t(offset) * bytesPerPixel,
                               alpha + offset, uint32_t(length) * bytesPerPixel);
        }
        destination += page.LineOffset();
        source += size_t(width_) * bytesPerPixel;
        alpha += width_;
    }
}

// Blends byteCount / 2 pixels of 15 or 16 bits; for any other image depth it only logs and leaves
// the page unchanged.
void Image::PutAlphaMaskSector(uint8_t* destination, const uint8_t* source, const uint8_t* alpha,
                               uint32_t byteCount) const
{
    if (depth_ != 15 && depth_ != 16) {
        DebugLog("Fehler: Image.PutAlphaMaskSector Unsupported Imageformat for Operation.");
        return;
    }
    for (uint32_t i = 0; i < byteCount / 2; ++i) {
        const uint32_t s = ReadPixel16(source + 2 * i);
        const uint32_t d = ReadPixel16(destination + 2 * i);
        // The source weight is alpha / 8, from 0 to 31: alpha 128 gives 16, an even mix, and alpha
        // 255 gives 31 parts source to 1 part page.
        WritePixel16(destination + 2 * i, BlendPixels(s, d, alpha[i] / 8, depth_ == 16));
    }
}

// Treats this image as an alpha map and blends one colour into the page: the mask's transparent
// colour, or 0 without a mask. The image's own compress list picks the pixels, and each is mixed
// by its alpha byte.
void Image::PutCompressedAlpha(GFXPage* page, const DrawArea& area, uint32_t bytesPerPixel, const Image* mask) const
{
    if (page == nullptr) {
        DebugLog("Fehler: Image.PutCompressedAlpha No ActualPage found.");
        return;
    }
    if (list_ == nullptr) {
        DebugLog("Fehler: Image.PutCompressedAlpha No CompressList found.");
        return;
    }
    const uint32_t color = mask != nullptr ? mask->TransparentColor() : 0;
    VisibleOpaqueRuns runs(list_, listSize_, width_, area.sy, area.sx, area.w);
    uint8_t* destination = PageStart(*page, area, bytesPerPixel);
    // The image is the alpha map: one byte per pixel, whatever the page depth.
    const uint8_t* alpha = SourceStart(area, 1);
    for (int32_t row = 0; row < area.h && runs.NextRow(); ++row) {
        int32_t offset = 0;
        int32_t length = 0;
        while (runs.NextRun(offset, length)) {
            PutAlphaSector(destination + size_t(offset) * bytesPerPixel, alpha + offset,
                           uint32_t(length) * bytesPerPixel, color, page->Depth());
        }
        destination += page->LineOffset();
        alpha += width_;
    }
}

// byteCount counts page bytes and is divided by the page's pixel size to get the pixel count;
// alpha holds one byte per pixel.
void Image::PutAlphaSector(uint8_t* destination, const uint8_t* alpha, uint32_t byteCount, uint32_t color,
                           uint8_t pageDepth)
{
    switch (pageDepth) {
    case 15:
    case 16:
        for (uint32_t i = 0; i < byteCount / 2; ++i) {
            // Alpha below 8 would give weight 0 and leaves the pixel alone; otherwise the colour
            // gets weight alpha >> 3, at most 31.
            if (alpha[i] > 7) {
                uint8_t* pixel = destination + 2 * i;
                WritePixel16(pixel, BlendPixels(color, ReadPixel16(pixel), alpha[i] >> 3, pageDepth == 16));
            }
        }
        break;
    case 24:
    case 32: {
        const uint32_t bytesPerPixel = pageDepth / 8;
        for (uint32_t i = 0; i < byteCount / bytesPerPixel; ++i) {
            if (alpha[i] <= 7) {
                continue;
            }
            const uint32_t g = alpha[i] >> 3;
            uint8_t* pixel = destination + size_t(i) * bytesPerPixel;
            // Only the first three bytes are mixed, each with the byte of color at the same place
            // counted from its low end; a 32-bit pixel's fourth byte is left as it was.
            for (uint32_t channel = 0; channel < 3; ++channel) {
                const uint32_t c = (color >> (8 * channel)) & 0xFF;
                // Example: weight 16, colour byte 200 and page byte 100 give (3200 + 1600) >> 5 =
                // 150.
                pixel[channel] = static_cast<uint8_t>((g * c + (32 - g) * pixel[channel]) >> 5);
            }
        }
        break;
    }
    default: DebugLog("Fehler: Image.PutAlphaSector Unsupported Imageformat for Operation."); break;
    }
}

// Reading back

int Image::GetImage(GFXPage* page, int x, int y)
{
    // Copies the part of the page under the image's rectangle at x, y into the same place in the
    // image, bounded by the page's size rather than its clip rectangle and taking x, y without the
    // view offset. Returns 0 when the depths differ, nothing overlaps or there is no data, and 1
    // otherwise.
    if (page == nullptr) {
        return 0;
    }
    // 15 and 16 bits are the same pixel size; the label follows the page.
    if (depth_ == 15 && page->Depth() == 16) {
        depth_ = 16;
    } else if (depth_ == 16 && page->Depth() == 15) {
        depth_ = 15;
    }
    if (depth_ != page->Depth()) {
        DebugLog("Image::GetImage Depth %u is not equal to actual screen.", unsigned(depth_));
        return 0;
    }
    const int64_t right = int64_t(x) + width_;
    const int64_t bottom = int64_t(y) + height_;
    if (data_ == nullptr || right <= 0 || bottom <= 0 || x >= page->Width() || y >= page->Height()) {
        return 0;
    }
    const PageAccess access(*page);
    if (page->Data() == nullptr) {
        return 0;
    }
    // Example: x -10 on a 640-wide page with a 50-wide image gives page column 0, image column 10
    // and 40 columns copied.
    const int32_t pageLeft = std::max(x, 0);
    const int32_t pageTop = std::max(y, 0);
    const int32_t imageLeft = pageLeft - x;
    const int32_t imageTop = pageTop - y;
    const int32_t columns = int32_t(std::min<int64_t>(right, page->Width()) - pageLeft);
    const int32_t rows = int32_t(std::min<int64_t>(bottom, page->Height()) - pageTop);
    const size_t imageRowBytes = BytesPerLine();
    for (int32_t row = 0; row < rows; ++row) {
        const uint8_t* from = page->Data() + ptrdiff_t(pageTop + row) * page->LineOffset();
        uint8_t* to = data_ + size_t(imageTop + row) * imageRowBytes;
        // Whole-byte pixels are copied as one span per row; narrower ones go pixel by pixel, since
        // the start columns need not fall on byte boundaries.
        if (depth_ >= 8) {
            const uint32_t bytesPerPixel = GetFaktor(depth_);
            std::memcpy(to + size_t(imageLeft) * bytesPerPixel, from + size_t(pageLeft) * bytesPerPixel,
                        size_t(columns) * bytesPerPixel);
        } else {
            for (int32_t column = 0; column < columns; ++column) {
                Osk::Graphic::SetPackedPixel(to, uint32_t(imageLeft + column), depth_,
                                             Osk::Graphic::PackedPixel(from, uint32_t(pageLeft + column), depth_));
            }
        }
    }
    return 1;
}

// Makes this image width by height at the page's depth and fills it from the page at x, y.
int Image::GetNewImage(GFXPage* page, int x, int y, uint16_t width, uint16_t height)
{
    if (page == nullptr) {
        DebugLog("Fehler: Image.GetNewImage No ActualPage.");
        return 0;
    }
    if (Create(width, height, page->Depth(), 0, 0) != 1) {
        return 0;
    }
    // GetImage's result is not checked, so 1 is returned once Create succeeds, even when nothing
    // of the page overlaps.
    GetImage(page, x, y);
    return 1;
}

// Special draws

int Image::PutImageReplaceColor(GFXPage* page, int x, int y, uint32_t from, uint8_t to)
{
    // Draws an 8-bit image with one colour replaced: pixels equal to from become to, and those
    // equal to the transparent key are skipped. x, y are used without the view offset. Other
    // matching depths return 1 having drawn nothing; a depth mismatch, no data or nothing inside
    // the clip rectangle returns 0.
    if (page == nullptr) {
        DebugLog("Image.PutImageReplaceColor: pPage = NULL");
        return 0;
    }
    DrawArea area;
    if (page->Depth() != depth_ || data_ == nullptr || !ClipToPage(*page, x, y, area)) {
        return 0;
    }
    if (depth_ != 8) {
        return 1;
    }
    if (page->Data() == nullptr) {
        return 0;
    }
    const uint32_t key = transparentColor_ & 0xFF;
    uint8_t* destination = PageStart(*page, area, 1);
    const uint8_t* source = SourceStart(area, 1);
    for (int32_t row = 0; row < area.h; ++row) {
        for (int32_t column = 0; column < area.w; ++column) {
            const uint8_t v = source[column];
            if (v != key) {
                // A from above 255 never equals a byte, so then every drawn pixel is copied
                // unchanged.
                destination[column] = v == from ? to : v;
            }
        }
        destination += page->LineOffset();
        source += width_;
    }
    return 1;
}

// Draws a 15- or 16-bit image row by row, each row scaled in width by a factor from widthTable and
// centred on the image's own width. Over the image's height the table position runs from the first
// entry to the last, shifted by phase. Rows are bounded by the page size, not its clip rectangle,
// with no view offset. 8, 24 and 32 bits only log; other depths return 1 silently.
int Image::PutImageScale(GFXPage* page, int x, int y, const float* widthTable, float phase, uint32_t tableSize)
{
    if (page == nullptr) {
        DebugLog("Image.PutImageScale pPage = NULL.");
        return 0;
    }
    if (page->Depth() != depth_) {
        DebugLog("Image.PutImageScale Wrong Depth.");
        return 0;
    }
    switch (depth_) {
    case 15:
    case 16: break;
    case 8: DebugLog("Status: Image.PutImageScale 8 Bit gibt's noch nicht."); return 1;
    case 24: DebugLog("Status: Image.PutImageScale 24 Bit gibt's noch nicht."); return 1;
    case 32: DebugLog("Status: Image.PutImageScale 32 Bit gibt's noch nicht."); return 1;
    default: return 1;
    }
    if (widthTable == nullptr || tableSize == 0 || data_ == nullptr || page->Data() == nullptr) {
        return 0;
    }
    const float n = float(tableSize);
    const float imageWidth = float(width_);
    for (uint32_t i = 0; i < height_; ++i) {
        const int64_t pageRow = int64_t(y) + i;
        if (pageRow < 0 || pageRow >= page->Height()) {
            continue;
        }
        // A one-row image takes its place from the phase alone.
        float p = height_ > 1 ? float(tableSize - 1) * float(i) / float(height_ - 1) + phase : phase;
        if (p >= n) {
            p -= n;
        }
        // Phases further out are wrapped into the table, too.
        if (!(p >= 0.0f && p < n)) {
            p = std::fmod(p, n);
            if (p < 0.0f) {
                p += n;
            }
            if (!(p >= 0.0f && p < n)) {
                p = 0.0f;
            }
        }
        const uint32_t k = uint32_t(p);
        // Linear interpolation between entries k and k + 1: at position 3.5 the factor lies
        // halfway between entries 3 and 4.
        const float factor = widthTable[k] + (widthTable[k + 1] - widthTable[k]) * (p - float(k));
        const float rowWidth = imageWidth * factor;
        // Rows too short to show, or too long to count, are left out.
        if (!(rowWidth >= 1.0f && rowWidth < 1.0e9f)) {
            continue;
        }
        const int64_t drawnWidth = int64_t(rowWidth);
        const int64_t spare = int64_t(width_) - drawnWidth;
        // Centres the row on the image's width, with floor division for a negative spare: width 10
        // drawn 13 wide gives spare -3 and starts 2 columns left of x, while drawn 6 wide it gives
        // spare 4 and starts 2 columns right of x.
        const int64_t firstColumn = int64_t(x) + (spare >= 0 ? spare / 2 : -((1 - spare) / 2));
        // step is how far the source advances per drawn column: 10 source columns over 13 drawn
        // ones gives about 0.77, so some source pixels repeat.
        const float step = imageWidth / float(drawnWidth);
        int64_t j = 0;
        float sourcePosition = 0.0f;
        // A row starting left of the page skips its first -firstColumn columns and moves the
        // source position on by as many steps.
        if (firstColumn < 0) {
            j = -firstColumn;
            sourcePosition = float(j) * step;
        }
        uint8_t* destination = page->Data() + ptrdiff_t(pageRow) * page->LineOffset();
        const uint8_t* source = data_ + size_t(i) * width_ * 2;
        for (; j < drawnWidth; ++j, sourcePosition += step) {
            const int64_t column = firstColumn + j;
            if (column >= page->Width()) {
                break;
            }
            // Source columns are taken by truncation and capped at the last column, in case the
            // running float sum creeps past it.
            const size_t sourceColumn = std::min(size_t(sourcePosition), size_t(width_ - 1));
            WritePixel16(destination + column * 2, ReadPixel16(source + sourceColumn * 2));
        }
    }
    return 1;
}
