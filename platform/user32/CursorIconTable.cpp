/*
 * Keeps a list of cursor and icon entries, each reached by a handle made from its index. System
 * cursors map Windows ids to shapes and are made once per id, on first request. System icons, and
 * program icons loaded from a bitmap in an icons folder beside the executable, are cached the same
 * way. Created entries carry mask and color bitmaps and a hotspot. Lookups skip destroyed entries,
 * and entries are never removed, so a handle is never reused.
 */
#include "CursorIconTable.h"

#include <unistd.h>

#include <string>

namespace win32layer {
namespace {

struct SystemCursorName {
    int id;
    CursorShape shape;
};

// Each id maps to one shape; 32512 and 32516 both give Arrow.
constexpr SystemCursorName kSystemCursors[] = {
    {32512, CursorShape::Arrow},     {32513, CursorShape::IBeam},  {32514, CursorShape::Wait},
    {32515, CursorShape::Crosshair}, {32516, CursorShape::Arrow},  {32642, CursorShape::SizeNWSE},
    {32643, CursorShape::SizeNESW},  {32644, CursorShape::SizeWE}, {32645, CursorShape::SizeNS},
    {32646, CursorShape::SizeAll},   {32648, CursorShape::No},     {32649, CursorShape::Hand},
    {32650, CursorShape::WaitArrow},
};

// A linear search; an unknown id gives NULL.
const SystemCursorName* FindSystemCursor(int id)
{
    for (const SystemCursorName& entry : kSystemCursors) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

std::string ProgramFolder()
{
    char path[4096];
    // readlink does not add a NUL, so the returned length builds the string. On failure the folder
    // is ".".
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    const std::string program(path, static_cast<size_t>(length));
    // Cuts at the last slash, so "/opt/app/run" gives "/opt/app". With no slash, npos keeps the
    // whole string.
    return program.substr(0, program.find_last_of('/'));
}

}  // namespace

CursorIconTable& CursorIconTable::Instance()
{
    // Never deleted, so it stays usable while other static objects are destroyed.
    static CursorIconTable* table = new CursorIconTable;  // cursors may be set by static objects
    return *table;
}

HCURSOR CursorIconTable::SystemCursor(int id)
{
    const SystemCursorName* name = FindSystemCursor(id);
    if (name == nullptr) {
        return nullptr;
    }
    for (const Entry& entry : entries_) {
        // One handle per id, reused on every later request.
        if (entry.cursor && entry.id == id) {
            return entry.handle;
        }
    }
    return Add(true, true, id, name->shape, nullptr);
}

HICON CursorIconTable::SystemIcon(int id)
{
    // Only ids 32512 to 32517 are accepted. The shape passed to Add means nothing for icons.
    if (id < 32512 || id > 32517) {
        return nullptr;
    }
    for (const Entry& entry : entries_) {
        if (!entry.cursor && entry.system && entry.id == id) {
            return entry.handle;
        }
    }
    return Add(false, true, id, CursorShape::Arrow, nullptr);
}

HICON CursorIconTable::ProgramIcon(int resourceId)
{
    for (const Entry& entry : entries_) {
        if (!entry.cursor && !entry.system && entry.id == resourceId) {
            return entry.handle;
        }
    }
    // Resource 101 gives "<folder>/icons/101.bmp". When loading fails nothing is stored, so the
    // next call tries the file again.
    const std::string file = ProgramFolder() + "/icons/" + std::to_string(resourceId) + ".bmp";
    IconPicture* picture = SdlVideo::LoadPicture(file);
    return picture != nullptr ? Add(false, false, resourceId, CursorShape::Arrow, picture) : nullptr;
}

bool CursorIconTable::IsCursor(HCURSOR cursor) const
{
    const Entry* entry = Find(cursor);
    return entry != nullptr && entry->cursor;
}

bool CursorIconTable::IsIcon(HICON icon) const
{
    const Entry* entry = Find(icon);
    return entry != nullptr && !entry->cursor;
}

const IconPicture* CursorIconTable::Picture(HICON icon) const
{
    const Entry* entry = Find(icon);
    return entry != nullptr ? entry->picture : nullptr;
}

bool CursorIconTable::Shape(HCURSOR cursor, CursorShape* shape) const
{
    const Entry* entry = Find(cursor);
    if (entry == nullptr || !entry->cursor) {
        return false;
    }
    *shape = entry->shape;
    return true;
}

CursorIconTable::Entry* CursorIconTable::Find(HICON handle)
{
    for (Entry& entry : entries_) {
        // Destroyed entries are skipped, so their handles are no longer found.
        if (entry.handle == handle && !entry.destroyed) {
            return &entry;
        }
    }
    return nullptr;
}

const CursorIconTable::Entry* CursorIconTable::Find(HICON handle) const
{
    for (const Entry& entry : entries_) {
        if (entry.handle == handle && !entry.destroyed) {
            return &entry;
        }
    }
    return nullptr;
}

HICON CursorIconTable::AddCreated(bool cursor, HBITMAP mask, HBITMAP color, POINT hotspot)
{
    // back() is the entry just added, because Add appends to the end.
    const HICON handle = Add(cursor, false, 0, CursorShape::Arrow, nullptr);
    Entry& entry = entries_.back();
    entry.mask = mask;
    entry.color = color;
    entry.hotspot = hotspot;
    return handle;
}

bool CursorIconTable::Created(HICON icon, HBITMAP* mask, HBITMAP* color, POINT* hotspot, bool* cursor) const
{
    const Entry* entry = Find(icon);
    // Only created entries have a mask, so system and program entries give false.
    if (entry == nullptr || entry->mask == nullptr) {
        return false;
    }
    *mask = entry->mask;
    *color = entry->color;
    *hotspot = entry->hotspot;
    *cursor = entry->cursor;
    return true;
}

bool CursorIconTable::Destroy(HICON icon)
{
    Entry* entry = Find(icon);
    if (entry == nullptr) {
        return false;
    }
    // Only created entries are destroyed. For system and program entries the call returns true but
    // the entry stays live. color may be NULL.
    if (entry->mask != nullptr) {
        DeleteObject(entry->mask);
        if (entry->color != nullptr) {
            DeleteObject(entry->color);
        }
        entry->mask = nullptr;
        entry->color = nullptr;
        entry->destroyed = true;
    }
    return true;
}

HICON CursorIconTable::Add(bool cursor, bool system, int id, CursorShape shape, IconPicture* picture)
{
    // The handle comes from the entry's index: the entry at index 2 gets 0x40014. Entries are
    // never removed, so handles are never reused.
    const HICON handle = reinterpret_cast<HICON>(static_cast<uintptr_t>(0x40010 + 2 * entries_.size()));
    entries_.push_back(Entry{handle, cursor, system, id, shape, picture});
    return handle;
}

}  // namespace win32layer
