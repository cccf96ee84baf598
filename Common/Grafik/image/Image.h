// The older picture class: one block of pixels of 1 to 32 bits per pixel with
// a transparent colour, an optional compress list of every row's transparent
// and opaque runs, its own file layout, conversion between depths and the
// bridge to the format-neutral pixel buffer. Animations are lists of these.
//
// Depths: 1, 2 and 4 (packed palette indexes, the leftmost pixel in the high
// bits), 8 (palette index), 15 (X1R5G5B5), 16 (R5G6B5), 24 (bytes blue, green,
// red) and 32 (blue, green, red, unused). Rows follow each other without
// padding. The transparent colour is held in the pixel form of the depth.
//
// Compress list, per row: u16 count n, then n run bytes; bit 7 marks a
// transparent run, bits 0-6 its length (1 to 127, or 0 for the whole row).
//
// Image file: u8 kind (1 pixels, 5 with list, 6 with palette, 7 with both),
// u8 depth, u32 1, then the body (u16 width, u16 height, u32 transparent
// colour, pixels); kinds 5 and 7 add u32 list size and the list, kinds 6 and 7
// a zero byte and 256 entries of red, green, blue.
#pragma once

#include "win32/win32.h"

#include <cstddef>
#include <cstdint>

class IIOStream;
class ImageFileReader;
class Palette;
namespace Osk::Graphic {
class GFXPage;
class ImageData;
}

class Image {
public:
    Image();
    // The name must not be null.
    explicit Image(const char* lpszFileName);
    explicit Image(IIOStream& stream);
    Image(uint16_t width, uint16_t height, uint8_t depth, uint32_t auxValue, uint32_t transparentColor);
    // The pointer must not be null.
    explicit Image(const Image* pCopyImage);
    Image(const Image& other);
    Image& operator=(const Image& other);
    // Takes the pixels of the buffer; its palette and transparent colour stay
    // behind. Formats without an image depth and sizes beyond 16 bits leave the
    // image empty.
    explicit Image(const Osk::Graphic::ImageData& data);
    ~Image();

    // Empties the image, then makes zeroed pixels of the given size. 0 (and an
    // empty image) when the memory cannot be had.
    int Create(uint16_t width, uint16_t height, uint8_t depth, uint32_t auxValue, uint32_t transparentColor);
    // Frees the pixels and the list; the transparent colour stays.
    void Reset();

    uint8_t Depth() const { return depth_; }
    uint16_t Width() const { return width_; }
    uint16_t Height() const { return height_; }
    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    const uint8_t* CompressList() const { return list_; }
    int32_t CompressListSize() const { return listSize_; }
    uint32_t AuxValue() const { return auxValue_; }
    uint32_t TransparentColor() const { return transparentColor_; }
    size_t BytesPerLine() const { return BytesPerLine(depth_, width_); }
    size_t DataSize() const { return BytesPerLine() * height_; }
    static size_t BytesPerLine(uint8_t depth, uint16_t width);
    // Bytes per pixel of the depths 8 to 32; 0 (logged) for any other.
    static uint32_t GetFaktor(uint8_t depth);

    // Depths 8 to 32 only; outside the image a read gives 0 and a write does
    // nothing.
    uint32_t GetPixel(uint32_t x, uint32_t y) const;
    void SetPixel(uint32_t x, uint32_t y, uint32_t value);

    // rgb is 0xRRGGBB (a palette index up to depth 8) and is stored in the
    // pixel form of the depth.
    void SetTransparentColor(uint32_t rgb);
    // The transparent colour as 0xRRGGBB; up to depth 8 through the palette
    // when one is given.
    uint32_t TransparentColorRGB(const Palette* palette) const;

    // Rewrites the pixels and the transparent colour at the target depth; the
    // compress list is kept. 1 on success; 0 (logged, image unchanged) for the
    // current depth, a pair without a conversion, or depth 8 without a palette.
    int Convert(uint8_t target, const Palette* palette);
    // A new pixel buffer owned by the caller, or null.
    Osk::Graphic::ImageData* ToImageData() const;
    // A new image of w x h pixels owned by the caller holding the part of this
    // one that starts at (x, y); what lies beyond this image stays zero. Null
    // when (x, y) is outside, the image is empty, or w or h exceed 16 bits.
    Image* GetSection(uint16_t x, uint16_t y, uint32_t w, uint32_t h) const;

    // Builds the compress list from the pixels (write true) or only computes
    // its size (write false). Returns the list's size in bytes; 0 on failure.
    int Compress(bool write);
    // True when the list describes every row of this image exactly, or there
    // is no list. Every list that comes from outside is checked with this
    // before anything walks it.
    bool CompressListFits() const;

    // Writes the image file. 1 when every byte was written.
    int Save(const char* fileName, bool withList, const Palette* palette) const;
    // Writes the body at the file's current position.
    int SaveAt(HANDLE file) const;
    // Load and its forms check the depth, the sizes and the list against the
    // bytes the file still holds, and fail on a short read; a failed load
    // leaves the image empty. The palette of kinds 6 and 7 is not read.
    int Load(const char* fileName);
    // The same from an open file, which stays open.
    int LoadFromHandle(HANDLE file);
    // The same from a stream, which is closed afterwards.
    bool LoadFromStream(IIOStream& stream);
    // Reads a body at the file's current position.
    int LoadAt(HANDLE file, uint8_t depth);
    // The same from a reader that a caller shares between several bodies.
    int LoadAt(ImageFileReader& in, uint8_t depth);
    // BTN picture: u16 width, u16 height, pixels; no transparent colour. A
    // depth of 16 is read as 15.
    int LoadBTN(const char* fileName, uint8_t depth);
    int LoadBTNAt(HANDLE file, uint8_t depth);
    int LoadBTNAt(ImageFileReader& in, uint8_t depth);
    // Uncompressed TGA stored bottom-up; 16-bit files hold 5-5-5 pixels and
    // load at depth 15.
    int LoadTGA(const char* fileName);

