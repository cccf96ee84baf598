/*
 * Implements the older image: one pixel buffer of one depth with unpadded rows, a transparent
 * colour kept in the pixel form of that depth, and an optional compress list of transparent and
 * opaque runs. Create and Reset bracket each change of buffer: loaders and copies call Create to
 * get zeroed pixels, and failures end in Reset so an empty image is left. The file readers all
 * work through ImageFileReader and check each size a file announces against the bytes left before
 * allocating; ReadBody reads the body shared by image files, animation frames and BTN pictures.
 * The compress list lives in GlobalAlloc memory and is built in two passes by BuildList.
 */
#include "Common/Grafik/image/Image.h"

#include "Common/services/DebugLog.h"
#include "Common/Grafik/image/ImageData.h"
#include "Common/Grafik/formats/ImageFileReader.h"
#include "Common/Grafik/image/Palette.h"
#include "Common/Grafik/image/PixelBytes.h"
#include "Common/io/IIOStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

using Osk::Graphic::ImageData;
using Osk::Graphic::PackedPixel;
using Osk::Graphic::SetPackedPixel;

namespace {

// Prints the expression and ends the process; nothing returns from here.
[[noreturn]] void AssertionFailed(const char* expression)
{
    std::fprintf(stderr, "Assertion failed: %s\n", expression);
    std::abort();
}

bool IsImageDepth(uint8_t depth)
{
    switch (depth) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32: return true;
    default: return false;
    }
}

bool IsValidHandle(HANDLE file) { return file != nullptr && file != INVALID_HANDLE_VALUE; }

// Zero-filled by the value-initialising (), and null instead of an exception when memory runs out;
// 0 bytes also gives null, so callers test the size before taking null as failure.
uint8_t* AllocatePixels(size_t bytes) { return bytes == 0 ? nullptr : new (std::nothrow) uint8_t[bytes](); }

// Channels of the 15- and 16-bit forms.
uint32_t Pack555(uint32_t r, uint32_t g, uint32_t b) { return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3); }

// Keeps the top bits of each 8-bit channel: (255, 128, 64) packs to 0xFC08 here and to 0x7E08 in
// Pack555.
uint32_t Pack565(uint32_t r, uint32_t g, uint32_t b) { return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3); }

// The depth pairs Convert can do; 8 bits appears only as a source, and 16 to 32 is not among them.
bool HasConversion(uint8_t from, uint8_t to)
{
    switch (from) {
    case 8: return to == 15 || to == 16 || to == 24 || to == 32;
    case 15: return to == 16 || to == 24 || to == 32;
    case 16: return to == 15 || to == 24;
    case 24: return to == 15 || to == 16 || to == 32;
    case 32: return to == 15 || to == 16 || to == 24;
    default: return false;
    }
}

// One pixel value of depth `from` (0x00RRGGBB at 24 and 32 bits, a palette
// index at 8) in the form of depth `to`. The pair is one of HasConversion.
uint32_t ConvertValue(uint8_t from, uint8_t to, uint32_t v, const Palette* palette)
{
    uint32_t r = 0;
    uint32_t g = 0;
    uint32_t b = 0;
    switch (from) {
    case 8:
        r = palette->Red(v);
        g = palette->Green(v);
        b = palette->Blue(v);
        break;
    case 15:
        if (to == 16) {
            // Green widens from 5 to 6 bits with rounding, 16 becoming (16 x 63 + 15) / 31 = 33;
            // red moves up one bit and blue stays.
            const uint32_t g6 = (((v >> 5) & 0x1F) * 63 + 15) / 31;
            return ((v & 0x7C00) << 1) | (g6 << 5) | (v & 0x1F);
        }
        // Scaled to the full range, so 31 becomes 255.
        r = ((v >> 10) & 0x1F) * 255 / 31;
        g = ((v >> 5) & 0x1F) * 255 / 31;
        b = (v & 0x1F) * 255 / 31;
        break;
    case 16:
        if (to == 15) {
            // Red and green's top five bits move down one place, which drops green's lowest bit.
            return ((v & 0xF800) >> 1) + ((v & 0x7C0) >> 1) + (v & 0x1F);
        }
        // Shifted, not scaled: a 16-bit red of 31 becomes 248.
        r = ((v >> 11) & 0x1F) << 3;
        g = ((v >> 5) & 0x3F) << 2;
        b = (v & 0x1F) << 3;
        break;
    default:  // 24 and 32
        // Both hold 0x00RRGGBB, so the channels are read as they are.
        r = (v >> 16) & 0xFF;
        g = (v >> 8) & 0xFF;
        b = v & 0xFF;
        break;
    }
    switch (to) {
    case 15: return Pack555(r, g, b);
    case 16: return Pack565(r, g, b);
    default: return (r << 16) | (g << 8) | b;
    }
}

