/*
 * Reads and writes IGF files. Each has a 14-byte header whose first byte is a kind and second the
 * bits per pixel, with little-endian 16-bit width and height at bytes 6 and 8. Unpadded pixel rows
 * follow from top to bottom, then an optional compress list and an optional 256-entry palette
 * block. The plug-in registers with the manager at static start-up. IsFileOfType looks only at the
 * kind byte, while Load also requires the name to end in "igf". Save writes one image; SaveSet
 * passes a single frame to Save and builds an Animation for several.
 */
#include "Common/Grafik/formats/FormatIGF.h"

#include "Common/Grafik/image/Animation.h"
#include "Common/Grafik/image/Image.h"
#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/image/ImageSet.h"

#include "Common/services/DebugLog.h"
#include "Common/io/FileStream.h"

#include <memory>

using Osk::Graphic::ImageData;

namespace {

constexpr uint32_t kHeaderSize = 14;
// The kinds that the first byte may hold: 5 and 7 add a compress list after the pixels, 6 and 7
// add a palette block, and the list comes before the palette.
constexpr uint8_t kKindPixels = 1;
constexpr uint8_t kKindWithList = 5;
constexpr uint8_t kKindWithPalette = 6;
constexpr uint8_t kKindWithListAndPalette = 7;
constexpr uint32_t kPaletteEntries = 256;
constexpr uint32_t kPaletteBytes = 3 * kPaletteEntries;
// The largest width or height that the header's 16-bit fields can hold; Save refuses bigger
// images.
constexpr int kMaxDimension = 0xFFFF;

bool IsKnownKind(uint8_t kind)
{
    return kind == kKindPixels || kind == kKindWithList || kind == kKindWithPalette || kind == kKindWithListAndPalette;
}

// Little-endian: the bytes 0x40, 0x01 give 0x0140, that is 320.
uint16_t Word(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

// Only the low 16 bits are stored, so callers keep the value within kMaxDimension.
void PutWord(uint8_t* bytes, uint32_t value)
{
    bytes[0] = uint8_t(value);
    bytes[1] = uint8_t(value >> 8);
}

// The pixel formats of the depths a file may hold; 1, 2 and 4 bits are not
// among them.
ImageFormat FormatFromBits(uint8_t bits)
{
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32 ? FormatFromDepth(bits) : NoImageFormat;
}

// Reads the palette block of kinds 6 and 7: a zero byte, then the entries.
bool ReadPalette(IIOStream& file, ::Palette& palette)
{
    // The block is 769 bytes: a leading byte that is read and ignored, then red, green and blue
    // for each entry, e.g. entry 2 at bytes 7, 8 and 9.
    uint8_t block[1 + kPaletteBytes];
    // A short read fails before any entry is set, so the caller never uses a half-filled palette.
    if (file.ReadBlock(block, sizeof block) != sizeof block) {
        return false;
    }
    for (uint32_t i = 0; i < kPaletteEntries; ++i) {
        palette.SetColor(i, block[1 + 3 * i], block[2 + 3 * i], block[3 + 3 * i]);
    }
    return true;
}

// The plug-in the manager uses, registered at static start-up.
const CFormatIGF registeredFormat;
[[maybe_unused]] const bool registered =
    (GetImageFormatManager()->RegisterFormat(registeredFormat.Description(), &registeredFormat), true);

}  // namespace

bool CFormatIGF::IsFileOfType(const char* fileName) const
{
    Osk::IO::FileStream file(fileName, 1);
    if (!file.IsOpen()) {
        return false;
    }
    uint8_t kind = 0;
    // Any file whose first byte is 1, 5, 6 or 7 is claimed, whatever its name.
    return file.ReadBlock(&kind, 1) == 1 && IsKnownKind(kind);
}

bool CFormatIGF::CanSave(const ImageData* image) const
{
    if (image == nullptr) {
        return false;
    }
    switch (image->ImageFormat()) {
    case Palette8:
    case X1R5G5B5:
    case R5G6B5:
    case R8G8B8:
    case X8R8G8B8:
    case A8R8G8B8: return true;
    default: return false;
    }
}

ImageSet* CFormatIGF::Load(const char* fileName) const
{
    // Load still refuses a name without the "igf" ending, even after IsFileOfType has accepted the
    // file.
    if (!NameEndsWith(fileName, "igf")) {
        return nullptr;
    }
    Osk::IO::FileStream file(fileName, 1);
    if (!file.IsOpen()) {
        return nullptr;
    }
    uint8_t header[kHeaderSize] = {};
    // The kind is tested before completeness, so a short file with a wrong first byte is reported
    // as an unknown kind; an empty file leaves a zero kind, which is refused.
    const bool headerComplete = file.ReadBlock(header, kHeaderSize) == kHeaderSize;
    const uint8_t kind = header[0];
    if (!IsKnownKind(kind)) {
        DebugLog("CFormatIGF::Load %s: kind %u unknown", fileName, unsigned(kind));
        return nullptr;
    }
    if (!headerComplete) {
        DebugLog("CFormatIGF::Load %s: header cut short", fileName);
        return nullptr;
    }
    const ImageFormat format = FormatFromBits(header[1]);
    if (format == NoImageFormat) {
        DebugLog("CFormatIGF::Load %s: %u bits per pixel unknown", fileName, unsigned(header[1]));
        return nullptr;
    }
    const uint16_t width = Word(header + 6);
    const uint16_t height = Word(header + 8);
    if (width == 0 || height == 0) {
        DebugLog("CFormatIGF::Load %s: header (%u x %u pixels) refused", fileName, width, height);
        return nullptr;
    }
    const uint32_t rowBytes = uint32_t(FormatBytesPerLine(format, width));
    // Checked before allocating. The product is formed in 64 bits, so even 65535 rows of a wide
    // row cannot overflow.
    if (uint64_t(rowBytes) * height > file.BytesLeft()) {
        DebugLog("CFormatIGF::Load %s: %u x %u pixels need more data than the file holds", fileName, width, height);
        return nullptr;
    }
    auto image = std::make_unique<ImageData>();
    if (!image->CreateData(width, height, format)) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // Rows are read from top to bottom with nothing between them; the size test above has
        // already made sure the bytes are there.
        file.ReadBlock(image->RowData(y), rowBytes);
    }
    if (kind == kKindWithList || kind == kKindWithListAndPalette) {
        // With fewer than 4 bytes left, the length becomes 0xFFFFFFFF, which always exceeds what
        // remains, so the file is refused. Otherwise the list is skipped without being read.
        const uint32_t listBytes = file.BytesLeft() >= 4 ? file.ReadU32() : 0xFFFFFFFFu;
        if (uint64_t(listBytes) > file.BytesLeft()) {
            DebugLog("CFormatIGF::Load %s: compress list runs past the end of the file", fileName);
            return nullptr;
        }
        file.SetPosition(listBytes, 1);
    }
    // Files without a palette block get black entries, whatever their depth.
    ::Palette palette(kPaletteEntries);
    if ((kind == kKindWithPalette || kind == kKindWithListAndPalette) && !ReadPalette(file, palette)) {
        DebugLog("CFormatIGF::Load %s: palette cut short", fileName);
        return nullptr;
    }
    image->SetPalette(palette);
    auto* set = new ImageSet;
    set->AddFrame(image.release(), nullptr);
    return set;
}

