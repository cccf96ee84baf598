/*
 * Manages the buffer life cycle of the drawing context: owned copies, assignment, wrapping or
 * creating pixels, and in-place conversion. Each of these goes through ImageData and then renews
 * depth_ and the routine table with SetupPrimitives; the paths that make a new buffer also reset
 * the clip to the whole buffer. SetupPrimitives sets row sizes, so a caller's nonzero line offset
 * is written back after it. The file also maps 0xRRGGBB colours to stored values by depth, clamps
 * clip rectangles, converts into new caller-owned contexts and replaces one colour everywhere.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/image/ColorHelpers.h"

#include "Common/services/DebugLog.h"

#include <cstring>

namespace Osk::Graphic {

ContextDescriptor::ContextDescriptor() = default;

ContextDescriptor::ContextDescriptor(const ImageData& source) : ImageData() { CopyRowsFrom(source); }

ContextDescriptor::ContextDescriptor(const ContextDescriptor& source) : ImageData() { CopyRowsFrom(source); }

ContextDescriptor::~ContextDescriptor() = default;

void ContextDescriptor::CopyRowsFrom(const ImageData& source)
{
    // With no source pixels, or when CreateData fails, the context stays as default-constructed:
    // empty and with drawing disabled.
    if (source.Data() == nullptr ||
        !CreateData(source.Width(), source.Height(), source.ImageFormat(), source.LineOffset())) {
        return;
    }
    // Rows are copied one at a time, bytesPerLine_ bytes each, so the two row strides need not
    // match.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(RowData(y), source.RowData(y), size_t(bytesPerLine_));
    }
    palette_ = source.Palette();
}

ContextDescriptor& ContextDescriptor::operator=(const ImageData& source)
{
    // With pixels, only the depth and routines follow the new format; the clip rectangle and the
    // drawing switch keep their earlier values.
    ImageData::operator=(source);
    if (data_ == nullptr) {
        MakeEmpty();
    } else {
        depth_ = uint32_t(Depth());
        SetupPrimitives();
    }
    return *this;
}

ContextDescriptor& ContextDescriptor::operator=(const ContextDescriptor& source)
{
    // Assigning from a context takes the ImageData path, so the source's clip and drawing switch
    // are not copied.
    return operator=(static_cast<const ImageData&>(source));
}

void ContextDescriptor::MakeEmpty()
{
    depth_ = 0;
    drawingDisabled_ = true;
    clipLeft_ = clipTop_ = clipRight_ = clipBottom_ = 0;
    SetupPrimitives();
}

// The temporary has null data, so operator= ends in MakeEmpty.
void ContextDescriptor::Reset() { *this = ContextDescriptor(); }

void ContextDescriptor::ClipToBuffer()
{
    clipLeft_ = 0;
    clipTop_ = 0;
    // The clip is inclusive: a width of 640 gives a right edge of 639, and a width of 0 gives -1,
    // an empty rectangle.
    clipRight_ = width_ - 1;
    clipBottom_ = height_ - 1;
}

bool ContextDescriptor::SetData(int width, int height, int lineOffset, ::ImageFormat format, uint8_t* data)
{
    if (!ImageData::SetData(width, height, lineOffset, format, data)) {
        return false;
    }
    depth_ = uint32_t(Depth());
    ClipToBuffer();
    drawingDisabled_ = false;
    SetupPrimitives();
    // A line offset of 0 keeps the packed size that SetupPrimitives computed.
    if (lineOffset != 0) {
        lineOffset_ = lineOffset;
    }
    return true;
}

bool ContextDescriptor::CreateData(int width, int height, ::ImageFormat format, int lineOffset)
{
    if (!ImageData::CreateData(width, height, format, lineOffset)) {
        return false;
    }
    depth_ = uint32_t(Depth());
    ClipToBuffer();
    drawingDisabled_ = false;
    SetupPrimitives();
    return true;
}

bool ContextDescriptor::ConvertSelfTo(::ImageFormat format, int lineOffset, uint8_t keyFlag, uint32_t key, int x, int y,
                                      int w, int h)
{
    if (!ImageData::ConvertSelfTo(format, lineOffset, keyFlag, key, x, y, w, h)) {
        return false;
    }
    depth_ = uint32_t(Depth());
    SetupPrimitives();
    if (lineOffset != 0) {
        lineOffset_ = lineOffset;
    }
    return true;
}

void ContextDescriptor::SetClipRect(int left, int top, int right, int bottom)
{
    // Each side is checked separately. Example: with width 100, left 50 and right 20 give left 0
    // and right 20, and right 200 gives right 99.
    clipLeft_ = left < 0 || left >= width_ || right < left ? 0 : left;
    clipTop_ = top < 0 || top >= height_ || bottom < top ? 0 : top;
    clipRight_ = right < 0 || right >= width_ ? width_ - 1 : right;
    clipBottom_ = bottom < 0 || bottom >= height_ ? height_ - 1 : bottom;
}

int ContextDescriptor::PaletteIndex(uint32_t colour) const
{
    // The alpha byte is masked off before the nearest-colour search.
    return palette_.Entries() > 0 ? int(palette_.FindNearestColor(colour & 0xFFFFFF)) : 0;
}

uint32_t ContextDescriptor::MapColor(uint32_t c) const
{
    switch (depth_) {
    case 1:
    case 4:
    case 8: return uint32_t(PaletteIndex(c));
    case 15: return Color888To555(c);
    case 16: return Color888To565(c);
    case 24: return c & 0xFFFFFF;
    default: return c;
    }
}

ContextDescriptor* ContextDescriptor::ConvertTo(::ImageFormat format, int lineOffset, uint8_t keyFlag, uint32_t key,
                                                int x, int y, int w, int h) const
{
    // Only the size defaults; x and y are passed on unchanged.
    if (w == 0) {
        w = width_;
    }
    if (h == 0) {
        h = height_;
    }
    // On either failure the new context is deleted and logged, and null is returned.
    ContextDescriptor* result = new ContextDescriptor;
    if (!result->CreateData(w, h, format, lineOffset)) {
        delete result;
        DebugLog("ContextDescriptor::ConvertTo: CreateData failed");
        return nullptr;
    }
    if (!ConvertInto(result, keyFlag, key, x, y, w, h)) {
        delete result;
        DebugLog("ContextDescriptor::ConvertTo: ConvertInto failed");
        return nullptr;
    }
    return result;
}

ContextDescriptor* ContextDescriptor::ConvertToDepth(int depth, int lineOffset, uint8_t keyFlag, uint32_t key, int x,
                                                     int y, int w, int h) const
{
    return ConvertTo(FormatFromDepth(depth), lineOffset, keyFlag, key, x, y, w, h);
}

bool ContextDescriptor::ConvertSelfToDepth(int depth, int lineOffset, uint8_t keyFlag, uint32_t key, int x, int y,
                                           int w, int h)
{
    return ConvertSelfTo(FormatFromDepth(depth), lineOffset, keyFlag, key, x, y, w, h);
}

bool ContextDescriptor::ReplaceColor(uint32_t oldColour, uint32_t newColour)
{
    bool matched = false;
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            // PutPixel is the clipped form, so a matching pixel outside the clip, or any pixel
            // while drawing is disabled, counts as matched but keeps its value.
            if (GetPixelRGB(x, y) == oldColour) {
                PutPixel(x, y, newColour);
                matched = true;
            }
        }
    }
    return matched;
}

}  // namespace Osk::Graphic