// Depth of each pixel-buffer format and the format of each depth.
uint8_t DepthOfFormat(uint32_t format)
{
    // 0 marks a format the image cannot hold; the ImageData constructor refuses it.
    switch (format) {
    case Palette8:
    case Alpha8: return 8;
    case A1R5G5B5:
    case R5G6B5: return 16;
    case X1R5G5B5: return 15;
    case R8G8B8: return 24;
    case X8R8G8B8:
    case A8R8G8B8: return 32;
    case Palette4: return 4;
    case Palette1: return 1;
    case Palette2: return 2;
    default: return 0;
    }
}

bool WriteAll(HANDLE file, const void* source, uint64_t count)
{
    const auto* in = static_cast<const uint8_t*>(source);
    while (count > 0) {
        // WriteFile takes a 32-bit count, so at most 1 GiB goes per call; any short write ends
        // with false.
        const DWORD piece = static_cast<DWORD>(std::min<uint64_t>(count, uint64_t(1) << 30));
        DWORD written = 0;
        if (!WriteFile(file, in, piece, &written, nullptr) || written != piece) {
            return false;
        }
        in += piece;
        count -= piece;
    }
    return true;
}

void PutU16(uint8_t* p, uint32_t v) { Osk::Graphic::WritePixel(p, 2, v); }

void PutU32(uint8_t* p, uint32_t v) { Osk::Graphic::WritePixel(p, 4, v); }

HANDLE OpenForReading(const char* fileName)
{
    return CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                       nullptr);
}

}  // namespace

// Construction and copying

Image::Image() = default;

Image::Image(const char* lpszFileName)
{
    // A null name ends the process instead of loading.
    if (lpszFileName == nullptr) {
        AssertionFailed("lpszFileName");
    }
    Load(lpszFileName);
}

Image::Image(IIOStream& stream) { LoadFromStream(stream); }

Image::Image(uint16_t width, uint16_t height, uint8_t depth, uint32_t auxValue, uint32_t transparentColor)
{
    Create(width, height, depth, auxValue, transparentColor);
}

Image::Image(const Image* pCopyImage)
{
    if (pCopyImage == nullptr) {
        AssertionFailed("pCopyImage");
    }
    CopyFrom(*pCopyImage);
}

Image::Image(const Image& other) { CopyFrom(other); }

