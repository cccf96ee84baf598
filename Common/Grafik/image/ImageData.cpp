/*
 * Manages the pixel memory of an ImageData: checking a row layout, allocating or attaching pixels,
 * copying whole buffers and reading single pixels. CreateData and SetData both validate through
 * MakeLayout and then fill the same layout fields, while FreeData releases memory only when the
 * buffer owns it, so attached memory stays with the caller. Copies allocate tight rows and then
 * copy row by row. Pixel reads locate bytes through lineOffset_, and any position outside the
 * image falls back to the start of the pixels.
 */
#include "Common/Grafik/image/ImageData.h"

#include "Common/Grafik/image/ColorHelpers.h"
#include "Common/Grafik/image/PixelBytes.h"

#include "Common/services/DebugLog.h"

#include <cstring>
#include <new>

namespace Osk::Graphic {

namespace {

// Every size of a buffer has to fit the signed 32-bit fields and messages.
constexpr int64_t kMaxSize = INT32_MAX;

// Row length without padding, the distance between row starts, and the whole allocation in bytes.
struct Layout {
    int32_t bytesPerLine = 0;
    int32_t lineOffset = 0;
    int64_t dataSize = 0;
};

// The row layout of a buffer; false for an unknown format, sizes that are not
// positive, a line offset shorter than a row or a size beyond 32 bits.
bool MakeLayout(int width, int height, uint32_t format, int lineOffset, Layout& layout)
{
    if (width <= 0 || height <= 0 || lineOffset < 0 || FormatDepth(format) == 0) {
        return false;
    }
    const int64_t bytesPerLine = FormatBytesPerLine(format, width);
    // A line offset of 0 takes the natural row length; for example bytesPerLine 30 with offset 0
    // gives 30, while offset 32 and height 4 give a dataSize of 128.
    const int64_t offset = lineOffset == 0 ? bytesPerLine : lineOffset;
    // The product is formed in 64 bits, so two 32-bit inputs cannot overflow it before the
    // comparison.
    if (bytesPerLine > kMaxSize || offset < bytesPerLine || offset * height > kMaxSize) {
        return false;
    }
    layout.bytesPerLine = int32_t(bytesPerLine);
    layout.lineOffset = int32_t(offset);
    layout.dataSize = offset * height;
    return true;
}

}  // namespace

ImageData::ImageData() = default;

// The constructor calls ImageData's own CreateData; assignment goes through the virtual one, so a
// derived buffer's override runs.
ImageData::ImageData(const ImageData& other) { CopyFrom(other, false); }

ImageData& ImageData::operator=(const ImageData& other)
{
    if (this != &other) {
        CopyFrom(other, true);
    }
    return *this;
}

ImageData::~ImageData() { FreeData(); }

void ImageData::CopyFrom(const ImageData& other, bool throughVirtual)
{
    // An empty source empties this buffer too, but its palette, flag and transparent colour are
    // still copied below.
    if (other.data_ == nullptr) {
        FreeData();
        width_ = height_ = lineOffset_ = bytesPerLine_ = 0;
        format_ = NoImageFormat;
    } else {
        // The copy's rows are tight whatever the source's line offset.
        const bool created = throughVirtual ? CreateData(other.width_, other.height_, other.format_, 0)
                                            : ImageData::CreateData(other.width_, other.height_, other.format_, 0);
        // A failed CreateData leaves this buffer's old pixels in place, and the palette and other
        // fields are not copied either.
        if (!created) {
            return;
        }
        for (int y = 0; y < height_; ++y) {
            // Only bytesPerLine bytes are copied per row, so any padding in the source is skipped.
            std::memcpy(RowData(y), other.RowData(y), size_t(other.bytesPerLine_));
        }
    }
    palette_ = other.palette_;
    auxFlag_ = other.auxFlag_;
    transparentColor_ = other.transparentColor_;
}

void ImageData::FreeData()
{
    // ownsData_ is left as it was; every path that stores new pixels sets it again.
    if (ownsData_) {
        delete[] data_;
    }
    data_ = nullptr;
}

bool ImageData::CreateData(int width, int height, ::ImageFormat format, int lineOffset)
{
    Layout layout;
    if (!MakeLayout(width, height, format, lineOffset, layout)) {
        DebugLog("ImageData::CreateData refused %d x %d pixels of format %d with line offset %d", width, height,
                 int(format), lineOffset);
        return false;
    }
    // The new memory is had before the old is given up, so a failure loses nothing.
    uint8_t* data = new (std::nothrow) uint8_t[size_t(layout.dataSize)]();
    if (data == nullptr) {
        DebugLog("ImageData::CreateData new failed to alloc %d bytes", int(layout.dataSize));
        return false;
    }
    FreeData();
    data_ = data;
    ownsData_ = true;
    format_ = format;
    width_ = width;
    height_ = height;
    bytesPerLine_ = layout.bytesPerLine;
    lineOffset_ = layout.lineOffset;
    // The palette is resized to the format's entry count; formats without a palette get zero
    // entries.
    palette_.Create(FormatPaletteEntries(format));
    return true;
}

bool ImageData::SetData(int width, int height, int lineOffset, ::ImageFormat format, uint8_t* data)
{
    Layout layout;
    if (data == nullptr || !MakeLayout(width, height, format, lineOffset, layout)) {
        DebugLog("ImageData::SetData refused %d x %d pixels of format %d with line offset %d", width, height,
                 int(format), lineOffset);
        return false;
    }
    FreeData();
    data_ = data;
    // The palette is kept as it was, so the caller must set one for palette formats.
    ownsData_ = false;
    format_ = format;
    width_ = width;
    height_ = height;
    bytesPerLine_ = layout.bytesPerLine;
    lineOffset_ = layout.lineOffset;
    return true;
}

uint8_t* ImageData::RowData(int y) { return const_cast<uint8_t*>(static_cast<const ImageData*>(this)->RowData(y)); }

const uint8_t* ImageData::RowData(int y) const
{
    if (y < 0 || y >= height_) {
        // For an empty buffer this returns null.
        return data_;
    }
    return data_ + int64_t(y) * lineOffset_;
}

uint8_t* ImageData::PixelAddress(int x, int y)
{
    return const_cast<uint8_t*>(static_cast<const ImageData*>(this)->PixelAddress(x, y));
}

const uint8_t* ImageData::PixelAddress(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        return data_;
    }
    const int depth = Depth();
    // Below 8 bits this yields the byte that holds the pixel; for example depth 4 and x 5 give 20
    // / 8 = byte 2, and depth 1 and x 13 give byte 1.
    const int64_t column = depth > 7 ? int64_t(x) * BytesPerPixel() : int64_t(x) * depth / 8;
    return data_ + int64_t(y) * lineOffset_ + column;
}

