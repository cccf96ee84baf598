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

private:
    struct Entry {
        HICON handle;
        bool cursor;
        bool system;
        int id;
        CursorShape shape;
        IconPicture* picture;
    };

    CursorIconTable() = default;
    Entry* Find(HICON handle);
    const Entry* Find(HICON handle) const;
    HICON Add(bool cursor, bool system, int id, CursorShape shape, IconPicture* picture);

    std::vector<Entry> entries_;
};

}  // namespace win32layer