Image& Image::operator=(const Image& other)
{
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

Image::Image(const ImageData& data)
{
    const uint8_t depth = DepthOfFormat(data.ImageFormat());
    if (depth == 0) {
        DebugLog("Cannot create image from ImageData Format %d\n", static_cast<int>(data.ImageFormat()));
        return;
    }
    // Sizes below 0 or above 65535 do not fit the image's 16-bit sizes; the image stays empty.
    if (data.Width() < 0 || data.Height() < 0 || data.Width() > 0xFFFF || data.Height() > 0xFFFF) {
        DebugLog("Cannot create image from ImageData of %d x %d pixels\n", data.Width(), data.Height());
        return;
    }
    if (!Create(static_cast<uint16_t>(data.Width()), static_cast<uint16_t>(data.Height()), depth, 0, 0)) {
        return;
    }
    // Row by row, as the buffer's rows may lie further apart than ours.
    const size_t rowBytes = std::min(BytesPerLine(), size_t(std::max(data.BytesPerLine(), 0)));
    // Without source pixels the image keeps the zeroed pixels Create made.
    if (data.Data() == nullptr) {
        return;
    }
    // A 10-pixel 24-bit buffer padded to 32 bytes a row copies 30 bytes per row, skipping the pad.
    for (uint16_t y = 0; y < height_; ++y) {
        std::memcpy(data_ + size_t(y) * BytesPerLine(), data.RowData(y), rowBytes);
    }
}

Image::~Image() { Reset(); }

void Image::CopyFrom(const Image& source)
{
    // Create resets first; this is why operator= skips self-assignment, since copying from itself
    // would free the source's pixels.
    if (!Create(source.width_, source.height_, source.depth_, source.auxValue_, source.transparentColor_)) {
        return;
    }
    if (source.data_ != nullptr) {
        std::memcpy(data_, source.data_, DataSize());
    } else {
        DebugLog("Fehler: Image::Image( const Image& image ): image.GetData()==NULL!");
    }
    if (source.list_ != nullptr && source.listSize_ != 0) {
        // The list is GlobalAlloc memory because ReleaseList frees it with GlobalFree; if this
        // allocation fails the copied pixels stay and the copy has no list.
        list_ = static_cast<uint8_t*>(GlobalAlloc(GPTR, size_t(source.listSize_)));
        if (list_ == nullptr) {
            DebugLog("Fehler: Image.Compress Could'nt allocate memory for List.");
            return;
        }
        std::memcpy(list_, source.list_, size_t(source.listSize_));
        listSize_ = source.listSize_;
    }
}

int Image::Create(uint16_t width, uint16_t height, uint8_t depth, uint32_t auxValue, uint32_t transparentColor)
{
    // Reset runs first, so a failed allocation leaves an empty image instead of the old one.
    Reset();
    // A zero width or height gives no buffer and still succeeds.
    const size_t bytes = BytesPerLine(depth, width) * height;
    uint8_t* pixels = AllocatePixels(bytes);
    if (bytes > 0 && pixels == nullptr) {
        DebugLog("Fehler: Image.Create Could'nt allocate %zu bytes.", bytes);
        return 0;
    }
    width_ = width;
    height_ = height;
    depth_ = depth;
    auxValue_ = auxValue;
    transparentColor_ = transparentColor;
    data_ = pixels;
    return 1;
}

bool Image::ReleaseList()
{
    if (list_ != nullptr) {
        // GlobalFree answers null on success; on any other answer the list stays and false goes
        // back.
        if (GlobalFree(list_) != nullptr) {
            return false;
        }
        list_ = nullptr;
    }
    return true;
}

void Image::Reset()
{
    delete[] data_;
    if (!ReleaseList()) {
        DebugLog("Fehler: Image.Reset Could'nt free the List.");
    }
    // The pointers are cleared even when freeing the list failed, so the image is empty
    // afterwards; the transparent colour is left as it was.
    data_ = nullptr;
    list_ = nullptr;
    listSize_ = 0;
    depth_ = 0;
    width_ = 0;
    height_ = 0;
    auxValue_ = 0;
}

// Sizes and pixels

size_t Image::BytesPerLine(uint8_t depth, uint16_t width)
{
    // 15-bit pixels take two bytes. Below 8 bits a row rounds up to whole bytes: 10 pixels at 1
    // bit give 2 bytes, 3 pixels at 4 bits give 2.
    if (depth == 15) {
        return size_t(width) * 2;
    }
    if (depth < 8) {
        return (size_t(width) * depth + 7) / 8;
    }
    return size_t(width) * depth / 8;
}

uint32_t Image::GetFaktor(uint8_t depth)
{
    // Bytes per pixel from 8 bits up; any other depth gives 0 (logged), which GetSection takes as
    // nothing to copy.
    switch (depth) {
    case 8: return 1;
    case 15:
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: DebugLog("Fehler: Image.GetFaktor Unsupported Format %u.", unsigned(depth)); return 0;
    }
}

uint32_t Image::GetPixel(uint32_t x, uint32_t y) const
{
    // Outside the image the answer is 0, the same as a pixel of value 0.
    if (x >= width_ || y >= height_) {
        return 0;
    }
    if (depth_ != 8 && depth_ != 15 && depth_ != 16 && depth_ != 24 && depth_ != 32) {
        DebugLog("Fehler: Image.GetPixel Unsupported Format %lu.", static_cast<unsigned long>(depth_));
        return 0;
    }
    // Rows have no padding and (depth + 7) / 8 is 2 at 15 bits, so the offset is (y x width + x) x
    // bytes: pixel (3, 2) of a 10-wide 24-bit image starts at byte 69.
    const uint32_t bytes = (depth_ + 7) / 8;
    return Osk::Graphic::ReadPixel(data_ + (size_t(y) * width_ + x) * bytes, bytes);
}

void Image::SetPixel(uint32_t x, uint32_t y, uint32_t value)
{
    if (x >= width_ || y >= height_) {
        return;
    }
    if (depth_ != 8 && depth_ != 15 && depth_ != 16 && depth_ != 24 && depth_ != 32) {
        DebugLog("Fehler: Image.GetPixel Unsupported Format %lu.", static_cast<unsigned long>(depth_));
        return;
    }
    // Out-of-range coordinates and unsupported depths change nothing.
    const uint32_t bytes = (depth_ + 7) / 8;
    Osk::Graphic::WritePixel(data_ + (size_t(y) * width_ + x) * bytes, bytes, value);
}

// Transparent colour

void Image::SetTransparentColor(uint32_t rgb)
{
    switch (depth_) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 24:
    case 32: transparentColor_ = rgb; break;
    // 0xFF8040 becomes 0x7E08 at 15 bits. An image of any other depth, such as an empty one at
    // depth 0, keeps its old value.
    case 15: transparentColor_ = ((rgb & 0xF80000) >> 9) | ((rgb & 0xF800) >> 6) | ((rgb >> 3) & 0x1F); break;
    case 16: transparentColor_ = ((rgb & 0xF80000) >> 8) | ((rgb & 0xFC00) >> 5) | ((rgb >> 3) & 0x1F); break;
    default: break;
    }
}

