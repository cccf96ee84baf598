#include "GdiObjectTable.h"

namespace win32layer {

GdiObjectTable& GdiObjectTable::Instance()
{
    // Leaked on purpose: pages and windows may release their objects from
    // other statics' destructors at exit.
    static GdiObjectTable* table = new GdiObjectTable;
    return *table;
}

GdiObjectTable::GdiObjectTable()
{
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->stock = true;
    bitmap->width = 1;
    bitmap->height = 1;
    bitmap->bitsPerPixel = 1;
    bitmap->bytesPerRow = 2;
    bitmap->bits.assign(2, 0);
    defaultBitmap_ = static_cast<HBITMAP>(Add(std::move(bitmap)));
}

HGDIOBJ GdiObjectTable::Add(std::unique_ptr<GdiObject> object)
{
    const uintptr_t key = nextHandle_;
    nextHandle_ += 4;
    object->handle = reinterpret_cast<HGDIOBJ>(key);
    objects_[key] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(key);
}

void GdiObjectTable::Remove(HGDIOBJ handle)
{
    objects_.erase(reinterpret_cast<uintptr_t>(handle));
}

GdiObject* GdiObjectTable::Find(HGDIOBJ handle)
{
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second.get();
}

DeviceContextObject* GdiObjectTable::FindDC(HDC handle)
{
    GdiObject* object = Find(handle);
    return object != nullptr && object->kind == GdiKind::DeviceContext ? static_cast<DeviceContextObject*>(object)
                                                                        : nullptr;
}

BitmapObject* GdiObjectTable::FindBitmap(HBITMAP handle)
{
    GdiObject* object = Find(handle);
    return object != nullptr && object->kind == GdiKind::Bitmap ? static_cast<BitmapObject*>(object) : nullptr;
}

PaletteObject* GdiObjectTable::FindPalette(HPALETTE handle)
{
    GdiObject* object = Find(handle);
    return object != nullptr && object->kind == GdiKind::Palette ? static_cast<PaletteObject*>(object) : nullptr;
}

}  // namespace win32layer
