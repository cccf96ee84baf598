// The process's GDI objects: device contexts, bitmaps and palettes, and which
// object is selected into which device context. A handle is a number of the
// table, never a pointer, so a stale handle is recognised instead of followed.
// New kinds of object (brushes, fonts, DIB sections, window DCs) are added as
// a GdiKind with its own record here.
#pragma once

#include "win32/gdi32.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace win32layer {

enum class GdiKind { DeviceContext, Bitmap, Palette };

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
};

struct PaletteObject : GdiObject {
    PaletteObject() : GdiObject(GdiKind::Palette) {}

    std::vector<PALETTEENTRY> entries;
};

struct DeviceContextObject : GdiObject {
    DeviceContextObject() : GdiObject(GdiKind::DeviceContext) {}

    bool memory = false;       // only memory DCs take bitmaps
    HBITMAP bitmap = nullptr;  // the selected bitmap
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

    // The 1 x 1 monochrome stock bitmap that every new memory DC holds.
    HBITMAP DefaultBitmap() const { return defaultBitmap_; }

private:
    GdiObjectTable();

    std::map<uintptr_t, std::unique_ptr<GdiObject>> objects_;
    uintptr_t nextHandle_ = 0x200010;
    HBITMAP defaultBitmap_ = nullptr;
};

}  // namespace win32layer
