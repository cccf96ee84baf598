#include "Common/Grafik/FormatPNG.h"

#include "Common/Grafik/ImageFormatManager.h"
#include "Common/Grafik/ImageSet.h"

#include "Common/DebugLog.h"
#include "Common/FileStream.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

using Osk::Graphic::ImageData;

namespace {

constexpr uint32_t kSignatureBytes = 8;
// Deflate never packs more than about 1032 bytes into one; a header that
// declares more rows than that of the file's data is refused before anything
// is allocated for them.
constexpr uint64_t kMaxInflation = 1032;
constexpr uint64_t kMaxPixelBytes = INT32_MAX;

// Everything the decoding shares with libpng's callbacks, and what it
// delivers. Plain data only: libpng returns from errors by a long jump, past
// which no object with a destructor may live.
struct PngRead {
    Osk::IO::FileStream* file;
    const char* fileName;
    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int colorType;
    size_t rowBytes;
    png_bytep pixels;  // calloc'ed, rowBytes x height
    png_bytepp rows;   // malloc'ed table of row pointers into pixels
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

int Channels(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// Runs libpng over the file after its signature: 16-bit samples stripped to
// 8, tRNS turned into alpha, every row read into `read->pixels`. False after
// an error, with everything allocated here freed again.
bool Decode(PngRead* read)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, read, OnError, OnWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(read->rows);
        std::free(read->pixels);
        read->rows = nullptr;
        read->pixels = nullptr;
        return false;
    }
    png_set_read_fn(png, read, ReadFromFile);
    png_set_sig_bytes(png, kSignatureBytes);
    png_read_info(png, info);
    png_get_IHDR(png, info, &read->width, &read->height, &read->bitDepth, &read->colorType, nullptr, nullptr,
                 nullptr);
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
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &read->width, &read->height, &read->bitDepth, &read->colorType, nullptr, nullptr,
                 nullptr);
    read->rowBytes = png_get_rowbytes(png, info);
    if (uint64_t(read->rowBytes) * read->height > kMaxPixelBytes) {
        png_error(png, "image too large");
    }
    // libpng leaves the unused low bits of a row's last byte as it finds
    // them, so the pixels start zeroed.
    read->pixels = static_cast<png_bytep>(std::calloc(read->height, read->rowBytes));
    read->rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * read->height));
    if (read->pixels == nullptr || read->rows == nullptr) {
        png_error(png, "Visual PNG: out of memory");
    }
    for (png_uint_32 y = 0; y < read->height; ++y) {
        read->rows[y] = read->pixels + y * read->rowBytes;
    }
    png_read_image(png, read->rows);
    png_read_end(png, nullptr);
    std::free(read->rows);
    read->rows = nullptr;

    png_colorp palette = nullptr;
    int colors = 0;
    read->paletteColors = -1;
    if (png_get_PLTE(png, info, &palette, &colors) == PNG_INFO_PLTE) {
        read->paletteColors = colors;
        std::memcpy(read->palette, palette, sizeof(png_color) * size_t(colors));
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Grey and palette pixels of 1, 2, 4 and 8 bits: the bytes as they are, the
// left pixel of each byte in its high bits as in the buffer's formats.
ImageData* MakeIndexed(const PngRead& read)
{
    static constexpr ImageFormat kByDepth[9] = {NoImageFormat, Palette1, Palette2, NoImageFormat, Palette4,
                                                NoImageFormat, NoImageFormat, NoImageFormat, Palette8};
    auto image = std::make_unique<ImageData>();
    if (read.bitDepth > 8 || kByDepth[read.bitDepth] == NoImageFormat) {
        return image.release();
    }
    if (!image->CreateData(int(read.width), int(read.height), kByDepth[read.bitDepth])) {
        return nullptr;
    }
    for (int y = 0; y < image->Height(); ++y) {
        std::memcpy(image->RowData(y), read.pixels + size_t(y) * read.rowBytes, size_t(image->BytesPerLine()));
    }
    if (read.colorType == PNG_COLOR_TYPE_GRAY) {
        image->SetPalette(Palette::GreyRamp(1u << read.bitDepth));
    } else {
        for (int i = 0; i < read.paletteColors; ++i) {
            image->Palette().SetColor(uint32_t(i), read.palette[i].red, read.palette[i].green, read.palette[i].blue);
        }
    }
    return image.release();
}

// 8-bit samples of two, three or four channels: grey with alpha becomes a
// grey palette image, RGB blue, green, red bytes, RGBA blue, green, red,
// alpha bytes. Alpha also goes into a format-1 mask.
ImageData* MakeDirect(const PngRead& read, std::unique_ptr<ImageData>& mask)
{
    auto image = std::make_unique<ImageData>();
    ImageFormat format = NoImageFormat;
    switch (read.colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: format = Palette8; break;
    case PNG_COLOR_TYPE_RGB: format = R8G8B8; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: format = A8R8G8B8; break;
    default: break;
    }
    if (format == NoImageFormat || read.bitDepth != 8) {
        return image.release();
    }
    const int width = int(read.width);
    const int height = int(read.height);
    if (!image->CreateData(width, height, format)) {
        return nullptr;
    }
    const bool hasAlpha = format != R8G8B8;
    if (hasAlpha) {
        mask = std::make_unique<ImageData>();
        if (!mask->CreateData(width, height, Palette8)) {
            return nullptr;
        }
    }
    const int channels = Channels(read.colorType);
    for (int y = 0; y < height; ++y) {
        const png_byte* source = read.pixels + size_t(y) * read.rowBytes;
        uint8_t* target = image->RowData(y);
        uint8_t* alpha = hasAlpha ? mask->RowData(y) : nullptr;
        for (int x = 0; x < width; ++x, source += channels) {
            if (format == Palette8) {
                target[x] = source[0];
                alpha[x] = source[1];
                continue;
            }
            uint8_t* pixel = target + x * image->BytesPerPixel();
            pixel[0] = source[2];
            pixel[1] = source[1];
            pixel[2] = source[0];
            if (format == A8R8G8B8) {
                pixel[3] = source[3];
                alpha[x] = source[3];
            }
        }
    }
    if (format == Palette8) {
        image->SetPalette(Palette::GreyRamp(256));
    }
    return image.release();
}

// The plug-in the manager uses, registered at static start-up.
const CFormatPNG registeredFormat;
[[maybe_unused]] const bool registered =
    (GetImageFormatManager()->RegisterFormat(registeredFormat.Description(), &registeredFormat), true);

}  // namespace

bool CFormatPNG::IsFileOfType(const char* fileName) const
{
    return NameEndsWith(fileName, "png");
}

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
    const bool decoded = Decode(&read);
    file.Close();
    if (!decoded) {
        return nullptr;
    }
    std::unique_ptr<ImageData> mask;
    const bool indexed = read.colorType == PNG_COLOR_TYPE_GRAY || read.colorType == PNG_COLOR_TYPE_PALETTE;
    std::unique_ptr<ImageData> image(indexed ? MakeIndexed(read) : MakeDirect(read, mask));
    std::free(read.pixels);
    if (image == nullptr) {
        return nullptr;
    }
    auto* set = new ImageSet;
    set->AddFrame(image.release(), mask.release());
    return set;
}