uint32_t ImageData::GetPixel(int x, int y) const
{
    const uint8_t* pixel = PixelAddress(x, y);
    // Palette4 and Palette1 reach the default case, log and return 0.
    switch (format_) {
    case Palette8:
    case Alpha8: return pixel[0];
    case A1R5G5B5:
    case X1R5G5B5:
    case R5G6B5:
    case A4R4G4B4: return ReadPixel16(pixel);
    case R8G8B8: return ReadPixel24(pixel);
    case X8R8G8B8:
    case A8R8G8B8: return ReadPixel32(pixel);
    default: DebugLog("ImageData::GetPixel unsupported format %d\n", int(format_)); return 0;
    }
}

uint32_t ImageData::GetPixelRGB(int x, int y) const
{
    const uint8_t* pixel = PixelAddress(x, y);
    switch (format_) {
    case Palette8:
    case Alpha8: {
        const uint32_t index = pixel[0];
        // A palette index becomes its entry's colour, always opaque.
        return 0xFF000000 | uint32_t(palette_.Red(index)) << 16 | uint32_t(palette_.Green(index)) << 8 |
               palette_.Blue(index);
    }
    case A1R5G5B5: {
        const uint32_t value = ReadPixel16(pixel);
        // Alpha becomes 0xFF only when the top bit is set, and 0 otherwise.
        return ((value & 0x8000) != 0 ? 0xFF000000 : 0) | Color555To888(value);
    }
    case X1R5G5B5: return 0xFF000000 | Color555To888(ReadPixel16(pixel));
    case R5G6B5: return 0xFF000000 | Color565To888(ReadPixel16(pixel));
    case R8G8B8: return 0xFF000000 | ReadPixel24(pixel);
    case X8R8G8B8: return 0xFF000000 | ReadPixel32(pixel);
    case A8R8G8B8: return ReadPixel32(pixel);
    case A4R4G4B4: {
        const uint32_t value = ReadPixel16(pixel);
        uint32_t result = 0;
        // Each nibble is scaled to 8 bits and moved to twice its shift; for example nibble 0xA is
        // 10 * 255 / 15 = 170 (0xAA), and the alpha nibble at shift 12 lands at bit 24.
        for (int shift = 0; shift <= 12; shift += 4) {
            result |= ((value >> shift) & 0xF) * 255 / 15 << (shift * 2);
        }
        return result;
    }
    default: DebugLog("ImageData::GetPixel unsupported format %d\n", int(format_)); return 0;
    }
}

}  // namespace Osk::Graphic