bool CFormatIGF::Save(const char* fileName, const ImageData* image, const ImageData* mask) const
{
    if (image == nullptr) {
        return false;
    }
    Osk::IO::FileStream file(fileName, 2);
    if (!file.IsOpen()) {
        return false;
    }
    if (!CanSave(image) || image->Data() == nullptr) {
        return false;
    }
    const int width = image->Width();
    const int height = image->Height();
    if (width > kMaxDimension || height > kMaxDimension) {
        DebugLog("CFormatIGF::Save %s: %d x %d pixels do not fit the header", fileName, width, height);
        return false;
    }
    const bool withPalette = image->HasPalette();
    // Kind 6 is written when the image has a palette, otherwise kind 1; the list kinds 5 and 7 are
    // never written. The depth is stored as its bit count so that FormatFromBits can read it back,
    // and bytes not set here stay zero.
    uint8_t header[kHeaderSize] = {withPalette ? kKindWithPalette : kKindPixels, uint8_t(image->Depth()), 1};
    PutWord(header + 6, uint32_t(width));
    PutWord(header + 8, uint32_t(height));
    file.WriteBlock(header, kHeaderSize);
    // Rows without their padding, as the reader expects them.
    const uint32_t rowBytes = uint32_t(image->BytesPerLine());
    for (int y = 0; y < height; ++y) {
        file.WriteBlock(image->RowData(y), rowBytes);
    }
    if (withPalette) {
        // Entries the palette lacks are written black.
        const ::Palette& palette = image->Palette();
        uint8_t block[1 + kPaletteBytes] = {};
        for (uint32_t i = 0; i < kPaletteEntries && i < palette.Entries(); ++i) {
            block[1 + 3 * i] = palette.Red(i);
            block[2 + 3 * i] = palette.Green(i);
            block[3 + 3 * i] = palette.Blue(i);
        }
        file.WriteBlock(block, sizeof block);
    }
    // The size is taken before Close and compared with the header, rows and palette. For example,
    // 10 row bytes, 10 rows and a palette should give 14 + 100 + 769 = 883 bytes.
    const uint64_t size = file.Size();
    file.Close();
    const uint64_t expected = kHeaderSize + uint64_t(rowBytes) * height + (withPalette ? 1 + kPaletteBytes : 0);
    if (size != expected) {
        DebugLog("CFormatIGF::Save %s: wrote %llu of %llu bytes", fileName, (unsigned long long)size,
                 (unsigned long long)expected);
        return false;
    }
    return true;
}

bool CFormatIGF::SaveSet(const char* fileName, const ImageSet* set) const
{
    if (fileName == nullptr || set == nullptr) {
        return false;
    }
    // A single frame is stored as a plain image, without its delay.
    if (set->FrameCount() == 1) {
        return Save(fileName, set->Image(0, 0), nullptr);
    }
    Animation animation(Animation::kDefaultFlags);
    for (uint32_t i = 0; i < set->FrameCount(); ++i) {
        const ImageData* frameImage = set->Image(i, 0);
        // Each frame's layer-0 image is copied into an Image that the animation takes over; a
        // frame with no image or no pixel data stops the whole save.
        auto image = frameImage != nullptr ? std::make_unique<Image>(*frameImage) : nullptr;
        if (image == nullptr || image->Data() == nullptr) {
            DebugLog("CFormatIGF::SaveSet %s: frame %u holds no image to store", fileName, i);
            return false;
        }
        // Milliseconds times the single-precision 0.001, rounded once.
        const float seconds = float(double(set->Frame(i)->Delay()) * double(0.001f));
        animation.AddFrame(image.release(), seconds);
    }
    // Only a result of 1 from Animation::Save counts as success.
    return animation.Save(fileName) == 1;
}
