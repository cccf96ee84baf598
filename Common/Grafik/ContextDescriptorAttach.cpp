// ContextDescriptor on the pixels of an older image or of a drawing page.
#include "Common/Grafik/ContextDescriptor.h"

#include "Common/Grafik/GFXPage.h"
#include "Common/Grafik/Image.h"

#include <algorithm>

namespace Osk::Graphic {

// Drawing is switched on before attaching; with a null page AttachPage returns false at once,
// leaving the data pointer null.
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

ContextDescriptor::ContextDescriptor(::Image* image, int x, int y, int w, int h, const ::Palette* palette)
    : ImageData()
{
    drawingDisabled_ = false;
    if (image == nullptr) {
        return;
    }
    // A size of 0 takes the image's full width or height; x and y are not checked against it.
    w = w == 0 ? image->Width() : w;
    h = h == 0 ? image->Height() : h;
    Borrow(image->Data(), w, h, image->Depth(), palette);
    // Borrow ends with SetupPrimitives, which sets packed row sizes, so the image's own row stride
    // is set after it and each window row steps through the full image rows.
    lineOffset_ = int32_t(image->BytesPerLine());
    // The pointer moves to (x, y) in 64-bit arithmetic. Example: at depth 32, x = 10 and y = 2
    // with rows of 400 bytes give 40 + 800 = 840 bytes.
    data_ = image->Data() + int64_t(x) * BytesPerPixel() + int64_t(y) * lineOffset_;
    if (image->CompressList() != nullptr) {
        transparentColor_ = image->TransparentColorRGB(nullptr);
    }
}

void ContextDescriptor::Borrow(uint8_t* data, int width, int height, int depth, const ::Palette* palette)
{
    // An owned buffer is freed before the outside pointer replaces it; with ownsData_ false it is
    // never freed here.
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
    // Only palette depths take the palette; otherwise the released palette stays empty.
    if (depth <= 8 && palette != nullptr) {
        palette_ = *palette;
    }
    format_ = FormatFromDepth(depth);
    ClipToBuffer();
    SetupPrimitives();
}

bool ContextDescriptor::AttachImage(::Image* image, const ::Palette* palette)
{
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
    // This is set after Borrow for the same reason as in the image window constructor.
    lineOffset_ = page->LineOffset();
    clipLeft_ = page->ClipLeft();
    clipTop_ = page->ClipTop();
    clipRight_ = page->ClipRight();
    clipBottom_ = page->ClipBottom();
    const int vx = page->ViewOffsetX();
    const int vy = page->ViewOffsetY();
    if (vx == 0 && vy == 0) {
        return true;
    }
    // A view lying wholly above or left of the page's clip rectangle disables drawing but still
    // counts as attached.
    if (vy + height_ < page->ClipTop() || vx + width_ < page->ClipLeft()) {
        drawingDisabled_ = true;
        return true;
    }
    // The page clip is moved into view coordinates, with the near sides held at 0. Example: a clip
    // of 10 to 639 with vx = 30 becomes 0 to 609.
    clipLeft_ = std::max(0, clipLeft_ - vx);
    clipRight_ -= vx;
    clipTop_ = std::max(0, clipTop_ - vy);
    clipBottom_ -= vy;
    // A view running past the page bottom is cut. Example: page height 480, vy = 400 and height
    // 480 give height 80, so the bottom becomes clipTop_ + 79.
    if (vy + height_ >= page->Height()) {
        height_ = page->Height() - vy;
        if (height_ <= clipBottom_) {
            clipBottom_ = clipTop_ - 1 + height_;
        }
    }
    // The data pointer moves to the view's origin before the width is cut, which does not affect
    // the offset.
    data_ += int64_t(vx) * BytesPerPixel() + int64_t(vy) * lineOffset_;
    if (vx + width_ >= page->Width()) {
        width_ = page->Width() - vx;
        if (width_ <= clipRight_) {
            clipRight_ = clipLeft_ - 1 + width_;
        }
    }
    return true;
}

}  // namespace Osk::Graphic
