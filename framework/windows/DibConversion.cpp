/*
 * Converts between packed DIBs in global memory blocks and ImageData buffers, in both directions.
 * Reading locks the block through LockedBlock and turns the header into info form through
 * ReadHeader. It then checks every offset and count against the block's size, copies rows top-down
 * (turning 5-6-5 pixels into 5-5-5) and copies the colour table. Writing zero-fills a new block
 * and writes a 40-byte header, the masks for R5G6B5, the table and the rows bottom-up, then hands
 * the unlocked block to the caller.
 */
#include "framework/windows/DibConversion.h"

#include "Common/Grafik/formats/FormatBMP.h"
#include "Common/services/DebugLog.h"

#include <cstring>

using Osk::Graphic::ImageData;

namespace {

constexpr DWORD kCoreHeaderSize = sizeof(BITMAPCOREHEADER);
constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
static_assert(kCoreHeaderSize == 12 && kInfoHeaderSize == 40);

// Bytes of one row padded to whole 32-bit words; for example 24 bits and width 3 give (72 + 31) /
// 32 * 4 = 12.
int64_t LineBytes(int64_t bits, int64_t width) { return (bits * width + 31) / 32 * 4; }

uint16_t Read16(const BYTE* p) { return uint16_t(p[0] | (p[1] << 8)); }

// 5-6-5 to 5-5-5: the lowest green bit goes.
uint16_t To555(uint16_t pixel) { return uint16_t(((pixel >> 1) & 0x7FE0) | (pixel & 0x001F)); }

// The block locked for as long as the object lives.
class LockedBlock {
public:
    // The size is read even if the lock fails; Size() then reports 0, so every bound check fails
    // and no byte is read.
    explicit LockedBlock(HGLOBAL block)
        : block_(block), bytes_(static_cast<const BYTE*>(GlobalLock(block))), size_(GlobalSize(block))
    {}
    ~LockedBlock()
    {
        if (bytes_ != nullptr) {
            GlobalUnlock(block_);
        }
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    const BYTE* Bytes() const { return bytes_; }
    uint64_t Size() const { return bytes_ != nullptr ? size_ : 0; }

private:
    HGLOBAL block_;
    const BYTE* bytes_;
    SIZE_T size_;
};

// The header in BITMAPINFOHEADER form; a core header keeps its size of 12.
bool ReadHeader(const LockedBlock& block, BITMAPINFOHEADER& header)
{
    if (block.Size() < 4) {
        return false;
    }
    DWORD size;
    std::memcpy(&size, block.Bytes(), 4);
    // A core header has no compression or colour count, so those fields stay zero, which reads as
    // BI_RGB with no biClrUsed.
    if (size == kCoreHeaderSize && block.Size() >= kCoreHeaderSize) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, block.Bytes(), sizeof core);
        header = BITMAPINFOHEADER{};
        header.biSize = kCoreHeaderSize;
        header.biWidth = core.bcWidth;
        header.biHeight = core.bcHeight;
        header.biPlanes = core.bcPlanes;
        header.biBitCount = core.bcBitCount;
        return true;
    }
    // Any size from 40 up is accepted and read through its first 40 bytes, but the whole declared
    // header must lie inside the block.
    if (size < kInfoHeaderSize || size > block.Size()) {
        return false;
    }
    std::memcpy(&header, block.Bytes(), sizeof header);
    return true;
}

}  // namespace

