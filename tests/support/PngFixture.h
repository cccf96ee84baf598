// Small PNG files written with libpng for the tests and the benchmarks: any
// colour type and bit depth, interlaced or not, with a palette and a tRNS
// chunk where asked. Header-only so that every user links libpng itself.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct PngPicture {
    uint32_t width = 1;
    uint32_t height = 1;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<png_color> palette;
    // tRNS: alpha of the first palette entries, or a transparent grey or RGB
    // colour (in the file's bit depth).
    std::vector<png_byte> paletteAlpha;
    bool hasTransparentColor = false;
    png_color_16 transparentColor{};
    // Each row as PNG stores it: packed samples, 16-bit ones big-endian.
    std::vector<std::string> rows;
};

inline void AppendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

inline void FlushPngBytes(png_structp) {}

// The file's bytes; empty when libpng refuses the picture.
inline std::string EncodePng(const PngPicture& picture)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    for (const std::string& row : picture.rows) {
        rows.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(row.data())));
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &bytes, AppendPngBytes, FlushPngBytes);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
    }
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(), int(picture.paletteAlpha.size()), nullptr);
    } else if (picture.hasTransparentColor) {
        png_set_tRNS(png, info, nullptr, 0, &picture.transparentColor);
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace testsupport
