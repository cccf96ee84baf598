// The process's GDI objects: device contexts, bitmaps and palettes, and which
// object is selected into which device context. A handle is a number of the
// table, never a pointer, so a stale handle is recognised instead of followed.
// Each kind of object is a GdiKind with its own record here.
#pragma once

#include "win32/gdi32.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace win32layer {

enum class GdiKind { DeviceContext, Bitmap, Palette, Brush, Font, Region };

// Larger bitmaps fail as they would on Windows when memory runs out.
constexpr uint64_t kMaxBitmapBytes = uint64_t(1) << 28;

struct GdiObject {
    explicit GdiObject(GdiKind objectKind) : kind(objectKind) {}
    virtual ~GdiObject() = default;

    const GdiKind kind;
    HGDIOBJ handle = nullptr;
    // Stock objects belong to the process: any number of DCs may select them
    // and deleting them does nothing.
    bool stock = false;
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}

    int width = 0;
    int height = 0;
    UINT bitsPerPixel = 0;
    size_t bytesPerRow = 0;
    std::vector<BYTE> bits;
    // The memory DC the bitmap is selected into; a bitmap is in one DC at most.
    // Not kept for stock bitmaps.
    HDC selectedInto = nullptr;

    // A DIB section: rows DWORD-aligned, bottom row first unless top-down, the
    // colour table for depths up to 8, and 5-6-5 pixels at depth 16 when its
    // masks say so. Other bitmaps are top-down.
    bool dibSection = false;
    bool topDown = true;
    bool rgb565 = false;
    std::vector<RGBQUAD> colors;
};

struct PaletteObject : GdiObject {
    PaletteObject() : GdiObject(GdiKind::Palette) {}

    std::vector<PALETTEENTRY> entries;
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(GdiKind::Brush) {}

    COLORREF color = 0;
    bool hollow = false;
};

// Every font draws with the layer's one bitmap font.
struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiKind::Font) {}
};

// A region as non-overlapping rectangles (right and bottom exclusive), each
// non-empty.
struct RegionObject : GdiObject {
    RegionObject() : GdiObject(GdiKind::Region) {}

    // NULLREGION, SIMPLEREGION or COMPLEXREGION, as the region calls answer.
    int Kind() const { return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION; }

    std::vector<RECT> rects;
};

struct DeviceContextObject : GdiObject {
    DeviceContextObject() : GdiObject(GdiKind::DeviceContext) {}

    bool memory = false;       // only memory DCs take bitmaps
    HBITMAP bitmap = nullptr;  // the selected bitmap
    // A window DC draws into the window's client area; NULL for the screen DC.
    HWND window = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
};

class GdiObjectTable {
public:
    static GdiObjectTable& Instance();

    // Takes the object, gives it its handle and returns it.
    HGDIOBJ Add(std::unique_ptr<GdiObject> object);
    void Remove(HGDIOBJ handle);

    GdiObject* Find(HGDIOBJ handle);
    DeviceContextObject* FindDC(HDC handle);
    BitmapObject* FindBitmap(HBITMAP handle);
    PaletteObject* FindPalette(HPALETTE handle);
    BrushObject* FindBrush(HBRUSH handle);
    RegionObject* FindRegion(HRGN handle);

    // The stock objects of GetStockObject, made on first use; NULL for an
    // index that names none.
    HGDIOBJ Stock(int index);
    // What a new DC holds: the white brush, the system font, the default palette.
    void SelectDefaults(DeviceContextObject& context);

    // The 1 x 1 monochrome stock bitmap that every new memory DC holds.
    HBITMAP DefaultBitmap() const { return defaultBitmap_; }

private:
    GdiObjectTable();

    std::map<uintptr_t, std::unique_ptr<GdiObject>> objects_;
    uintptr_t nextHandle_ = 0x200010;
    HBITMAP defaultBitmap_ = nullptr;
    std::map<int, HGDIOBJ> stock_;
};

}  // namespace win32layer
