#include "Common/Grafik/formats/FormatPNG.h"

#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/image/ImageSet.h"

#include "Common/services/DebugLog.h"
#include "Common/io/FileStream.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using Osk::Graphic::ImageData;

namespace {

constexpr uint32_t kSignatureBytes = 8;
// Deflate never packs more than about 1032 bytes into one; a header that
// declares more rows than that of the file's data is refused before anything
// is allocated for them.
constexpr uint64_t kMaxInflation = 1032;
constexpr uint64_t kMaxPixelBytes = INT32_MAX;

// One read through libpng, shared with its callbacks. Plain data only:
// libpng returns from errors by a long jump, past which no object with a
// destructor may live, so the two steps that call libpng work on this alone.
struct PngRead {
    Osk::IO::FileStream* file;
    const char* fileName;
    png_structp png;
    png_infop info;
    // The image as it arrives after the transformations.
    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int colorType;
    size_t rowBytes;
    png_bytepp rows;  // malloc'ed table of row pointers
    png_color palette[PNG_MAX_PALETTE_LENGTH];
    int paletteColors;  // -1 without a PLTE chunk
};

void ReadFromFile(png_structp png, png_bytep data, png_size_t length)
{
    PngRead* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (length > UINT32_MAX || read->file->ReadBlock(data, uint32_t(length)) != length) {
        png_error(png, "file ends inside the data");
    }
}

[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    const PngRead* read = static_cast<const PngRead*>(png_get_error_ptr(png));
    DebugLog("CFormatPNG::Load %s: %s", read->fileName, message);
    png_longjmp(png, 1);
}

// Warnings do not stop the load and are not worth a debug line.
void OnWarning(png_structp, png_const_charp) {}

void Release(PngRead* read)
{
    if (read->png != nullptr) {
        png_destroy_read_struct(&read->png, read->info != nullptr ? &read->info : nullptr, nullptr);
    }
    std::free(read->rows);
    read->rows = nullptr;
}

int Channels(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// Reads the header after the signature and sets the transformations:
// 16-bit samples stripped to 8, tRNS turned into alpha, colour samples in
// blue, green, red order. False after an error, with libpng released.
bool ReadHeader(PngRead* read)
{
    read->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, read, OnError, OnWarning);
    if (read->png == nullptr) {
        return false;
    }
    read->info = png_create_info_struct(read->png);
    if (read->info == nullptr) {
        Release(read);
        return false;
    }
    if (setjmp(png_jmpbuf(read->png)) != 0) {
        Release(read);
        return false;
    }
    png_structp png = read->png;
    png_infop info = read->info;
    png_set_read_fn(png, read, ReadFromFile);
    png_set_sig_bytes(png, kSignatureBytes);
    png_read_info(png, info);
    png_get_IHDR(png, info, &read->width, &read->height, &read->bitDepth, &read->colorType, nullptr, nullptr, nullptr);
    const uint64_t storedRowBytes = (uint64_t(read->width) * Channels(read->colorType) * read->bitDepth + 7) / 8;
    if ((storedRowBytes + 1) * read->height > read->file->BytesLeft() * kMaxInflation) {
        png_error(png, "image larger than its data can hold");
    }
    if (read->bitDepth == 16) {
        png_set_strip_16(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
    }
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &read->width, &read->height, &read->bitDepth, &read->colorType, nullptr, nullptr, nullptr);
    read->rowBytes = png_get_rowbytes(png, info);
    if (uint64_t(read->rowBytes) * read->height > kMaxPixelBytes) {
        png_error(png, "image too large");
    }
    return true;
}

// Reads every row into `pixels` (rows `lineOffset` bytes apart, each with
// room for rowBytes) and the palette, then releases libpng. False after an
// error.
bool ReadPixels(PngRead* read, png_bytep pixels, size_t lineOffset)
{
    if (setjmp(png_jmpbuf(read->png)) != 0) {
        Release(read);
        return false;
    }
    png_structp png = read->png;
    read->rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * read->height));
    if (read->rows == nullptr) {
        png_error(png, "Visual PNG: out of memory");
    }
    for (png_uint_32 y = 0; y < read->height; ++y) {
        read->rows[y] = pixels + y * lineOffset;
    }
    png_read_image(png, read->rows);
    png_read_end(png, nullptr);

    png_colorp palette = nullptr;
    int colors = 0;
    read->paletteColors = -1;
    if (png_get_PLTE(png, read->info, &palette, &colors) == PNG_INFO_PLTE) {
        read->paletteColors = colors;
        std::memcpy(read->palette, palette, sizeof(png_color) * size_t(colors));
    }
    Release(read);
    return true;
}

