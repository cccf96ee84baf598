#include "CursorIconTable.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <string>

namespace win32layer {
namespace {

struct SystemCursorName {
    int id;
    SDL_SystemCursor cursor;
};

constexpr SystemCursorName kSystemCursors[] = {
    {32512, SDL_SYSTEM_CURSOR_ARROW},     {32513, SDL_SYSTEM_CURSOR_IBEAM},  {32514, SDL_SYSTEM_CURSOR_WAIT},
    {32515, SDL_SYSTEM_CURSOR_CROSSHAIR}, {32516, SDL_SYSTEM_CURSOR_ARROW},  {32642, SDL_SYSTEM_CURSOR_SIZENWSE},
    {32643, SDL_SYSTEM_CURSOR_SIZENESW},  {32644, SDL_SYSTEM_CURSOR_SIZEWE}, {32645, SDL_SYSTEM_CURSOR_SIZENS},
    {32646, SDL_SYSTEM_CURSOR_SIZEALL},   {32648, SDL_SYSTEM_CURSOR_NO},     {32649, SDL_SYSTEM_CURSOR_HAND},
    {32650, SDL_SYSTEM_CURSOR_WAITARROW},
};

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
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.find_last_of('/'));
}

}  // namespace

CursorIconTable& CursorIconTable::Instance()
{
    static CursorIconTable* table = new CursorIconTable;  // cursors may be set by static objects
    return *table;
}

HCURSOR CursorIconTable::SystemCursor(int id)
{
    if (FindSystemCursor(id) == nullptr) {
        return nullptr;
    }
    for (const Entry& entry : entries_) {
        if (entry.cursor && entry.id == id) {
            return entry.handle;
        }
    }
    return Add(true, true, id, nullptr);
}

HICON CursorIconTable::SystemIcon(int id)
{
    if (id < 32512 || id > 32517) {
        return nullptr;
    }
    for (const Entry& entry : entries_) {
        if (!entry.cursor && entry.system && entry.id == id) {
            return entry.handle;
        }
    }
    return Add(false, true, id, nullptr);
}

HICON CursorIconTable::ProgramIcon(int resourceId)
{
    for (const Entry& entry : entries_) {
        if (!entry.cursor && !entry.system && entry.id == resourceId) {
            return entry.handle;
        }
    }
    const std::string file = ProgramFolder() + "/icons/" + std::to_string(resourceId) + ".bmp";
    SDL_Surface* picture = SDL_LoadBMP(file.c_str());
    return picture != nullptr ? Add(false, false, resourceId, picture) : nullptr;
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

SDL_Surface* CursorIconTable::IconPicture(HICON icon) const
{
    const Entry* entry = Find(icon);
    return entry != nullptr ? entry->picture : nullptr;
}

SDL_Cursor* CursorIconTable::SdlCursor(HCURSOR cursor)
{
    Entry* entry = Find(cursor);
    if (entry == nullptr || !entry->cursor) {
        return nullptr;
    }
    if (entry->sdlCursor == nullptr) {
        entry->sdlCursor = SDL_CreateSystemCursor(FindSystemCursor(entry->id)->cursor);
    }
    return entry->sdlCursor;
}

CursorIconTable::Entry* CursorIconTable::Find(HICON handle)
{
    for (Entry& entry : entries_) {
        if (entry.handle == handle) {
            return &entry;
        }
    }
    return nullptr;
}

const CursorIconTable::Entry* CursorIconTable::Find(HICON handle) const
{
    for (const Entry& entry : entries_) {
        if (entry.handle == handle) {
            return &entry;
        }
    }
    return nullptr;
}

HICON CursorIconTable::Add(bool cursor, bool system, int id, SDL_Surface* picture)
{
    const HICON handle = reinterpret_cast<HICON>(static_cast<uintptr_t>(0x40010 + 2 * entries_.size()));
    entries_.push_back(Entry{handle, cursor, system, id, picture, nullptr});
    return handle;
}

}  // namespace win32layer