int DibColorCount(const BITMAPINFOHEADER& header)
{
    // biClrUsed counts only for a header of exactly 40 bytes; longer and core headers get the full
    // table of their bit count.
    if (header.biSize == kInfoHeaderSize && header.biClrUsed != 0) {
        return static_cast<int>(header.biClrUsed);
    }
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int DibPaletteSize(const BITMAPINFOHEADER& header)
{
    // For example 8 bits give 256 * 3 = 768 bytes after a core header and 1024 after an info
    // header.
    return DibColorCount(header) * (header.biSize == kCoreHeaderSize ? 3 : 4);
}

ImageData ImageFromHDIB(HGLOBAL dib)
{
    if (dib == nullptr) {
        return ImageData();
    }
    const LockedBlock block(dib);
    BITMAPINFOHEADER header;
    if (!ReadHeader(block, header)) {
        return ImageData();
    }
    const int bits = header.biBitCount;
    const ImageFormat format = CFormatBMP::FormatOfBitCount(bits);
    if (format == NoImageFormat) {
        DebugLog("HDIB unsupported %d", bits);
        return ImageData();
    }
    const bool bitfields = header.biCompression == BI_BITFIELDS;
    // Only uncompressed data, or bit fields at 16 or 32 bits, is read.
    if ((header.biCompression != BI_RGB && !bitfields) || (bitfields && bits != 16 && bits != 32)) {
        return ImageData();
    }
    // Every count the header gives is measured against the block before any
    // of it is read or allocated.
    const int64_t width = header.biWidth;
    // A negative height marks a top-down DIB; negating in 64 bits cannot overflow.
    const int64_t height = header.biHeight < 0 ? -int64_t(header.biHeight) : int64_t(header.biHeight);
    // Through uint32_t: a count above INT_MAX comes back whole, not negative.
    const uint64_t colorCount = uint32_t(DibColorCount(header));
    const uint64_t entryBytes = header.biSize == kCoreHeaderSize ? 3 : 4;
    // The masks follow a BITMAPINFOHEADER; the later headers hold them at the
    // same place, inside themselves.
    const uint64_t masksOffset = kInfoHeaderSize;
    // With BI_BITFIELDS and a 40-byte header, 12 bytes of masks precede the table; an 8-bit BI_RGB
    // header puts the bits at 40 + 256 * 4 = 1064.
    const uint64_t paletteOffset = header.biSize + (bitfields && header.biSize == kInfoHeaderSize ? 12 : 0);
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        return ImageData();
    }
    // The first test keeps colorCount * entryBytes from overflowing before the sum is compared.
    if (colorCount > block.Size() / entryBytes || paletteOffset + colorCount * entryBytes > block.Size()) {
        return ImageData();
    }
    const uint64_t bitsOffset = paletteOffset + colorCount * entryBytes;
    const int64_t lineBytes = LineBytes(bits, width);
    const uint64_t available = block.Size() - bitsOffset;
    // Dividing instead of multiplying height by lineBytes keeps the product from overflowing.
    if (uint64_t(lineBytes) > available || uint64_t(height) > available / uint64_t(lineBytes)) {
        return ImageData();
    }

    ImageData image;
    if (!image.CreateData(int(width), int(height), format)) {
        return ImageData();
    }
    const BYTE* data = block.Bytes();
    bool from565 = false;
    if (bitfields && bits == 16) {
        DWORD redMask;
        std::memcpy(&redMask, data + masksOffset, 4);
        // Only a red mask of 0xF800 counts as 5-6-5; other 16-bit data is copied unchanged, e.g.
        // green 0x07E0 becomes 0x03E0.
        from565 = redMask == 0xF800;
    }
    const bool bottomUp = header.biHeight > 0;
    const int rowBytes = image.BytesPerLine();
    for (int64_t y = 0; y < height; ++y) {
        // A bottom-up DIB stores the last row first, so target row y reads source row height - 1 -
        // y.
        const BYTE* source = data + bitsOffset + uint64_t(bottomUp ? height - 1 - y : y) * uint64_t(lineBytes);
        uint8_t* target = image.RowData(int(y));
        if (from565) {
            for (int64_t x = 0; x < width; ++x) {
                const uint16_t pixel = To555(Read16(source + 2 * x));
                target[2 * x] = uint8_t(pixel);
                target[2 * x + 1] = uint8_t(pixel >> 8);
            }
        } else {
            std::memcpy(target, source, size_t(rowBytes));
        }
    }
    if (image.HasPalette()) {
        // Copies the smaller of the two tables; DIB entries are stored blue, green, red.
        const uint64_t copied = colorCount < image.Palette().Entries() ? colorCount : image.Palette().Entries();
        for (uint64_t i = 0; i < copied; ++i) {
            const BYTE* entry = data + paletteOffset + i * entryBytes;
            image.Palette().SetColor(uint32_t(i), entry[2], entry[1], entry[0]);
        }
    }
    return image;
}

