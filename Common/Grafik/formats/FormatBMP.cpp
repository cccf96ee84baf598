#include "Common/Grafik/formats/FormatBMP.h"

#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/image/ImageSet.h"

#include "Common/services/DebugLog.h"
#include "Common/io/FileStream.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

using Osk::Graphic::ImageData;

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMaskBytes = 12;
constexpr uint32_t kCompressionRLE8 = 1;
constexpr uint32_t kCompressionRLE4 = 2;
constexpr uint32_t kCompressionMasks = 3;
// The most pixels one byte of RLE data can stand for: a two-byte run of 255.
constexpr int64_t kRLEPixelsPerByte = 128;

struct InfoHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
};

InfoHeader ReadInfoHeader(IIOStream& file)
{
    InfoHeader header;
    header.size = file.ReadU32();
    header.width = file.ReadI32();
    header.height = file.ReadI32();
    file.ReadU16();  // planes
    header.bitCount = file.ReadU16();
    header.compression = file.ReadU32();
    file.ReadU32();  // image size
    file.ReadU32();  // horizontal resolution
    file.ReadU32();  // vertical resolution
    header.colorsUsed = file.ReadU32();
    file.ReadU32();  // important colours
    return header;
}

void SkipBytes(IIOStream& file, int64_t count)
{
    if (count > 0) {
        file.SetPosition(count, 1);
    }
}

// Walks the file rows of a bitmap, bottom-up or top-down, to image rows.
class RowOrder {
public:
    RowOrder(int height, bool bottomUp) : height_(height), bottomUp_(bottomUp) {}
    int ImageRow(int fileRow) const { return bottomUp_ ? height_ - 1 - fileRow : fileRow; }

private:
    int height_;
    bool bottomUp_;
};

void ReadUncompressedRows(IIOStream& file, ImageData& image, const RowOrder& order)
{
    const uint32_t rowBytes = uint32_t(image.BytesPerLine());
    const int64_t pad = (4 - rowBytes % 4) % 4;
    for (int fileRow = 0; fileRow < image.Height(); ++fileRow) {
        file.ReadBlock(image.RowData(order.ImageRow(fileRow)), rowBytes);
        SkipBytes(file, pad);
    }
}

void PutIndex8(ImageData& image, int x, int row, uint8_t index) { image.RowData(row)[x] = index; }

void PutIndex4(ImageData& image, int x, int row, uint8_t index)
{
    uint8_t& byte = image.RowData(row)[x / 2];
    byte = (x % 2 == 0) ? uint8_t((byte & 0x0F) | index << 4) : uint8_t((byte & 0xF0) | index);
}