uint32_t Image::TransparentColorRGB(const Palette* palette) const
{
    const uint32_t t = transparentColor_;
    switch (depth_) {
    case 1:
    case 2:
    case 4:
    case 8:
        // Without a palette the stored palette index comes back unchanged.
        if (palette == nullptr) {
            return t;
        }
        return uint32_t(palette->Red(t)) << 16 | uint32_t(palette->Green(t)) << 8 | palette->Blue(t);
    // Each 5-bit channel is scaled so 31 gives 255; green at 16 bits scales from 63.
    case 15: return ((t >> 10) & 0x1F) * 255 / 31 << 16 | ((t >> 5) & 0x1F) * 255 / 31 << 8 | (t & 0x1F) * 255 / 31;
    case 16: return ((t >> 11) & 0x1F) * 255 / 31 << 16 | ((t >> 5) & 0x3F) * 255 / 63 << 8 | (t & 0x1F) * 255 / 31;
    default: return t;
    }
}

// Depth conversion

int Image::Convert(uint8_t target, const Palette* palette)
{
    // The same depth counts as no conversion and answers 0 without a log line.
    if (target == depth_) {
        return 0;
    }
    const bool known = depth_ == 8 || depth_ == 15 || depth_ == 16 || depth_ == 24 || depth_ == 32;
    if (!known || (depth_ == 15 && target != 8 && target != 16 && target != 24 && target != 32)) {
        DebugLog("Fehler: Image.Convert Unsupported Format %lu.", static_cast<unsigned long>(depth_));
        return 0;
    }
    // An 8-bit image holds palette indices, which cannot be turned into colours without a palette.
    if (depth_ == 8 && palette == nullptr) {
        DebugLog("Fehler: Image.Convert No Palette (%d to %d).", depth_, target);
        return 0;
    }
    // Pairs outside HasConversion are logged and refused before anything is allocated.
    if (!HasConversion(depth_, target)) {
        DebugLog("Fehler: Image.Convert Baustelle (%d to %d).", depth_, target);
        return 0;
    }
    const size_t bytes = BytesPerLine(target, width_) * height_;
    uint8_t* converted = AllocatePixels(bytes);
    if (bytes > 0 && converted == nullptr) {
        DebugLog("Fehler: Image.Convert Could'nt allocate %zu bytes.", bytes);
        return 0;
    }
    // 32-bit pixels are read as their first three bytes; the fourth byte of a
    // 32-bit target is 0.
    const uint32_t sourceBytes = (depth_ + 7) / 8;
    const uint32_t targetBytes = (target + 7) / 8;
    const size_t pixels = size_t(width_) * height_;
    for (size_t i = 0; i < pixels; ++i) {
        const uint32_t v = Osk::Graphic::ReadPixel(data_ + i * sourceBytes, std::min(sourceBytes, 3u));
        Osk::Graphic::WritePixel(converted + i * targetBytes, targetBytes, ConvertValue(depth_, target, v, palette));
    }
    // The transparent colour moves with the pixels; between 24 and 32 bits
    // both forms are 0x00RRGGBB already.
    if (depth_ < 24 || target < 24) {
        transparentColor_ = ConvertValue(depth_, target, transparentColor_, palette);
    }
    // The old pixels are freed only here, so each refusal above leaves the image as it was.
    delete[] data_;
    data_ = converted;
    depth_ = target;
    return 1;
}