    // Flags of PutImage.
    static constexpr uint32_t kPutTransparent = 0x001;  // skip pixels of the transparent colour
    static constexpr uint32_t kPutMirrorX = 0x002;      // with kPutTransparent
    static constexpr uint32_t kPutMirrorY = 0x004;      // with kPutTransparent
    static constexpr uint32_t kPutShadow = 0x040;       // 15/16 bits, with kPutTransparent
    static constexpr uint32_t kPutAlphaMask = 0x100;    // 15/16 bits
    static constexpr uint32_t kPutBlend = 0x200;        // 15/16 bits, with kPutTransparent
    static constexpr uint32_t kPutCompressed = 0x400;   // only the opaque runs of the list
    static constexpr uint32_t kPutAlphaMap = 0x800;     // the image is an 8-bit alpha map
    static constexpr uint32_t kPutAutomatic = 0x1000;   // alone: kPutCompressed when there is a list

    // Draws the image with its top left corner at (x, y), relative to the
    // page's view offset, clipped to the page's clip rectangle. An image of
    // another depth converts itself to the page's depth for good. The mask
    // image is the shadow mask (same size, compared with its own transparent
    // colour), the 8-bit alpha mask (same size, with its own compress list) or,
    // for the alpha map, the holder of the colour (its transparent colour).
    // 1 when the image was drawn or lies outside the clip rectangle.
    int PutImage(Osk::Graphic::GFXPage* page, int x, int y, uint32_t flags, Image* mask);
    // Copies the page rectangle of the image's size at (x, y), in page
    // coordinates, into the image; parts beyond the page stay as they were.
    int GetImage(Osk::Graphic::GFXPage* page, int x, int y);
    // Makes the image width x height pixels at the page's depth, then GetImage.
    int GetNewImage(Osk::Graphic::GFXPage* page, int x, int y, uint16_t width, uint16_t height);
    // Draws an 8-bit image transparently at (x, y) in page coordinates, writing
    // `to` wherever the image holds `from`.
    int PutImageReplaceColor(Osk::Graphic::GFXPage* page, int x, int y, uint32_t from, uint8_t to);
    // Draws a 15/16-bit image at (x, y) in page coordinates with each row
    // stretched about the image's middle by a factor interpolated from
    // `widthTable`, which holds tableSize + 1 values; `phase` shifts the row's
    // place in the table.
    int PutImageScale(Osk::Graphic::GFXPage* page, int x, int y, const float* widthTable, float phase,
                      uint32_t tableSize);

private:
    // The visible part of a PutImage: destination (x, y) on the page, w x h
    // pixels, starting at pixel (sx, sy) of the image.
    struct DrawArea {
        int32_t x;
        int32_t y;
        int32_t w;
        int32_t h;
        int32_t sx;
        int32_t sy;
    };
    uint8_t* PageStart(const Osk::Graphic::GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel) const;
    const uint8_t* SourceStart(const DrawArea& area, uint32_t bytesPerPixel) const;
    // The row workers of PutImage.
    void PutPlain(Osk::Graphic::GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel) const;
    void PutPacked(Osk::Graphic::GFXPage& page, const DrawArea& area) const;
    void PutTransparent(Osk::Graphic::GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel, uint32_t flags,
                        const Image* mask) const;
    void PutCompressed(Osk::Graphic::GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel) const;
    void PutCompressedAlphaMask(Osk::Graphic::GFXPage& page, const DrawArea& area, uint32_t bytesPerPixel,
                                const Image* mask) const;
    void PutCompressedAlpha(Osk::Graphic::GFXPage* page, const DrawArea& area, uint32_t bytesPerPixel,
                            const Image* mask) const;
    // Blends byteCount / 2 page pixels towards the source by the mask's alpha.
    void PutAlphaMaskSector(uint8_t* destination, const uint8_t* source, const uint8_t* alpha,
                            uint32_t byteCount) const;
    // Blends the page pixels of byteCount bytes towards `color` by the alpha
    // bytes; alpha values below 8 leave a pixel alone.
    static void PutAlphaSector(uint8_t* destination, const uint8_t* alpha, uint32_t byteCount, uint32_t color,
                               uint8_t pageDepth);
    // Clips the image at (x, y) to the page's clip rectangle. False when
    // nothing of it is visible.
    bool ClipToPage(const Osk::Graphic::GFXPage& page, int64_t x, int64_t y, DrawArea& area) const;
    void CopyFrom(const Image& source);
    // Emits (or, with write false, only counts) the bytes of one run.
    uint32_t WriteRun(uint8_t* out, uint32_t length, bool transparent, bool write) const;
    // Counts, or with `out` writes, the whole list; in 64 bits, as a list can
    // outgrow its 32-bit size.
    int64_t BuildList(uint8_t* out) const;
    bool ReleaseList();
    // Reads an image file from its first byte: header, body and list.
    int ReadImageFile(ImageFileReader& in);
    // Reads a body of u16 width, u16 height, the transparent colour when
    // `withTransparent`, and the pixels.
    int ReadBody(ImageFileReader& in, uint8_t depth, bool withTransparent, const char* function);

    uint8_t depth_ = 0;
    uint8_t* list_ = nullptr;  // a GlobalAlloc block
    uint8_t* data_ = nullptr;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    int32_t listSize_ = 0;
    uint32_t auxValue_ = 0;
    uint32_t transparentColor_ = 0;
};