// Decodes RLE8 (fourBit false) or RLE4 data. Pixels that runs or deltas put
// outside the image are dropped; the stream ends at its end-of-bitmap code or
// at the end of the data. True when the stream was well formed.
bool DecodeRLE(IIOStream& file, ImageData& image, const RowOrder& order, bool fourBit)
{
    const int width = image.Width();
    const int height = image.Height();
    int64_t x = 0;
    int64_t fileRow = 0;
    bool inside = true;
    auto put = [&](uint8_t index) {
        if (x < width && fileRow < height) {
            const int row = order.ImageRow(int(fileRow));
            fourBit ? PutIndex4(image, int(x), row, index) : PutIndex8(image, int(x), row, index);
        } else {
            inside = false;
        }
        ++x;
    };
    for (;;) {
        const uint8_t count = file.ReadU8();
        const uint8_t value = file.ReadU8();
        if (file.IsFailed()) {
            return false;
        }
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                put(fourBit ? uint8_t(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
        } else if (value == 0) {
            x = 0;
            ++fileRow;
        } else if (value == 1) {
            return inside;
        } else if (value == 2) {
            x += file.ReadU8();
            fileRow += file.ReadU8();
        } else {
            // Absolute run of `value` indices, padded to an even byte count.
            uint32_t bytes = 0;
            uint8_t packed = 0;
            for (int i = 0; i < value; ++i) {
                if (!fourBit || i % 2 == 0) {
                    packed = file.ReadU8();
                    ++bytes;
                }
                put(fourBit ? uint8_t(i % 2 == 0 ? packed >> 4 : packed & 0x0F) : packed);
            }
            if (bytes % 2 == 1) {
                file.ReadU8();
            }
        }
    }
}

// Reads the colour table of a palette bitmap into `palette`. False
// for a count beyond what the depth can index or the file can hold.
bool ReadColorTable(IIOStream& file, ::Palette& palette, uint32_t colorsUsed, int bitCount, const char* fileName)
{
    const uint32_t maximum = 1u << bitCount;
    const uint32_t count = colorsUsed == 0 ? maximum : colorsUsed;
    if (count > maximum) {
        DebugLog("CFormatBMP::Load %s: %u colours for %d bits per pixel refused", fileName, colorsUsed, bitCount);
        return false;
    }
    if (uint64_t(count) * 4 > file.BytesLeft()) {
        DebugLog("CFormatBMP::Load %s: the file ends inside its colour table", fileName);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t blue = file.ReadU8();
        const uint8_t green = file.ReadU8();
        const uint8_t red = file.ReadU8();
        file.ReadU8();
        palette.SetColor(i, red, green, blue);
    }
    return true;
}

// Whether the data that remains can hold the pixels that the header declares.
bool PixelsFit(const IIOStream& file, uint32_t format, int width, int height, bool rle)
{
    const uint64_t left = file.BytesLeft();
    if (rle) {
        return int64_t(width) * height <= int64_t(left) * kRLEPixelsPerByte;
    }
    // The padding of the last row is not insisted on.
    const int64_t rowBytes = FormatBytesPerLine(format, width);
    const int64_t paddedRow = (rowBytes + 3) / 4 * 4;
    if (rowBytes > int64_t(left)) {
        return false;
    }
    // Divided rather than multiplied: the rows of a huge header overflow 64 bits.
    return height - 1 <= (int64_t(left) - rowBytes) / paddedRow;
}

// The plug-in the manager uses, registered at static start-up.
const CFormatBMP registeredFormat;
[[maybe_unused]] const bool registered =
    (GetImageFormatManager()->RegisterFormat(registeredFormat.Description(), &registeredFormat), true);

}  // namespace

bool CFormatBMP::IsFileOfType(const char* fileName) const
{
    Osk::IO::FileStream file(fileName, 1);
    if (!file.IsOpen()) {
        return false;
    }
    const uint8_t first = file.ReadU8();
    const uint8_t second = file.ReadU8();
    return first == 'B' && second == 'M';
}

bool CFormatBMP::CanSave(const ImageData* image) const
{
    if (image == nullptr) {
        return false;
    }
    switch (image->ImageFormat()) {
    case Palette8:
    case X1R5G5B5:
    case R8G8B8:
    case X8R8G8B8:
    case Palette4:
    case Palette1: return true;
    default: return false;
    }
}

ImageSet* CFormatBMP::Load(const char* fileName) const
{
    Osk::IO::FileStream file(fileName, 1);
    if (!file.IsOpen()) {
        return nullptr;
    }
    SkipBytes(file, kFileHeaderSize);
    const InfoHeader header = ReadInfoHeader(file);
    // A header cut short reads as zeros, which would be refused for their values.
    if (file.IsFailed()) {
        DebugLog("CFormatBMP::Load %s: the file ends inside its header", fileName);
        return nullptr;
    }
    ImageFormat format = CFormatBMP::FormatOfBitCount(header.bitCount);
    if (format == NoImageFormat) {
        DebugLog("CFormatBMP::Load  biBitCount %d not supported yet.\n", header.bitCount);
        return nullptr;
    }
    if (header.size < kInfoHeaderSize || header.width <= 0 || header.height == 0 || header.height == INT32_MIN) {
        DebugLog("CFormatBMP::Load %s: header (size %u, %d x %d pixels) refused", fileName, header.size, header.width,
                 header.height);
        return nullptr;
    }
    const int width = header.width;
    const int height = std::abs(header.height);
    const RowOrder order(height, header.height > 0);
    int64_t headerRest = int64_t(header.size) - kInfoHeaderSize;

    // Colour masks follow a 40-byte header and open a longer one.
    bool rgb565 = false;
    if (header.compression == kCompressionMasks && (format == X1R5G5B5 || format == X8R8G8B8)) {
        const uint32_t redMask = file.ReadU32();
        file.ReadU32();
        file.ReadU32();
        rgb565 = format == X1R5G5B5 && redMask == 0xF800;
        headerRest -= std::min<int64_t>(headerRest, kMaskBytes);
    }
    if (headerRest > int64_t(file.BytesLeft())) {
        DebugLog("CFormatBMP::Load %s: header size %u refused", fileName, header.size);
        return nullptr;
    }
    SkipBytes(file, headerRest);
    if (rgb565) {
        format = R5G6B5;
    }

    const bool rle = (format == Palette8 && header.compression == kCompressionRLE8) ||
                     (format == Palette4 && header.compression == kCompressionRLE4);
    Palette table(FormatPaletteEntries(format));
    if (table.Entries() > 0 && !ReadColorTable(file, table, header.colorsUsed, header.bitCount, fileName)) {
        return nullptr;
    }
    if (!PixelsFit(file, format, width, height, rle)) {
        DebugLog("CFormatBMP::Load %s: %d x %d pixels need more data than the file holds", fileName, width, height);
        return nullptr;
    }
    auto image = std::make_unique<ImageData>();
    if (!image->CreateData(width, height, format)) {
        return nullptr;
    }
    if (table.Entries() > 0) {
        image->SetPalette(table);
    }
    if (!rle) {
        ReadUncompressedRows(file, *image, order);
    } else if (!DecodeRLE(file, *image, order, format == Palette4)) {
        DebugLog("CFormatBMP::Load %s: RLE data leaves the image or ends early", fileName);
    }
    // A 16-bit bitmap always loads as X1R5G5B5.
    if (rgb565 && !image->ConvertSelfTo(X1R5G5B5)) {
        return nullptr;
    }
    auto* set = new ImageSet;
    set->AddFrame(image.release(), nullptr);
    return set;
}

