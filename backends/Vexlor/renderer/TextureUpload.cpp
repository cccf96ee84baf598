/*
 * Gets image buffers of the project's formats into the bound GL texture. Write first asks
 * Converted for a buffer GL can read. Palette pixels go through PaletteToArgb; colour-keyed
 * buffers, alpha-only buffers on a colour texture (and the reverse) and formats with unused bits
 * are converted; anything DirectPixels already maps is used as it is. DirectPixels then gives the
 * GL format and type, and Write clips, repacks rows when needed and uploads with TexSubImage2D.
 * Allocate must have given the texture its RGBA storage and swizzle before Write fills it.
 */
#include "TextureUpload.h"

#include "GlFunctions.h"

#include "Common/services/DebugLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using Osk::Graphic::ImageData;

namespace {

// The pair TexSubImage2D takes to read one stored pixel.
struct GlPixels {
    GLenum format;
    GLenum type;
};

// How GL reads a format as it is stored; false for the palette formats.
bool DirectPixels(uint32_t format, GlPixels& pixels)
{
    // The REV types read the 16-bit value from the low bits up, so A1R5G5B5 as BGRA puts its top
    // bit in alpha. X1R5G5B5 and X8R8G8B8 share the layouts of their alpha formats, which is why
    // Converted turns them into A8R8G8B8 first. Alpha8 reads as red, which Allocate swizzles into
    // alpha.
    switch (format) {
    case A1R5G5B5:
    case X1R5G5B5: pixels = {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV}; return true;
    case R5G6B5: pixels = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    case R8G8B8: pixels = {GL_BGR, GL_UNSIGNED_BYTE}; return true;
    case X8R8G8B8:
    case A8R8G8B8: pixels = {GL_BGRA, GL_UNSIGNED_BYTE}; return true;
    case Alpha8: pixels = {GL_RED, GL_UNSIGNED_BYTE}; return true;
    case A4R4G4B4: pixels = {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV}; return true;
    default: return false;
    }
}

bool IsPalette(uint32_t format)
{
    return format == Palette8 || format == Palette4 || format == Palette1 || format == Palette2;
}

bool HasUnusedBits(uint32_t format) { return format == X1R5G5B5 || format == X8R8G8B8; }

// Palette pixels as A8R8G8B8, the key index (when keyed) with alpha 0.
ImageData* PaletteToArgb(const ImageData& source)
{
    // Palettes other than Palette8 are first turned into one index byte per pixel, so the key loop
    // below can read indices as bytes; `indices` owns that copy until the function returns.
    std::unique_ptr<ImageData> indices;
    const ImageData* palette8 = &source;
    if (source.ImageFormat() != Palette8) {
        indices.reset(source.ConvertTo(Palette8));
        if (indices == nullptr) {
            return nullptr;
        }
        palette8 = indices.get();
    }
    ImageData* argb = palette8->ConvertTo(A8R8G8B8);
    // Unkeyed pictures keep the conversion as it is.
    if (argb == nullptr || !source.AuxFlag()) {
        return argb;
    }
    // Only the low byte of the transparent colour is compared, as an index into the palette.
    const uint32_t key = source.TransparentColor() & 0xFF;
    for (int y = 0; y < argb->Height(); ++y) {
        const uint8_t* index = palette8->RowData(y);
        uint8_t* pixel = argb->RowData(y);
        for (int x = 0; x < argb->Width(); ++x) {
            if (index[x] == key) {
                // Byte 3 of each four is alpha, the A of the BGRA layout DirectPixels gives
                // A8R8G8B8.
                pixel[4 * x + 3] = 0;
            }
        }
    }
    return argb;
}

// The source in a form GL reads directly for a texture of `textureFormat`,
// or null when it already is one.
ImageData* Converted(const ImageData& source, uint32_t textureFormat, bool& failed)
{
    // `failed` tells a failed conversion apart from the null that means no conversion is needed.
    failed = false;
    const uint32_t format = source.ImageFormat();
    ImageData* result = nullptr;
    if (IsPalette(format)) {
        result = PaletteToArgb(source);
    } else if (source.AuxFlag()) {
        // The key keeps only its low 24 bits, the colour without its top byte. When the A8R8G8B8
        // conversion gives nothing, A1R5G5B5 is tried with the same key.
        const uint32_t key = source.TransparentColor() & 0xFFFFFF;
        result = source.ConvertTo(A8R8G8B8, 0, 1, key);
        if (result == nullptr) {
            result = source.ConvertTo(A1R5G5B5, 0, 1, key);
        }
    } else if (textureFormat == Alpha8 && format != Alpha8) {
        result = source.ConvertTo(Alpha8);
    } else if (textureFormat != Alpha8 && format == Alpha8) {
        result = source.ConvertTo(A8R8G8B8);
    } else if (HasUnusedBits(format)) {
        // The unused bits would read as alpha.
        result = source.ConvertTo(A8R8G8B8);
    } else {
        return nullptr;
    }
    failed = result == nullptr;
    return result;
}

}  // namespace

