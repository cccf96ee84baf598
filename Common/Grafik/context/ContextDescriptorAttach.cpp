// ContextDescriptor and the older image class: drawing on the pixels of an
// image or of a drawing page, and images made from the context's pixels.
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/pages/GFXPage.h"
#include "Common/Grafik/image/Image.h"
#include "Common/Grafik/image/PixelBytes.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Osk::Graphic {

// Draws on a drawing page's pixels. drawingDisabled_ is cleared before AttachPage, which may set
// it again when the page's view lies outside its clip; a null page leaves the default state.
ContextDescriptor::ContextDescriptor(GFXPage* page, const ::Palette* palette) : ImageData()
{
    drawingDisabled_ = false;
    AttachPage(page, palette);
}

ContextDescriptor::ContextDescriptor(::Image* image, const ::Palette* palette) : ImageData()
{
    drawingDisabled_ = false;
    AttachImage(image, palette);
}

// Draws on a w by h part of an image starting at x, y; a width or height of 0 takes the image's
// own. A null image leaves the default state.
ContextDescriptor::ContextDescriptor(::Image* image, int x, int y, int w, int h, const ::Palette* palette) : ImageData()
{
    drawingDisabled_ = false;
    if (image == nullptr) {
        return;
    }
    w = w == 0 ? image->Width() : w;
    h = h == 0 ? image->Height() : h;
    Borrow(image->Data(), w, h, image->Depth(), palette);
    // This is set after Borrow, whose setup resets the line offset to the packed length of w
    // pixels; rows must step by the image's full row length instead.
    lineOffset_ = int32_t(image->BytesPerLine());
    // Offsets are taken in 64 bits: at 32 bits with x = 10, y = 2 and 400 bytes per line, data
    // starts 40 + 800 = 840 bytes in.
    data_ = image->Data() + int64_t(x) * BytesPerPixel() + int64_t(y) * lineOffset_;
    if (image->CompressList() != nullptr) {
        transparentColor_ = image->TransparentColorRGB(nullptr);
    }
}

// Points this context at pixels it does not own. An owned buffer is freed first, and the borrowed
// one is never freed here. The palette is kept only at 8 bits or less. The clip is then set to the
// buffer and the depth's routines are chosen, which also resets the line lengths.
void ContextDescriptor::Borrow(uint8_t* data, int width, int height, int depth, const ::Palette* palette)
{
    if (ownsData_) {
        delete[] data_;
    }
    data_ = data;
    ownsData_ = false;
    width_ = width;
    height_ = height;
    depth_ = uint32_t(depth);
    drawingDisabled_ = false;
    palette_.Release();
    if (depth <= 8 && palette != nullptr) {
        palette_ = *palette;
    }
    format_ = FormatFromDepth(depth);
    ClipToBuffer();
    SetupPrimitives();
}

bool ContextDescriptor::AttachImage(::Image* image, const ::Palette* palette)
{
    // A null image returns false and leaves the context as it was.
    if (image == nullptr) {
        return false;
    }
    Borrow(image->Data(), image->Width(), image->Height(), image->Depth(), palette);
    if (image->CompressList() != nullptr) {
        transparentColor_ = image->TransparentColorRGB(nullptr);
    }
    return true;
}

