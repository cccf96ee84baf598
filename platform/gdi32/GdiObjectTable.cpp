/*
 * Owns every GDI object of the process behind numeric handles and offers typed lookups over them.
 * Add gives each object a fresh handle and takes ownership of it. Remove drops the object, after
 * which Find and the typed finders answer null for that handle. Stock objects are created on first
 * request by Stock and cached by index, and SelectDefaults points a new DC at three of them. The
 * constructor registers the 1 x 1 monochrome default bitmap before any other object exists.
 */
#include "GdiObjectTable.h"

#include <iterator>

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
    // Two bytes per row, matching the 16-bit row padding that CreateBitmap uses.
    bitmap->bytesPerRow = 2;
    bitmap->bits.assign(2, 0);
    defaultBitmap_ = static_cast<HBITMAP>(Add(std::move(bitmap)));
}

HGDIOBJ GdiObjectTable::Stock(int index)
{
    // Each index is created once; later calls return the same handle.
    auto found = stock_.find(index);
    if (found != stock_.end()) {
        return found->second;
    }
    std::unique_ptr<GdiObject> object;
    const COLORREF brushes[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                RGB(0, 0, 0)};
    // WHITE_BRUSH up to the index below NULL_BRUSH take the five colours in order; NULL_BRUSH is
    // hollow.
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) {
        auto brush = std::make_unique<BrushObject>();
        brush->hollow = index == NULL_BRUSH;
        brush->color = index == NULL_BRUSH ? 0 : brushes[index];
        object = std::move(brush);
    } else if (index == ANSI_VAR_FONT || index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) {
        object = std::make_unique<FontObject>();
    } else if (index == DEFAULT_PALETTE) {
        // Windows' twenty static colours.
        const PALETTEENTRY colors[] = {{0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
                                       {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
                                       {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
                                       {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
                                       {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};
        auto palette = std::make_unique<PaletteObject>();
        palette->entries.assign(std::begin(colors), std::end(colors));
        object = std::move(palette);
    } else {
        // An unknown index is not cached, so each such call returns null again.
        return nullptr;
    }
    // Marked stock so that DeleteObject leaves the object in place and any number of DCs may
    // select it.
    object->stock = true;
    const HGDIOBJ handle = Add(std::move(object));
    stock_[index] = handle;
    return handle;
}

HGDIOBJ GdiObjectTable::Add(std::unique_ptr<GdiObject> object)
{
    // Handles only grow, in steps of 4, so the handle of a removed object stays unknown instead of
    // naming a newer one.
    const uintptr_t key = nextHandle_;
    nextHandle_ += 4;
    object->handle = reinterpret_cast<HGDIOBJ>(key);
    objects_[key] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(key);
}

void GdiObjectTable::Remove(HGDIOBJ handle) { objects_.erase(reinterpret_cast<uintptr_t>(handle)); }

GdiObject* GdiObjectTable::Find(HGDIOBJ handle)
{
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second.get();
}

DeviceContextObject* GdiObjectTable::FindDC(HDC handle)
{
    GdiObject* object = Find(handle);
    // A handle of another kind yields null rather than a wrongly typed pointer; the other finders
    // follow the same rule.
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

void GdiObjectTable::SelectDefaults(DeviceContextObject& context)
{
    // The bitmap is left alone; CreateCompatibleDC sets it separately.
    context.brush = static_cast<HBRUSH>(Stock(WHITE_BRUSH));
    context.font = static_cast<HFONT>(Stock(SYSTEM_FONT));
    context.palette = static_cast<HPALETTE>(Stock(DEFAULT_PALETTE));
}

RegionObject* GdiObjectTable::FindRegion(HRGN handle)
{
    GdiObject* object = Find(handle);
    return object != nullptr && object->kind == GdiKind::Region ? static_cast<RegionObject*>(object) : nullptr;
}

BrushObject* GdiObjectTable::FindBrush(HBRUSH handle)
{
    GdiObject* object = Find(handle);
    return object != nullptr && object->kind == GdiKind::Brush ? static_cast<BrushObject*>(object) : nullptr;
}

}  // namespace win32layer