// Pixel buffers and sections

ImageData* Image::ToImageData() const
{
    // A depth with no buffer format gives null.
    const ImageFormat format = FormatFromDepth(depth_);
    if (format == NoImageFormat) {
        return nullptr;
    }
    auto* result = new (std::nothrow) ImageData;
    if (result == nullptr || !result->CreateData(width_, height_, format, 0)) {
        delete result;
        return nullptr;
    }
    // Copied row by row because the buffer's rows may be longer than ours; only our row length is
    // copied.
    const size_t rowBytes = std::min(BytesPerLine(), size_t(result->BytesPerLine()));
    for (uint16_t y = 0; y < height_; ++y) {
        std::memcpy(result->RowData(y), data_ + size_t(y) * BytesPerLine(), rowBytes);
    }
    return result;
}

Image* Image::GetSection(uint16_t x, uint16_t y, uint32_t w, uint32_t h) const
{
    // The corner must lie inside the image, but the size may reach past its edges.
    if (data_ == nullptr || x >= width_ || y >= height_ || w > 0xFFFF || h > 0xFFFF) {
        return nullptr;
    }
    auto* section = new (std::nothrow) Image;
    if (section == nullptr || !section->Create(uint16_t(w), uint16_t(h), depth_, 0, 0)) {
        delete section;
        return nullptr;
    }
    // Only the overlap is copied; the rest of the section keeps the zeroed pixels Create made. A 4
    // x 4 section at (8, 8) of a 10 x 10 image gets 2 rows of 2 pixels.
    const uint32_t lastRow = std::min<uint32_t>(y + h, height_);
    const uint32_t lastColumn = std::min<uint32_t>(x + w, width_);
    const uint32_t columns = lastColumn - x;
    for (uint32_t row = y; row < lastRow; ++row) {
        const uint8_t* from = data_ + row * BytesPerLine();
        uint8_t* to = section->data_ + (row - y) * section->BytesPerLine();
        // Below 8 bits the section's first pixel may start mid-byte, so pixels are moved one at a
        // time.
        if (depth_ < 8) {
            for (uint32_t i = 0; i < columns; ++i) {
                SetPackedPixel(to, i, depth_, PackedPixel(from, x + i, depth_));
            }
        } else if (const uint32_t bytes = GetFaktor(depth_); bytes > 0) {
            std::memcpy(to, from + size_t(x) * bytes, size_t(columns) * bytes);
        }
    }
    return section;
}

// Compress list

uint32_t Image::WriteRun(uint8_t* out, uint32_t length, bool transparent, bool write) const
{
    // A run byte holds the run length in its low seven bits and sets bit 7 for a transparent run.
    const uint8_t base = transparent ? 0x80 : 0x00;
    // A run over the whole row is a single byte of length 0.
    if (length == width_) {
        if (write) {
            out[0] = base;
        }
        return 1;
    }
    uint32_t emitted = 0;
    // Longer runs are cut into pieces of 127: 300 pixels in a wider row give 127, 127 and 46,
    // three bytes.
    while (length >= 128) {
        if (write) {
            out[emitted] = base + 127;
        }
        ++emitted;
        length -= 127;
    }
    if (write) {
        out[emitted] = static_cast<uint8_t>(base + length);
    }
    // The bytes the run takes, written or not, so BuildList can measure without a buffer.
    return emitted + 1;
}