bool TextureUpload::KnownFormat(uint32_t format)
{
    GlPixels pixels;
    // Palette2 has no conversion to fill a texture from.
    return DirectPixels(format, pixels) || (IsPalette(format) && format != Palette2);
}

void TextureUpload::Allocate(uint32_t format, int width, int height)
{
    // Storage is RGBA8 whatever the format, so one texture can take any of the pixel layouts Write
    // uploads. MAX_LEVEL 0 makes the single level complete without mipmaps.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    const bool alphaOnly = format == Alpha8;
    // Alpha8 pixels arrive in the red channel, so red is read as alpha and the colour as one:
    // white coverage.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alphaOnly ? GL_ONE : GL_RED);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alphaOnly ? GL_ONE : GL_GREEN);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alphaOnly ? GL_ONE : GL_BLUE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alphaOnly ? GL_RED : GL_ALPHA);
}

bool TextureUpload::Write(const ImageData& source, uint32_t textureFormat, int x, int y, int textureWidth,
                          int textureHeight)
{
    bool failed = false;
    // `converted` owns the new buffer, if any, and frees it on every return.
    std::unique_ptr<ImageData> converted(Converted(source, textureFormat, failed));
    if (failed) {
        DebugLog("Vexlor: pixels of format %d do not convert for a texture of format %d", int(source.ImageFormat()),
                 int(textureFormat));
        return false;
    }
    const ImageData& pixels = converted != nullptr ? *converted : source;
    GlPixels layout;
    if (!DirectPixels(pixels.ImageFormat(), layout) || pixels.Data() == nullptr) {
        return false;
    }
    // Clipping to the texture's right and bottom edges: a 100-wide source at x = 60 on a 128-wide
    // texture writes 68 columns from its left edge.
    const int width = std::min(pixels.Width(), textureWidth - x);
    const int height = std::min(pixels.Height(), textureHeight - y);
    if (x < 0 || y < 0 || width <= 0 || height <= 0) {
        return true;  // nothing of it lies on the texture
    }
    const int bytesPerPixel = pixels.BytesPerPixel();
    std::vector<uint8_t> packed;
    const uint8_t* data = pixels.Data();
    // GL's row length counts pixels, so the stride in bytes must divide by the pixel size. A
    // 3-byte R8G8B8 buffer with 16-byte rows leaves remainder 1 and is packed row by row.
    int rowLength = pixels.LineOffset() / bytesPerPixel;
    if (pixels.LineOffset() % bytesPerPixel != 0) {
        // Rows padded to no whole pixel: GL cannot step over them.
        packed.resize(size_t(width) * bytesPerPixel * height);
        for (int row = 0; row < height; ++row) {
            std::memcpy(&packed[size_t(row) * width * bytesPerPixel], pixels.RowData(row),
                        size_t(width) * bytesPerPixel);
        }
        data = packed.data();
        rowLength = width;
    }
    // Alignment 1 lets packed rows and odd strides start at any byte. The row length is reset to 0
    // afterwards so that later uploads read tightly packed rows.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout.format, layout.type, data);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}