bool CFormatBMP::Save(const char* fileName, const ImageData* image, const ImageData* mask) const
{
    if (!CanSave(image) || image->Data() == nullptr) {
        return false;
    }
    Osk::IO::FileStream file(fileName, 2);
    if (!file.IsOpen()) {
        return false;
    }
    const int depth = image->Depth();
    // A palette image always gets the full table of its depth, so that "colours
    // used" can stay 0; entries its palette lacks are written black.
    const uint32_t tableEntries = depth <= 8 ? 1u << depth : 0;
    const ::Palette& palette = image->Palette();

    file.WriteU16(0x4D42);
    file.WriteU32(0);  // file size, filled in below
    file.WriteU32(0);  // reserved
    file.WriteU32(0);  // pixel-data offset, filled in below
    file.WriteU32(kInfoHeaderSize);
    file.WriteI32(image->Width());
    file.WriteI32(image->Height());
    file.WriteU16(1);
    file.WriteU16(uint16_t(depth == 15 ? 16 : depth));
    for (int i = 0; i < 6; ++i) {
        file.WriteU32(0);  // compression, image size, resolutions, colours used, important colours
    }
    for (uint32_t i = 0; i < tableEntries; ++i) {
        const bool known = i < palette.Entries();
        const uint8_t entry[4] = {known ? palette.Blue(i) : uint8_t(0), known ? palette.Green(i) : uint8_t(0),
                                  known ? palette.Red(i) : uint8_t(0), 0};
        file.WriteBlock(entry, sizeof entry);
    }
    const uint32_t rowBytes = uint32_t(image->BytesPerLine());
    const uint8_t pad[3] = {0, 0, 0};
    for (int y = image->Height() - 1; y >= 0; --y) {
        file.WriteBlock(image->RowData(y), rowBytes);
        file.WriteBlock(pad, (4 - rowBytes % 4) % 4);
    }
    file.Flush();
    const uint64_t size = file.Size();
    const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * tableEntries;
    file.SetPosition(2, 0);
    file.WriteU32(uint32_t(size));
    file.SetPosition(10, 0);
    file.WriteU32(pixelOffset);
    file.Close();
    const uint64_t expected = pixelOffset + uint64_t((rowBytes + 3) / 4 * 4) * uint32_t(image->Height());
    if (size != expected) {
        DebugLog("CFormatBMP::Save %s: wrote %llu of %llu bytes", fileName, (unsigned long long)size,
                 (unsigned long long)expected);
        return false;
    }
    return true;
}

ImageFormat CFormatBMP::FormatOfBitCount(int bitCount)
{
    switch (bitCount) {
    case 1: return Palette1;
    case 4: return Palette4;
    case 8: return Palette8;
    case 16: return X1R5G5B5;
    case 24: return R8G8B8;
    case 32: return X8R8G8B8;
    default: return NoImageFormat;
    }
}