bool ContextDescriptor::AttachPage(GFXPage* page, const ::Palette* palette)
{
    if (page == nullptr) {
        return false;
    }
    Borrow(page->Data(), page->Width(), page->Height(), page->Depth(), palette);
    // After Borrow, the page's line offset and clip replace the buffer-sized ones.
    lineOffset_ = page->LineOffset();
    clipLeft_ = page->ClipLeft();
    clipTop_ = page->ClipTop();
    clipRight_ = page->ClipRight();
    clipBottom_ = page->ClipBottom();
    const int vx = page->ViewOffsetX();
    const int vy = page->ViewOffsetY();
    // With no view offset, the page's own clip stands.
    if (vx == 0 && vy == 0) {
        return true;
    }
    // A view whose bottom lies above the clip top, or whose right edge lies left of the clip's
    // left edge, gets drawing disabled but still counts as attached.
    if (vy + height_ < page->ClipTop() || vx + width_ < page->ClipLeft()) {
        drawingDisabled_ = true;
        return true;
    }
    // The clip moves into view coordinates: clip left 10 with vx 4 gives 6, and clip left 2 gives
    // 0 rather than -2.
    clipLeft_ = std::max(0, clipLeft_ - vx);
    clipRight_ -= vx;
    clipTop_ = std::max(0, clipTop_ - vy);
    clipBottom_ -= vy;
    // A view running past the page's bottom is cut: page height 480, vy 100 and height 480 give
    // height 380, and the clip bottom is pulled in when it reaches that far.
    if (vy + height_ >= page->Height()) {
        height_ = page->Height() - vy;
        if (height_ <= clipBottom_) {
            clipBottom_ = clipTop_ - 1 + height_;
        }
    }
    data_ += int64_t(vx) * BytesPerPixel() + int64_t(vy) * lineOffset_;
    if (vx + width_ >= page->Width()) {
        width_ = page->Width() - vx;
        if (width_ <= clipRight_) {
            clipRight_ = clipLeft_ - 1 + width_;
        }
    }
    return true;
}

namespace {

// A zeroed image of the given size and depth, or null when an image cannot
// hold that size or the memory cannot be had.
::Image* NewImage(int width, int height, uint32_t depth)
{
    // Image sizes are 16-bit, so only 0 to 65535 are accepted.
    if (width < 0 || width > 0xFFFF || height < 0 || height > 0xFFFF) {
        return nullptr;
    }
    // A failed allocation gives null instead of an exception.
    auto* image = new (std::nothrow)::Image;
    if (image == nullptr || !image->Create(uint16_t(width), uint16_t(height), uint8_t(depth), 0, 0)) {
        delete image;
        return nullptr;
    }
    return image;
}

}  // namespace

::Image* ContextDescriptor::GetSubImage(int x, int y, int w, int h) const
{
    // The image has the full w by h; parts of the rectangle outside this context stay zero.
    if (data_ == nullptr) {
        return nullptr;
    }
    ::Image* image = NewImage(w, h, depth_);
    if (image == nullptr) {
        return nullptr;
    }
    int sourceX = x;
    int targetX = 0;
    int columns = w;
    // For a rectangle starting left of the context, x = -3 and w = 10 copy 7 columns from column 0
    // into image column 3.
    if (x < 0) {
        columns = w + x;
        targetX = -x;
        sourceX = 0;
    }
    // For a rectangle reaching past the right edge, width 100, x = 95 and w = 10 copy 5 columns.
    if (int64_t(x) + w - 1 >= width_) {
        columns = width_ - sourceX;
    }
    const int sourceY = std::max(y, 0);
    const int lastRow = int(std::min<int64_t>(int64_t(y) + h - 1, height_ - 1));
    const size_t pixelBytes = size_t(BytesPerPixel());
    // Rows start at the larger of 0 and y, and each lands at image row row - y; with no columns to
    // copy, the image stays zero.
    for (int row = sourceY; row <= lastRow && columns > 0; ++row) {
        const uint8_t* from = RowData(row);
        uint8_t* to = image->Data() + size_t(row - y) * image->BytesPerLine();
        // Pixels below 8 bits need not start on a byte, so they go one by one.
        if (depth_ < 8) {
            for (int i = 0; i < columns; ++i) {
                SetPackedPixel(to, uint32_t(targetX + i), depth_, PackedPixel(from, uint32_t(sourceX + i), depth_));
            }
        } else {
            std::memcpy(to + size_t(targetX) * pixelBytes, from + size_t(sourceX) * pixelBytes,
                        size_t(columns) * pixelBytes);
        }
    }
    return image;
}

::Image* ContextDescriptor::ToImage() const
{
    ::Image* image = NewImage(width_, height_, depth_);
    // Without pixels, the zeroed image is still returned.
    if (image == nullptr || data_ == nullptr) {
        return image;
    }
    // Each row copies the shorter of the two row lengths, so neither buffer is overrun.
    const size_t rowBytes = std::min(size_t(bytesPerLine_), image->BytesPerLine());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(image->Data() + size_t(y) * image->BytesPerLine(), RowData(y), rowBytes);
    }
    return image;
}

}  // namespace Osk::Graphic
