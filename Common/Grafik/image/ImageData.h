// The format-neutral pixel buffer: one rectangular image in one of the numbered
// pixel formats, with its row layout, its palette and a transparent colour.
// Image files load into it and save from it, it converts itself between
// formats, and the drawing context is a pixel buffer with drawing added.
#pragma once

#include "Common/Grafik/image/ImageFormat.h"
#include "Common/Grafik/image/Palette.h"

#include <cstdint>

namespace Osk::Graphic {

class ImageData {
public:
    ImageData();
    ImageData(const ImageData& other);
    ImageData& operator=(const ImageData& other);

    // The virtual operations keep this order; the drawing context overrides
    // them and adds its own after them.
    virtual ~ImageData();
    // Replaces the pixels by their conversion into `format`; see ConvertInto.
    // The buffer then has the window's size. The old pixels stay until the new
    // ones exist, so a failure leaves the buffer as it was.
    virtual bool ConvertSelfTo(::ImageFormat format, int lineOffset = 0, uint8_t keyFlag = 0, uint32_t key = 0,
                               int x = 0, int y = 0, int w = 0, int h = 0);
    // Attaches outside pixels, which stay the caller's; `lineOffset` 0 means
    // the natural one. Refused (false, buffer unchanged) for a null pointer, a
    // size that is not positive, a line offset shorter than a row, or sizes
    // beyond 32 bits.
    virtual bool SetData(int width, int height, int lineOffset, ::ImageFormat format, uint8_t* data);
    // Allocates zeroed pixels owned by the buffer and gives the palette formats
    // their black palette; `lineOffset` 0 means the natural one. Refused like
    // SetData; false also when the memory cannot be had (the buffer then has
    // no pixels and should be discarded).
    virtual bool CreateData(int width, int height, ::ImageFormat format, int lineOffset = 0);

    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int LineOffset() const { return lineOffset_; }
    ::ImageFormat ImageFormat() const { return format_; }
    uint32_t TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(uint32_t color) { transparentColor_ = color; }
    bool AuxFlag() const { return auxFlag_; }
    void SetAuxFlag(bool flag) { auxFlag_ = flag; }
    // Hands the pixel memory to the buffer (it must come from new[]) or takes
    // it back from it.
    void SetOwnsData(bool owns) { ownsData_ = owns; }
    ::Palette& Palette() { return palette_; }
    const ::Palette& Palette() const { return palette_; }
    void SetPalette(const ::Palette& palette) { palette_ = palette; }
    bool HasPalette() const { return palette_.Entries() > 0; }

    int BytesPerLine() const { return bytesPerLine_; }
    int BytesPerPixel() const { return FormatBytesPerPixel(format_); }
    int Depth() const { return FormatDepth(format_); }
    // Bytes of the pixel memory (line offset x height).
    int64_t DataSize() const { return int64_t(lineOffset_) * height_; }
    // Bytes the pixels occupy without row padding.
    int64_t PackedSize() const { return int64_t(bytesPerLine_) * height_; }

    // Row y, or the start of the pixels for a row outside the image.
    uint8_t* RowData(int y);
    const uint8_t* RowData(int y) const;
    // The byte that holds pixel (x, y), or the start of the pixels for a
    // position outside the image.
    uint8_t* PixelAddress(int x, int y);
    const uint8_t* PixelAddress(int x, int y) const;
    // The raw pixel value of the formats 1 to 9 (24-bit pixels as 0x00RRGGBB).
    uint32_t GetPixel(int x, int y) const;
    // The pixel as 0xAARRGGBB.
    uint32_t GetPixelRGB(int x, int y) const;

    // Writes the window (x, y, w, h; w and h of 0 mean the whole width and
    // height) into `target`, whose format selects the conversion. With a key
    // flag, pixels of the colour `key` (0xRRGGBB) become transparent in a target
    // with alpha. False when the target has no pixels, the window is not inside
    // this buffer, the target is smaller than the window, or the pair of
    // formats has no conversion.
    bool ConvertInto(ImageData* target, uint8_t keyFlag = 0, uint32_t key = 0, int x = 0, int y = 0, int w = 0,
                     int h = 0) const;
    // A new buffer, owned by the caller, holding the converted window; null on
    // failure.
    ImageData* ConvertTo(::ImageFormat format, int lineOffset = 0, uint8_t keyFlag = 0, uint32_t key = 0, int x = 0,
                         int y = 0, int w = 0, int h = 0) const;

protected:
    uint8_t* data_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t lineOffset_ = 0;
    int32_t bytesPerLine_ = 0;
    uint32_t transparentColor_ = 0;
    ::ImageFormat format_ = NoImageFormat;
    ::Palette palette_ = ::Palette(0);
    bool ownsData_ = false;
    bool auxFlag_ = false;

private:
    // Copies pixels, palette, transparent colour and auxiliary flag of `other`,
    // creating the pixels through the virtual CreateData when `throughVirtual`.
    void CopyFrom(const ImageData& other, bool throughVirtual);
    void FreeData();
    // Logs and answers false unless the window is a non-empty part of the image.
    bool CheckWindow(const char* function, int x, int y, int w, int h) const;
    // Copies the window's pixels unchanged into a target of the same format.
    void CopyWindowInto(ImageData& target, int x, int y, int w, int h) const;
};

}  // namespace Osk::Graphic
