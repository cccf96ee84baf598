// The process's cursors and icons. A handle is a number of the table. System
// cursors are the display's own shapes; the program's icon of resource id N is the
// picture "icons/N.bmp" in the program folder, since a Linux program file has
// no resources. Loading the same cursor or icon again gives the same handle.
#pragma once

#include "../sdl/SdlVideo.h"
#include "win32/user32.h"

#include <vector>

namespace win32layer {

class CursorIconTable {
public:
    static CursorIconTable& Instance();

    // NULL for an id that is not a system cursor or icon.
    HCURSOR SystemCursor(int id);
    HICON SystemIcon(int id);
    // NULL when the program folder has no picture for the id.
    HICON ProgramIcon(int resourceId);

    bool IsCursor(HCURSOR cursor) const;
    bool IsIcon(HICON icon) const;
    const IconPicture* Picture(HICON icon) const;
    // False for a handle that is not a cursor.
    bool Shape(HCURSOR cursor, CursorShape* shape) const;

    // An icon or cursor made from bitmaps, which the table takes.
    HICON AddCreated(bool cursor, HBITMAP mask, HBITMAP color, POINT hotspot);
    // The bitmaps of an icon made from bitmaps (null for others) and its hot spot.
    bool Created(HICON icon, HBITMAP* mask, HBITMAP* color, POINT* hotspot, bool* cursor) const;
    // Frees a made icon's bitmaps; its handle is not used again. False for a
    // handle that is no icon or cursor.
    bool Destroy(HICON icon);

private:
    struct Entry {
        HICON handle;
        bool cursor;
        bool system;
        int id;
        CursorShape shape;
        IconPicture* picture;
        // Icons made from bitmaps keep them.
        HBITMAP mask = nullptr;
        HBITMAP color = nullptr;
        POINT hotspot{};
        bool destroyed = false;
    };

    CursorIconTable() = default;
    Entry* Find(HICON handle);
    const Entry* Find(HICON handle) const;
    HICON Add(bool cursor, bool system, int id, CursorShape shape, IconPicture* picture);

    std::vector<Entry> entries_;
};

}  // namespace win32layer
