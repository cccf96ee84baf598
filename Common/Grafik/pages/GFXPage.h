// A software drawing surface: rows of pixels of 1, 4, 8, 15, 16, 24 or 32
// bits, a view offset that moves the coordinate origin, an inclusive clip
// rectangle, and the Windows handles that a page shown on screen needs. The
// page draws its own pixels, lines and shapes. It does not own its pixel
// memory: the page kinds that derive from it (a DIB section, a locked DirectDraw
// surface) provide it and release it.
#pragma once

#include "win32/win32.h"

#include <cstdint>

class Palette;

namespace Osk::Graphic {

class GFXPage {
public:
    // Bits of Type().
    static constexpr uint32_t kTypeNeedsLock = 0x80000000u;  // pixels only while the page is locked
    static constexpr uint32_t kType555 = 0x40000000u;        // 16-bit pixels in 5-5-5
    static constexpr uint32_t kType565 = 0x20000000u;        // 16-bit pixels in 5-6-5

    GFXPage();
    virtual ~GFXPage();
    GFXPage(const GFXPage&) = delete;
    GFXPage& operator=(const GFXPage&) = delete;

    virtual HDC GetDC() const;
    virtual void Refresh();
    virtual HWND GetWindow() const;
    virtual void SetPalette(const Palette& palette);
    virtual void GetPalette(Palette& palette) const;

    // Sets the geometry; rows are padded to whole 32-bit words and the clip
    // rectangle covers the page.
    bool Init(HWND window, int32_t width, int32_t height, uint8_t depth);
    // Gives back the bitmap, device context and palette and empties the page.
    // The view offset stays.
    bool Release();

    // Inclusive; all four -1 select the whole page. Corners are sorted and
    // kept on the page.
    void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Exactly kType555 also makes the page 15 bits deep.
    void SetType(uint32_t flags);
    void SetLineOffset(int32_t lineOffset) { lineOffset_ = lineOffset; }
    void SetViewOffset(int32_t x, int32_t y);
    // Each deletes the handle the page held before and keeps the new one.
    void SetDC(HDC dc);
    void SetPaletteHandle(HPALETTE palette);
    void SetBitmap(HBITMAP bitmap);

    uint8_t* Data() const { return data_; }
    int32_t ViewOffsetX() const { return viewX_; }
    int32_t ViewOffsetY() const { return viewY_; }
    uint8_t Depth() const { return depth_; }
    uint32_t Type() const { return type_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t LineOffset() const { return lineOffset_; }
    int32_t ClipLeft() const { return clipLeft_; }
    int32_t ClipTop() const { return clipTop_; }
    int32_t ClipRight() const { return clipRight_; }
    int32_t ClipBottom() const { return clipBottom_; }
    HPALETTE PaletteHandle() const { return palette_; }
    HBITMAP Bitmap() const { return bitmap_; }

    // Colours are pixel values of the page depth. Where `absolute` is false the
    // coordinates are relative to the view offset; GetPixel, Darken, Brighten,
    // Halve, Box and the ellipses always take view coordinates.
    void PutPixel(int32_t x, int32_t y, uint32_t color, bool absolute);
    // Reads 0 outside the page; the clip rectangle does not apply.
    uint32_t GetPixel(int32_t x, int32_t y) const;
    // 15- and 16-bit pages only: each channel one level darker or brighter per
    // step (at most 64 steps), or all channels halved.
    void Darken(int32_t x, int32_t y, uint32_t count);
    void Brighten(int32_t x, int32_t y, uint32_t count);
    void Halve(int32_t x, int32_t y);

    void HLine(int32_t x1, int32_t x2, int32_t y, uint32_t color, bool absolute);
    // Cohen-Sutherland outcode against the clip rectangle: 1 below, 2 above,
    // 8 right, 4 left.
    uint8_t ClipCode(int32_t x, int32_t y) const;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, bool absolute);
    // Bresenham; pixels outside the clip rectangle are skipped one by one.
    void LineUnclipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, bool absolute);
    void FilledBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, bool absolute);
    void Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color);
    void Ellipse(int32_t centerX, int32_t centerY, int32_t radiusX, int32_t radiusY, uint32_t color);
    void Ellipse64(int32_t centerX, int32_t centerY, int32_t radiusX, int32_t radiusY, uint32_t color);
    void FilledEllipse(int32_t centerX, int32_t centerY, int32_t radiusX, int32_t radiusY, uint32_t color);

    // Pixel values for the page depth (0 at depths other than 15, 16, 24, 32).
    // PackRGB takes channels at the depth's own precision, PackRGB8 8-bit
    // channels, PackColorRef a Windows 0x00BBGGRR and PackRGBValue 0x00RRGGBB.
    uint32_t PackRGB(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) const;
    uint32_t PackRGB8(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) const;
    uint32_t PackColorRef(uint32_t value) const;
    uint32_t PackRGBValue(uint32_t value) const;

protected:
    uint8_t* PixelRow(int32_t y) const { return data_ + static_cast<ptrdiff_t>(y) * lineOffset_; }

    // Filled in by the page kinds.
    uint8_t* data_ = nullptr;
    int32_t viewX_ = 0;
    int32_t viewY_ = 0;
    uint8_t depth_ = 0;
    uint32_t type_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t lineOffset_ = 0;
    int32_t clipLeft_ = 0;
    int32_t clipTop_ = 0;
    int32_t clipRight_ = 0;
    int32_t clipBottom_ = 0;
    HDC dc_ = nullptr;
    HWND window_ = nullptr;
    HPALETTE palette_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    // What selecting the bitmap into the device context replaced.
    HGDIOBJ previousObject_ = nullptr;

private:
    // Shared by Ellipse and Ellipse64 and, with `filled`, FilledEllipse.
    void TraceEllipse(int32_t centerX, int32_t centerY, int32_t radiusX, int32_t radiusY, uint32_t color, bool filled);
    void ChangeChannels(int32_t x, int32_t y, uint32_t count, bool brighter);
};

}  // namespace Osk::Graphic
