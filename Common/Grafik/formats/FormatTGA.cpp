/*
 * Reads and writes TGA images between files and pixel buffers, and registers one instance with the
 * format manager during static start-up. Load parses the 18-byte header and skips the ID field. It
 * then reads or skips the colour map and checks that the remaining data can hold the declared
 * pixels before allocating. Finally it decodes raw or run-length rows, flipping them unless the
 * descriptor's top-down bit is set. Save writes a header, an optional 256-entry map and the rows
 * bottom first, then checks the file's size against the expected total.
 */
#include "Common/Grafik/formats/FormatTGA.h"

#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/image/ImageSet.h"

#include "Common/services/DebugLog.h"
#include "Common/io/FileStream.h"

#include <cstring>
#include <memory>

using Osk::Graphic::ImageData;

namespace {

constexpr uint32_t kHeaderSize = 18;
constexpr uint32_t kFooterSize = 26;
// Compared without its terminating NUL, so sixteen characters at byte 8 of the footer.
constexpr char kFooterSignature[] = "TRUEVISION-XFILE";
constexpr uint32_t kFooterSignatureOffset = 8;
// Bit 5 of the descriptor byte; when clear, the first stored row is the image's bottom row.
constexpr uint8_t kTopDown = 0x20;
// Save writes a map of exactly this many entries whenever it writes one, whatever the palette's
// size.
constexpr uint32_t kSavedMapEntries = 256;
// The largest value a 16-bit header word can hold.
constexpr uint32_t kMaxDimension = 0xFFFF;

// Fields in header byte order; the bytes at offsets 8 to 11 are not parsed.
struct Header {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntrySize = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t descriptor = 0;
};

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
uint16_t Word(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

// Only the low 16 bits are kept, so callers keep values at or below kMaxDimension.
void PutWord(uint8_t* bytes, uint32_t value)
{
    bytes[0] = uint8_t(value);
    bytes[1] = uint8_t(value >> 8);
}

Header ParseHeader(const uint8_t* bytes)
{
    Header header;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.mapFirst = Word(bytes + 3);
    header.mapLength = Word(bytes + 5);
    header.mapEntrySize = bytes[7];
    header.width = Word(bytes + 12);
    header.height = Word(bytes + 14);
    header.bitsPerPixel = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

// Only the depth picks the buffer format; 15- and 16-bit pixels share the two-byte X1R5G5B5 layout
// and are copied as stored.
ImageFormat FormatFromBits(uint8_t bits)
{
    switch (bits) {
    case 8: return Palette8;
    case 15:
    case 16: return X1R5G5B5;
    case 24: return R8G8B8;
    case 32: return A8R8G8B8;
    default: return NoImageFormat;
    }
}

// The run-length counterparts of types 1, 2 and 3.
bool IsRunLength(uint8_t imageType) { return imageType == 9 || imageType == 10 || imageType == 11; }

// Bytes of one colour-map entry: 15- and 16-bit entries are words, 32-bit
// ones carry an alpha byte; every other size is read as blue, green, red.
uint32_t MapEntryBytes(uint8_t entrySize)
{
    switch (entrySize) {
    case 15:
    case 16: return 2;
    case 32: return 4;
    default: return 3;
    }
}

// Reads the colour map into palette entries from the map's first index on.
void ReadColorMap(IIOStream& file, const Header& header, ::Palette& palette)
{
    const uint32_t entryBytes = MapEntryBytes(header.mapEntrySize);
    for (uint32_t i = 0; i < header.mapLength; ++i) {
        // Zeroed on each entry, so a short read leaves zeros rather than the previous entry.
        uint8_t entry[4] = {0, 0, 0, 0};
        file.ReadBlock(entry, entryBytes);
        const uint32_t index = header.mapFirst + i;
        // Word layout: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4; the top bit is
        // ignored.
        if (entryBytes == 2) {
            const uint32_t word = Word(entry);
            // Scales 0..31 to 0..255: 31 gives 255, 16 gives 4080 / 31 = 131.
            const auto expand = [](uint32_t channel) { return uint8_t(channel * 255 / 31); };
            palette.SetColor(index, expand(word >> 10 & 0x1F), expand(word >> 5 & 0x1F), expand(word & 0x1F));
        } else {
            // Stored blue, green, red; a 32-bit entry's fourth (alpha) byte is dropped.
            palette.SetColor(index, entry[2], entry[1], entry[0]);
        }
    }
}

// Run-length packets: a header byte whose top bit marks a run of one pixel
// value repeated, else a raw packet of pixel values; the low seven bits give
// the count minus one. Pixels fill stored rows one after the other. Stops at
// the image's last pixel or at the end of the data; true when neither a
// packet ran past the image nor the data ended early.
bool DecodeRunLength(IIOStream& file, ImageData& image, bool topDown)
{
    const int width = image.Width();
    const int height = image.Height();
    const uint32_t pixelBytes = uint32_t(image.BytesPerPixel());
    const int64_t total = int64_t(width) * height;
    int64_t stored = 0;
    // Keeps the last value read, so a run writes the same bytes count times.
    uint8_t pixel[4] = {0, 0, 0, 0};
    while (stored < total) {
        const uint8_t packet = file.ReadU8();
        if (file.IsFailed()) {
            return false;
        }
        // For example, 0x83 is a run of four copies of one value, and 0x03 is four raw values.
        const int count = (packet & 0x7F) + 1;
        const bool run = (packet & 0x80) != 0;
        for (int i = 0; i < count; ++i) {
            if ((i == 0 || !run) && file.ReadBlock(pixel, pixelBytes) != pixelBytes) {
                return false;
            }
            // Checked after the read, so a packet that overruns the image makes the result false.
            if (stored == total) {
                return false;
            }
            const int storedRow = int(stored / width);
            // Bottom-up with a height of 10: stored row 0 goes to image row 9.
            const int row = topDown ? storedRow : height - 1 - storedRow;
            std::memcpy(image.RowData(row) + (stored % width) * pixelBytes, pixel, pixelBytes);
            ++stored;
        }
    }
    return true;
}

// Whether the data that remains can hold the pixels that the header declares.
bool PixelsFit(const IIOStream& file, const Header& header, uint32_t pixelBytes)
{
    // 64-bit, so 65535 x 65535 pixels times four bytes cannot overflow.
    const int64_t pixels = int64_t(header.width) * header.height;
    const int64_t left = int64_t(file.BytesLeft());
    if (IsRunLength(header.imageType)) {
        // The densest packet: one header byte and one value for 128 pixels.
        return pixels * (1 + pixelBytes) <= left * 128;
    }
    return pixels * pixelBytes <= left;
}

// The plug-in the manager uses, registered at static start-up.
const CFormatTGA registeredFormat;
[[maybe_unused]] const bool registered =
    (GetImageFormatManager()->RegisterFormat(registeredFormat.Description(), &registeredFormat), true);

}  // namespace

bool CFormatTGA::IsFileOfType(const char* fileName) const
{
    Osk::IO::FileStream file(fileName, 1);
    if (!file.IsOpen()) {
        return false;
    }
    const uint64_t size = file.Size();
    // Looks for the signature in the last 26 bytes before falling back to the name, so a TGA with
    // any name is still taken.
    if (size >= kFooterSize && file.SetPosition(int64_t(size - kFooterSize), 0) != -1) {
        uint8_t footer[kFooterSize];
        if (file.ReadBlock(footer, kFooterSize) == kFooterSize &&
            std::memcmp(footer + kFooterSignatureOffset, kFooterSignature, sizeof kFooterSignature - 1) == 0) {
            return true;
        }
    }
    return NameEndsWith(fileName, "tga");
}

bool CFormatTGA::CanSave(const ImageData* image) const
{
    if (image == nullptr) {
        return false;
    }
    switch (image->ImageFormat()) {
    case Palette8:
    case X1R5G5B5:
    case R8G8B8:
    case X8R8G8B8:
    case A8R8G8B8: return true;
    default: return false;
    }
}

ImageSet* CFormatTGA::Load(const char* fileName) const
{
    Osk::IO::FileStream file(fileName, 1);
    if (!file.IsOpen()) {
        return nullptr;
    }
    uint8_t headerBytes[kHeaderSize];
    const bool headerComplete = file.ReadBlock(headerBytes, kHeaderSize) == kHeaderSize;
    if (!headerComplete) {
        DebugLog("CFormatTGA::Load %s: header cut short", fileName);
        return nullptr;
    }
    const Header header = ParseHeader(headerBytes);
    // The image type and colour-map type are not consulted here.
    const ImageFormat format = FormatFromBits(header.bitsPerPixel);
    if (format == NoImageFormat) {
        return nullptr;
    }
    if (header.width == 0 || header.height == 0) {
        DebugLog("CFormatTGA::Load %s: header (%u x %u pixels) refused", fileName, header.width, header.height);
        return nullptr;
    }
    // Skips the image ID, moving forward from the end of the header.
    file.SetPosition(header.idLength, 1);

    const bool hasMap = header.colorMapType == 1;
    const uint64_t mapBytes = hasMap ? uint64_t(header.mapLength) * MapEntryBytes(header.mapEntrySize) : 0;
    // The map must fit the remaining bytes, and for 8-bit images indices mapFirst to mapFirst +
    // mapLength - 1 must stay under 256; a first index of 200 with 100 entries gives 300 and is
    // refused.
    if (mapBytes > file.BytesLeft() || (format == Palette8 && hasMap && header.mapFirst + header.mapLength > 256)) {
        DebugLog("CFormatTGA::Load %s: colour map of %u entries from %u refused", fileName, header.mapLength,
                 header.mapFirst);
        return nullptr;
    }
    ::Palette palette(format == Palette8 ? 256 : 0);
    if (format == Palette8 && hasMap) {
        ReadColorMap(file, header, palette);
    } else if (format == Palette8) {
        // An 8-bit file without a map is read as grey.
        palette = ::Palette::GreyRamp(256);
    } else {
        // True-colour pixels follow the map that such a file may carry.
        file.SetPosition(int64_t(mapBytes), 1);
    }

    auto image = std::make_unique<ImageData>();
    const uint32_t pixelBytes = uint32_t(FormatBytesPerPixel(format));
    // Runs before CreateData, so a header declaring huge sizes over little data allocates nothing.
    if (!PixelsFit(file, header, pixelBytes)) {
        DebugLog("CFormatTGA::Load %s: %u x %u pixels need more data than the file holds", fileName, header.width,
                 header.height);
        return nullptr;
    }
    if (!image->CreateData(header.width, header.height, format)) {
        return nullptr;
    }
    if (format == Palette8) {
        image->SetPalette(palette);
    }
    const bool topDown = (header.descriptor & kTopDown) != 0;
    if (IsRunLength(header.imageType)) {
        // A failed decode is only logged; the partly filled image is still returned.
        if (!DecodeRunLength(file, *image, topDown)) {
            DebugLog("CFormatTGA::Load %s: run-length data ends early or runs past the image", fileName);
        }
    } else {
        // TGA rows carry no padding, so a stored row is width times the pixel size.
        const uint32_t rowBytes = header.width * pixelBytes;
        for (int i = 0; i < header.height; ++i) {
            file.ReadBlock(image->RowData(topDown ? i : header.height - 1 - i), rowBytes);
        }
    }
    auto* set = new ImageSet;
    set->AddFrame(image.release(), nullptr);
    return set;
}

bool CFormatTGA::Save(const char* fileName, const ImageData* image, const ImageData* mask) const
{
    // CanSave's null check runs first, so image is dereferenced only when it is non-null.
    if (!CanSave(image) || image->Data() == nullptr) {
        return false;
    }
    const int width = image->Width();
    const int height = image->Height();
    // The header holds sizes as 16-bit numbers.
    if (uint32_t(width) > kMaxDimension || uint32_t(height) > kMaxDimension) {
        DebugLog("CFormatTGA::Save %s: %d x %d pixels do not fit the header", fileName, width, height);
        return false;
    }
    // A mask given with any other depth is ignored.
    const bool withAlphaMask = mask != nullptr && image->Depth() == 24;
    if (withAlphaMask && (mask->ImageFormat() != Palette8 || mask->Width() != width || mask->Height() != height ||
                          mask->Data() == nullptr)) {
        DebugLog("CFormatTGA::Save %s: the mask is not a format-1 buffer of %d x %d pixels", fileName, width, height);
        return false;
    }
    // The mask's alpha goes into the fourth byte of a 32-bit copy.
    std::unique_ptr<ImageData> withAlpha;
    if (withAlphaMask) {
        withAlpha = std::make_unique<ImageData>(*image);
        // After conversion each pixel takes four bytes, and the mask value is written into the
        // fourth byte.
        if (!withAlpha->ConvertSelfTo(X8R8G8B8)) {
            return false;
        }
        for (int y = 0; y < height; ++y) {
            uint8_t* row = withAlpha->RowData(y);
            const uint8_t* alpha = mask->RowData(y);
            for (int x = 0; x < width; ++x) {
                row[4 * x + 3] = alpha[x];
            }
        }
    }
    // The alpha copy when a mask was merged, else the image itself.
    const ImageData& pixels = withAlpha != nullptr ? *withAlpha : *image;

    Osk::IO::FileStream file(fileName, 2);
    if (!file.IsOpen()) {
        return false;
    }
    const bool paletted = image->ImageFormat() == Palette8;
    const bool hasMap = paletted && image->HasPalette();
    uint8_t header[kHeaderSize] = {};
    header[1] = hasMap ? 1 : 0;
    // Type 1 is uncompressed colour-mapped and type 2 uncompressed true colour.
    header[2] = paletted ? 1 : 2;
    PutWord(header + 5, hasMap ? kSavedMapEntries : 0);
    // Map entries are written as three bytes: blue, green, red.
    header[7] = hasMap ? 24 : 0;
    header[9] = 1;  // x origin 256
    PutWord(header + 12, uint32_t(width));
    PutWord(header + 14, uint32_t(height));
    // Taken from the written buffer, so an image merged with a mask is declared as 32 bits.
    header[16] = uint8_t(FormatStorageBits(pixels.ImageFormat()));
    file.WriteBlock(header, kHeaderSize);
    if (hasMap) {
        // Entries the palette lacks are written black.
        const ::Palette& palette = image->Palette();
        for (uint32_t i = 0; i < kSavedMapEntries; ++i) {
            const bool known = i < palette.Entries();
            const uint8_t entry[3] = {known ? palette.Blue(i) : uint8_t(0), known ? palette.Green(i) : uint8_t(0),
                                      known ? palette.Red(i) : uint8_t(0)};
            file.WriteBlock(entry, sizeof entry);
        }
    }
    const uint32_t rowBytes = uint32_t(pixels.BytesPerLine());
    // The descriptor byte stays 0, so rows go bottom first, matching what Load assumes when the
    // top-down bit is clear.
    for (int y = height - 1; y >= 0; --y) {
        file.WriteBlock(pixels.RowData(y), rowBytes);
    }
    // Read before Close; the check catches short writes, which WriteBlock's results do not report
    // here.
    const uint64_t size = file.Size();
    file.Close();
    // For a 10 x 10 8-bit image with a palette and a BytesPerLine of 10: 18 + 768 + 100 = 886
    // bytes.
    const uint64_t expected = kHeaderSize + (hasMap ? 3 * kSavedMapEntries : 0) + uint64_t(rowBytes) * height;
    if (size != expected) {
        DebugLog("CFormatTGA::Save %s: wrote %llu of %llu bytes", fileName, (unsigned long long)size,
                 (unsigned long long)expected);
        return false;
    }
    return true;
}