int64_t Image::BuildList(uint8_t* out) const
{
    // Called once with null to measure and once with the buffer to fill; both passes walk the
    // pixels the same way, so the sizes agree.
    const bool write = out != nullptr;
    // GetPixel gives only three bytes at 24 bits, so the key is masked to match.
    const uint32_t key = depth_ == 24 ? transparentColor_ & 0xFFFFFF : transparentColor_;
    int64_t total = 0;
    for (uint32_t y = 0; y < height_; ++y) {
        const int64_t countAt = total;
        // Each row starts with two bytes for the number of run bytes that follow, filled in once
        // the row is walked.
        total += 2;
        uint32_t rowBytes = 0;
        uint32_t start = 0;
        bool transparent = width_ > 0 && GetPixel(0, y) == key;
        for (uint32_t x = 1; x <= width_; ++x) {
            // x equal to the width closes the last run. A row T T O O O, T being the transparent
            // colour, gives bytes 0x82 and 0x03 and a count of 2; a width of 0 gives a count of 0.
            const bool next = x < width_ && GetPixel(x, y) == key;
            if (x == width_ || next != transparent) {
                const uint32_t n = WriteRun(write ? out + total : nullptr, x - start, transparent, write);
                total += n;
                rowBytes += n;
                start = x;
                transparent = next;
            }
        }
        if (write) {
            PutU16(out + countAt, rowBytes);
        }
    }
    return total;
}

int Image::Compress(bool write)
{
    // The old list goes first, and a failed free stops before a new one is made.
    if (write) {
        if (!ReleaseList()) {
            DebugLog("Fehler: Image.Compress Could'nt free the old List.");
            return 0;
        }
        listSize_ = 0;
    }
    // Measuring alone leaves the list untouched and returns its size.
    const int64_t size = BuildList(nullptr);
    // listSize_ is a signed 32-bit value, so a larger list is refused.
    if (size > INT32_MAX) {
        DebugLog("Fehler: Image.Compress Could'nt allocate memory for List.");
        return 0;
    }
    if (!write) {
        return static_cast<int>(size);
    }
    auto* block = static_cast<uint8_t*>(GlobalAlloc(GPTR, size_t(size)));
    if (block == nullptr) {
        DebugLog("Fehler: Image.Compress Could'nt allocate memory for List.");
        return 0;
    }
    BuildList(block);
    list_ = block;
    listSize_ = static_cast<int32_t>(size);
    return listSize_;
}

bool Image::CompressListFits() const
{
    // An image without a list passes.
    if (list_ == nullptr) {
        return true;
    }
    const size_t size = size_t(std::max(listSize_, 0));
    size_t pos = 0;
    for (uint32_t y = 0; y < height_; ++y) {
        // Each row needs its two count bytes and then count run bytes inside the list; size - pos
        // cannot wrap because pos never passes size.
        if (size - pos < 2) {
            return false;
        }
        const uint32_t count = list_[pos] | list_[pos + 1] << 8;
        pos += 2;
        if (size - pos < count) {
            return false;
        }
        // One run of length 0 is the whole row; otherwise the lengths add up
        // to the width.
        if (!(count == 1 && (list_[pos] & 0x7F) == 0)) {
            uint32_t covered = 0;
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t length = list_[pos + i] & 0x7F;
                if (length == 0) {
                    return false;
                }
                covered += length;
            }
            if (covered != width_) {
                return false;
            }
        }
        pos += count;
    }
    // Bytes left after the last row also make the list unfit.
    return pos == size;
}

// Files

int Image::SaveAt(HANDLE file) const
{
    if (!IsValidHandle(file)) {
        DebugLog("Fehler: Image.SaveAt Could'nt save Image.");
        return 0;
    }
    // u16 width, u16 height and u32 transparent colour, then the pixels; the compress list is not
    // part of a body.
    uint8_t head[8];
    PutU16(head, width_);
    PutU16(head + 2, height_);
    PutU32(head + 4, transparentColor_);
    if (!WriteAll(file, head, sizeof head) || !WriteAll(file, data_, DataSize())) {
        DebugLog("Fehler: Image.SaveAt Could'nt save Image.");
        return 0;
    }
    return 1;
}