// The buffer format that holds the rows exactly as libpng delivers them:
// grey and palette indices of 1 to 8 bits (the left pixel in the high bits,
// as in PNG), blue, green, red and blue, green, red, alpha bytes.
ImageFormat DirectFormat(const PngRead& read)
{
    if (read.colorType == PNG_COLOR_TYPE_GRAY || read.colorType == PNG_COLOR_TYPE_PALETTE) {
        switch (read.bitDepth) {
        case 1: return Palette1;
        case 2: return Palette2;
        case 4: return Palette4;
        case 8: return Palette8;
        default: return NoImageFormat;
        }
    }
    if (read.bitDepth != 8) {
        return NoImageFormat;
    }
    if (read.colorType == PNG_COLOR_TYPE_RGB) {
        return R8G8B8;
    }
    return read.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? A8R8G8B8 : NoImageFormat;
}

// A format-1 buffer holding the byte at `offset` of every `step` bytes of
// each row: one channel of interleaved samples, such as the alpha of a mask.
std::unique_ptr<ImageData> ExtractChannel(const png_byte* rows, size_t lineOffset, int width, int height, int offset,
                                          int step)
{
    auto mask = std::make_unique<ImageData>();
    if (!mask->CreateData(width, height, Palette8)) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        const png_byte* source = rows + size_t(y) * lineOffset + offset;
        uint8_t* target = mask->RowData(y);
        for (int x = 0; x < width; ++x) {
            target[x] = source[size_t(x) * step];
        }
    }
    return mask;
}

void SetPalette(const PngRead& read, ImageData& image)
{
    if (read.colorType == PNG_COLOR_TYPE_GRAY) {
        image.SetPalette(Palette::GreyRamp(1u << read.bitDepth));
        return;
    }
    for (int i = 0; i < read.paletteColors; ++i) {
        image.Palette().SetColor(uint32_t(i), read.palette[i].red, read.palette[i].green, read.palette[i].blue);
    }
}

// The plug-in the manager uses, registered at static start-up.
const CFormatPNG registeredFormat;
[[maybe_unused]] const bool registered =
    (GetImageFormatManager()->RegisterFormat(registeredFormat.Description(), &registeredFormat), true);

}  // namespace

bool CFormatPNG::IsFileOfType(const char* fileName) const { return NameEndsWith(fileName, "png"); }

ImageSet* CFormatPNG::Load(const char* fileName) const
{
    if (!IsFileOfType(fileName)) {
        return nullptr;
    }
    Osk::IO::FileStream file(fileName, 1);
    if (!file.IsOpen()) {
        return nullptr;
    }
    png_byte signature[kSignatureBytes];
    if (file.ReadBlock(signature, kSignatureBytes) != kSignatureBytes ||
        png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
        return nullptr;
    }
    PngRead read{};
    read.file = &file;
    read.fileName = fileName;
    if (!ReadHeader(&read)) {
        return nullptr;
    }
    const int width = int(read.width);
    const int height = int(read.height);
    auto image = std::make_unique<ImageData>();
    std::unique_ptr<ImageData> mask;
    const ImageFormat format = DirectFormat(read);
    if (format != NoImageFormat && size_t(FormatBytesPerLine(format, width)) == read.rowBytes) {
        // The rows go straight into the image.
        if (!image->CreateData(width, height, format)) {
            Release(&read);
            return nullptr;
        }
        if (!ReadPixels(&read, image->Data(), size_t(image->LineOffset()))) {
            return nullptr;
        }
        if (format == A8R8G8B8) {
            mask = ExtractChannel(image->Data(), size_t(image->LineOffset()), width, height, 3, 4);
            if (mask == nullptr) {
                return nullptr;
            }
        } else if (format != R8G8B8) {
            SetPalette(read, *image);
        }
    } else {
        // Grey with alpha is split into a grey image and its mask; anything
        // else that might arrive leaves the image empty.
        std::vector<png_byte> pixels(read.rowBytes * read.height);
        if (!ReadPixels(&read, pixels.data(), read.rowBytes)) {
            return nullptr;
        }
        if (read.colorType == PNG_COLOR_TYPE_GRAY_ALPHA && read.bitDepth == 8) {
            image = ExtractChannel(pixels.data(), read.rowBytes, width, height, 0, 2);
            mask = ExtractChannel(pixels.data(), read.rowBytes, width, height, 1, 2);
            if (image == nullptr || mask == nullptr) {
                return nullptr;
            }
            image->SetPalette(Palette::GreyRamp(256));
        }
    }
    auto* set = new ImageSet;
    set->AddFrame(image.release(), mask.release());
    return set;
}