HGLOBAL CreateHDIBFromImage(const ImageData& image)
{
    const int depth = image.Depth();
    if (image.Data() == nullptr || image.Width() <= 0 || image.Height() <= 0) {
        return nullptr;
    }
    if (depth == 2) {
        // No DIB has two bits a pixel.
        DebugLog("CreateHDIBFromImage unsupported depth %d\n", depth);
        return nullptr;
    }
    if (depth != 1 && depth != 4 && depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) {
        return nullptr;
    }
    // Depth 15 is stored in 16-bit pixels.
    const int bits = depth == 15 ? 16 : depth;
    // Only R5G6B5 gets BI_BITFIELDS and masks; depth 15 is written as plain BI_RGB 16-bit pixels.
    const bool masks = image.ImageFormat() == R5G6B5;
    const int colors = depth <= 8 ? (1 << depth) : 0;
    const int64_t lineBytes = LineBytes(bits, image.Width());
    const int64_t pixelBytes = lineBytes * image.Height();
    // biSizeImage is a DWORD, so larger pixel data is refused.
    if (pixelBytes > 0xFFFFFFFFll) {
        return nullptr;
    }
    const SIZE_T headerBytes = kInfoHeaderSize + (masks ? 12 : 0) + SIZE_T(colors) * 4;

    // Both allocations zero-fill, so missing table entries, reserved bytes and row padding stay
    // zero.
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headerBytes);
    if (dib == nullptr) {
        return nullptr;
    }
    // On failure the first block is still valid and must be freed here.
    HGLOBAL grown = GlobalReAlloc(dib, headerBytes + SIZE_T(pixelBytes), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (grown == nullptr) {
        GlobalFree(dib);
        return nullptr;
    }
    dib = grown;
    BYTE* data = static_cast<BYTE*>(GlobalLock(dib));
    if (data == nullptr) {
        GlobalFree(dib);
        return nullptr;
    }
    BITMAPINFOHEADER header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = image.Width();
    header.biHeight = image.Height();
    header.biPlanes = 1;
    header.biBitCount = WORD(bits);
    header.biCompression = masks ? BI_BITFIELDS : BI_RGB;
    header.biSizeImage = DWORD(pixelBytes);
    std::memcpy(data, &header, sizeof header);
    if (masks) {
        const DWORD bitfields[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(data + kInfoHeaderSize, bitfields, sizeof bitfields);
    }
    BYTE* table = data + kInfoHeaderSize + (masks ? 12 : 0);
    const uint32_t entries = image.Palette().Entries();
    for (int i = 0; i < colors && uint32_t(i) < entries; ++i) {
        table[4 * i] = image.Palette().Blue(uint32_t(i));
        table[4 * i + 1] = image.Palette().Green(uint32_t(i));
        table[4 * i + 2] = image.Palette().Red(uint32_t(i));
    }
    BYTE* pixels = data + headerBytes;
    // The shorter of the image's line and the padded DIB row is copied, so neither is overrun.
    const int64_t rowBytes = image.BytesPerLine() < lineBytes ? image.BytesPerLine() : lineBytes;
    for (int y = 0; y < image.Height(); ++y) {
        // A positive biHeight means bottom-up, so image row y lands at DIB row height - 1 - y.
        std::memcpy(pixels + int64_t(image.Height() - 1 - y) * lineBytes, image.RowData(y), size_t(rowBytes));
    }
    GlobalUnlock(dib);
    return dib;
}
