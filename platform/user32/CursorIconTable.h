// The process's cursors and icons. A handle is a number of the table. System
// cursors are SDL's system cursors; the program's icon of resource id N is the
// picture "icons/N.bmp" in the program folder, since a Linux program file has
// no resources. Loading the same cursor or icon again gives the same handle.
#pragma once

#include "win32/user32.h"

#include <vector>

struct SDL_Surface;
struct SDL_Cursor;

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
    SDL_Surface* IconPicture(HICON icon) const;
    // Made on first use; needs SDL video to be running.
    SDL_Cursor* SdlCursor(HCURSOR cursor);

private:
    struct Entry {
        HICON handle;
        bool cursor;
        bool system;
        int id;
        SDL_Surface* picture;
        SDL_Cursor* sdlCursor;
    };

    CursorIconTable() = default;
    Entry* Find(HICON handle);
    const Entry* Find(HICON handle) const;
    HICON Add(bool cursor, bool system, int id, SDL_Surface* picture);

    std::vector<Entry> entries_;
};

}  // namespace win32layer