int Image::Save(const char* fileName, bool withList, const Palette* palette) const
{
    // Kind 1 is pixels alone, 5 adds the list, 6 the palette, 7 both.
    uint8_t kind = 1;
    if (withList) {
        kind = palette != nullptr ? 7 : 5;
    } else if (palette != nullptr) {
        kind = 6;
    }
    HANDLE file = CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Image.Save Could'nt save %s.", fileName);
        return 0;
    }
    // Kind and depth, then four bytes that the loader reads as one u32 and ignores.
    const uint8_t head[6] = {kind, depth_, 1, 0, 0, 0};
    bool written = WriteAll(file, head, sizeof head) && SaveAt(file) == 1;
    if (written && (kind == 5 || kind == 7)) {
        // Without a list, size 0 is written, which ReadImageFile reads back as no list.
        const uint32_t size = list_ != nullptr ? uint32_t(listSize_) : 0;
        uint8_t sizeBytes[4];
        PutU32(sizeBytes, size);
        written = WriteAll(file, sizeBytes, 4) && WriteAll(file, list_, size);
    }
    if (written && (kind == 6 || kind == 7)) {
        // A zero byte, then red, green and blue of 256 palette entries, 769 bytes in all;
        // ReadImageFile stops after the list and reads none of them.
        uint8_t entries[1 + 256 * 3] = {0};
        for (uint32_t i = 0; i < 256; ++i) {
            entries[1 + 3 * i] = palette->Red(i);
            entries[2 + 3 * i] = palette->Green(i);
            entries[3 + 3 * i] = palette->Blue(i);
        }
        written = WriteAll(file, entries, sizeof entries);
    }
    // Closed on every path; after a failed write the partial file stays.
    CloseHandle(file);
    if (!written) {
        DebugLog("Fehler: Image.Save Could'nt write %s.", fileName);
        return 0;
    }
    return 1;
}

int Image::ReadBody(ImageFileReader& in, uint8_t depth, bool withTransparent, const char* function)
{
    // Every failure below leaves an empty image because of this Reset.
    Reset();
    if (!IsImageDepth(depth)) {
        DebugLog("Fehler: %s Unsupported Format %u.", function, unsigned(depth));
        return 0;
    }
    const uint16_t width = in.U16();
    const uint16_t height = in.U16();
    const uint32_t transparent = withTransparent ? in.U32() : 0;
    // Checked before Create allocates: 640 x 480 at 24 bits needs 921600 bytes left.
    if (in.Failed() || BytesPerLine(depth, width) * height > in.BytesLeft()) {
        DebugLog("Fehler: %s Image data too short.", function);
        return 0;
    }
    if (!Create(width, height, depth, 0, transparent)) {
        return 0;
    }
    if (!in.Read(data_, DataSize())) {
        DebugLog("Fehler: %s Image data too short.", function);
        Reset();
        return 0;
    }
    return 1;
}

int Image::ReadImageFile(ImageFileReader& in)
{
    Reset();
    const uint8_t kind = in.U8();
    const uint8_t depth = in.U8();
    // Four header bytes, read and not used.
    in.U32();
    if (in.Failed()) {
        DebugLog("Fehler: Image.Load Image data too short.");
        return 0;
    }
    if (!ReadBody(in, depth, true, "Image.LoadAt")) {
        return 0;
    }
    // Only kinds 5 and 7 carry a list; any other kind ends after the body, whatever follows it.
    if (kind != 5 && kind != 7) {
        return 1;
    }
    const uint32_t size = in.U32();
    // Refused when the announced size passes the bytes left or cannot be held in the signed
    // listSize_.
    if (in.Failed() || size > in.BytesLeft() || size > uint32_t(INT32_MAX)) {
        DebugLog("Fehler: Image.Load Compress list too short.");
        Reset();
        return 0;
    }
    // A list size of 0 is what an image without a list was saved with.
    if (size == 0) {
        return 1;
    }
    list_ = static_cast<uint8_t*>(GlobalAlloc(GPTR, size));
    if (list_ == nullptr) {
        DebugLog("Fehler: Image.Load Could'nt allocate memory for List.");
        Reset();
        return 0;
    }
    listSize_ = static_cast<int32_t>(size);
    if (!in.Read(list_, size)) {
        DebugLog("Fehler: Image.Load Compress list too short.");
        Reset();
        return 0;
    }
    // The runs must describe exactly this image's rows and width, or the image is emptied.
    if (!CompressListFits()) {
        DebugLog("Fehler: Image.Load Compress list does not fit the image.");
        Reset();
        return 0;
    }
    return 1;
}

int Image::Load(const char* fileName)
{
    HANDLE file = OpenForReading(fileName);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Image.Load Could'nt load %s.", fileName);
        // A file that does not open still empties the image.
        Reset();
        return 0;
    }
    ImageFileReader in(file);
    const int result = ReadImageFile(in);
    CloseHandle(file);
    return result;
}

int Image::LoadFromHandle(HANDLE file)
{
    if (!IsValidHandle(file)) {
        Reset();
        return 0;
    }
    // The handle stays open for its owner, and reading starts at its current position.
    ImageFileReader in(file);
    return ReadImageFile(in);
}

bool Image::LoadFromStream(IIOStream& stream)
{
    if (!stream.IsOpen()) {
        Reset();
        return false;
    }
    ImageFileReader in(stream);
    const int result = ReadImageFile(in);
    // The stream is closed whatever the result.
    stream.Close();
    return result == 1;
}

int Image::LoadAt(HANDLE file, uint8_t depth)
{
    if (!IsValidHandle(file)) {
        DebugLog("Fehler: Image.LoadAt Could'nt load Image.");
        Reset();
        return 0;
    }
    ImageFileReader in(file);
    return LoadAt(in, depth);
}

// A body with its transparent colour, read from the reader's current position as in animation
// frames.
int Image::LoadAt(ImageFileReader& in, uint8_t depth) { return ReadBody(in, depth, true, "Image.LoadAt"); }

int Image::LoadBTN(const char* fileName, uint8_t depth)
{
    HANDLE file = OpenForReading(fileName);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Image.LoadBTN Could'nt load %s.", fileName);
        Reset();
        return 0;
    }
    const int result = LoadBTNAt(file, depth);
    CloseHandle(file);
    return result;
}

int Image::LoadBTNAt(HANDLE file, uint8_t depth)
{
    if (!IsValidHandle(file)) {
        DebugLog("Fehler: Image.LoadBTNAt No Filehandle.");
        Reset();
        return 0;
    }
    ImageFileReader in(file);
    return LoadBTNAt(in, depth);
}

int Image::LoadBTNAt(ImageFileReader& in, uint8_t depth)
{
    // BTN bodies carry no transparent colour, so their head is 4 bytes; depth 16 is read as 15.
    return ReadBody(in, depth == 16 ? 15 : depth, false, "Image.LoadBTNAt");
}

int Image::LoadTGA(const char* fileName)
{
    Reset();
    HANDLE file = OpenForReading(fileName);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Image.LoadTGA Could'nt load %s.", fileName);
        return 0;
    }
    ImageFileReader in(file);
    uint8_t header[18];
    int result = 0;
    if (!in.Read(header, sizeof header)) {
        DebugLog("Fehler: Image.LoadTGA Image data too short.");
    } else if (header[2] < 1 || header[2] > 3) {
        // Only uncompressed colour-mapped, true-colour and grey files.
        DebugLog("Fehler: Image.LoadTGA Unsupported TGA type %u.", unsigned(header[2]));
    } else {
        // TGA header: byte 0 is the ID length, 1 the colour-map type, 2 the image type, 5-6 the
        // map entry count, 7 the entry size, 12-15 width and height, 16 the bits per pixel.
        const uint16_t width = static_cast<uint16_t>(header[12] | header[13] << 8);
        const uint16_t height = static_cast<uint16_t>(header[14] | header[15] << 8);
        // TGA's 16-bit pixels are 5-5-5 (the top bit is an attribute bit).
        const uint8_t depth = header[16] == 16 ? 15 : header[16];
        const uint32_t mapEntries = header[5] | header[6] << 8;
        const uint32_t entryBits = header[7] == 15 ? 16 : header[7];
        // The colour map is skipped, not used: 256 entries of 24 bits are 768 bytes. 15-bit
        // entries count as 16 bits.
        const uint64_t mapBytes = header[1] != 0 ? uint64_t(mapEntries) * entryBits / 8 : 0;
        if (depth != 8 && depth != 15 && depth != 24 && depth != 32) {
            DebugLog("Fehler: Image.LoadTGA Unsupported Format %u.", unsigned(header[16]));
        } else if (!in.Skip(header[0]) || !in.Skip(mapBytes) || BytesPerLine(depth, width) * height > in.BytesLeft()) {
            DebugLog("Fehler: Image.LoadTGA Image data too short.");
        } else if (Create(width, height, depth, 0, 0)) {
            // The file's first row is the image's last.
            result = 1;
            // row counts down from height - 1 to 0; any short read empties the image and ends the
            // loop.
            for (uint32_t row = height; row-- > 0 && result == 1;) {
                if (!in.Read(data_ + row * BytesPerLine(), BytesPerLine())) {
                    DebugLog("Fehler: Image.LoadTGA Image data too short.");
                    Reset();
                    result = 0;
                }
            }
        }
    }
    CloseHandle(file);
    return result;
}
