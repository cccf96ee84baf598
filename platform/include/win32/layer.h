// Functions of the stand-in layer outside the Win32 names: the text and path
// rules that the layer applies at every Linux border. The back-ends and the
// tests use them; the system itself calls only Win32 names.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace win32layer {

// The system's 8-bit text is ISO 8859-1. Characters outside Latin-1 are
// dropped on the way in, as are malformed UTF-8 sequences.
std::string Latin1ToUtf8(std::string_view latin1);
std::string Utf8ToLatin1(std::string_view utf8);

// Wide text is UTF-16. Latin-1 is its first 256 code points; a unit above
// 0xFF has no Latin-1 form and makes Utf16ToLatin1 fail.
std::u16string Latin1ToUtf16(std::string_view latin1);
bool Utf16ToLatin1(std::u16string_view utf16, std::string& latin1);
// Every character of UTF-16 text in UTF-8. A surrogate unit without its other
// half is U+FFFD, or no character at all when `dropLoneSurrogates`.
std::string Utf16ToUtf8(std::u16string_view utf16, bool dropLoneSurrogates = false);

// Letter case folded as Windows compares names: ASCII and the Latin-1 letters.
char FoldCase(char c);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The one conversion of a Windows path into a Linux one. "Z:\a\b" becomes
// "/a/b", "\a" becomes "/a", "a\b" stays relative as "a/b"; both separators
// are accepted. When a component does not exist in the exact letter case, it
// is looked up without regard to case. Another drive letter, a "\\server"
// name or an empty text gives an empty result.
std::string ToLinuxPath(std::string_view windowsPath);

// Whether a file name matches a pattern of FindFirstFile, both Latin-1, as
// Windows matches them: letter case is ignored, "*" stands for any run of
// characters, "?" for one character or for none before a "." or the end,
// "*." for names without a dot, and a "." before "*" or "?" or at the end of
// the pattern also matches the end of a name without one ("*.*" matches
// every name).
bool MatchesFindPattern(std::string_view pattern, std::string_view name);

// The folder LoadLibraryA looks in, as a Linux path: the program's own
// folder, unless a test has named another (an empty text restores it).
std::string LibraryFolder();
void SetLibraryFolder(std::string_view linuxFolder);

// "/a/b" as the program sees it: "Z:\a\b" (Latin-1).
std::string ToWindowsPath(std::string_view linuxPath);

// The layer's private folder for talking to other processes of the same
// user: under $XDG_RUNTIME_DIR, or under /tmp when that is not set. The
// folder is created with mode 0700 and refused (empty result) when it belongs
// to someone else or others may enter it.
std::string PrivateRuntimeFolder();

// The clock that QueryPerformanceCounter and timeGetTime read, in
// nanoseconds: the monotonic clock, or the test clock while one is in use.
uint64_t ClockNanoseconds();

// A test clock that moves only when told, so that tests of timing code need
// no real waiting. It stays in use until UseSystemClock.
void UseTestClock(uint64_t startNanoseconds);
void AdvanceTestClock(uint64_t nanoseconds);
void UseSystemClock();

// While off, QueryPerformanceFrequency and QueryPerformanceCounter fail, as on
// a machine without a performance counter. On at start.
void SetPerformanceCounterAvailable(bool available);
bool PerformanceCounterAvailable();

// Scripted input, for test runs of the whole program. Two environment
// variables, read once (RestartScriptedInput reads them again):
// - TARNEL_INPUT_SCRIPT=<file>: the layer reads the file at its first message
//   pump (once SDL video runs) and from then on pushes each step into SDL's event queue when it is
//   due, where it becomes WM_KEYDOWN, WM_KEYUP ... as the keyboard's events
//   do. One step a line, "<when> <what>":
//     120 Space down          at frame 120 (120 frames were drawn)
//     2000ms Left Shift up    2000 ms of this clock after the script was read
//     300 screenshot menu     a screenshot request named "menu"
//     310 wait message        holds the script until a WM_COPYDATA from
//                             another process has been delivered (at most
//                             60 s): no step comes due, no frame is counted
//                             and the fixed frame clock stands still; the
//                             layer says so on standard error when it starts
//     900 quit                SDL's quit event
//   Key names are SDL's (SDL_GetScancodeFromName, else SDL_GetKeyFromName);
//   keys go to the active window, and a key that types a character also
//   types it (WM_CHAR), as SDL's default US layout has it. A line that cannot
//   be read is skipped with a line on standard error naming its number. The
//   script's quit makes the layer post WM_CLOSE to every shown top-level
//   window; SDL's own quit events stay ignored.
// - TARNEL_FIXED_FRAME_MS=<1..1000>: the clock of QueryPerformanceCounter and
//   timeGetTime is the test clock, starting at one second and moving on by that
//   many milliseconds at each drawn frame only, so runs repeat exactly.
// A frame is drawn when FramePresented is called: the renderer back-end calls
// it after each buffer swap, a DirectDraw Flip of the primary surface calls it.
void FramePresented();
// The oldest screenshot request of the script that has come due, and forgets
// it; false when none is waiting. The name is the script's (letters, digits,
// '_', '-', '.'); where the picture goes is the application's choice.
bool TakeScreenshotRequest(std::string* name);
// Forgets the script, the frames counted and the waiting requests, and reads
// both variables again (the script at the next message pump).
void RestartScriptedInput();

// The file that holds the registry: "tarnel-win32/registry" under
// $XDG_CONFIG_HOME (default ~/.config).
std::string RegistryFilePath();
// Forgets the registry held in memory, so that the next registry call reads
// the file anew (under the current $XDG_CONFIG_HOME). Keys opened before stay
// valid handles but report ERROR_KEY_DELETED.
void ReloadRegistry();

// The SDL window behind a visible top-level window; NULL for other windows and
// when there is no display. It is made with SDL_WINDOW_OPENGL where the video
// driver allows, so a renderer back-end can make its OpenGL context on it;
// while that context is current, GDI drawing is no longer shown in the window.
SDL_Window* SdlWindowOf(HWND window);
// A renderer back-end calls this once its OpenGL context draws `window`: the
// pixels GDI drew into the window are no longer shown, so the layer lets them
// go (the splash of an 800 x 600 window holds 1.9 MB). GDI drawing into the
// window afterwards starts again from black pixels.
void DropWindowPixels(HWND window);

// The icon the layer last gave a window's SDL window (WM_SETICON or the
// class icon), as ARGB rows top first; false when it gave none. SDL keeps no
// icon that could be read back.
bool ShownWindowIcon(HWND window, int* width, int* height, std::vector<uint32_t>* argb);

// Linux programs carry no resources. A test gives a module (null: the
// program) a resource of a type, name (either may be MAKEINTRESOURCEA) and
// language, found by FindResourceA and FindResourceExA until
// RemoveTestResources. A second resource of the same key replaces the first.
void AddTestResource(HMODULE module, LPCSTR type, LPCSTR name, WORD language, std::string_view bytes);
void RemoveTestResources();

}  // namespace win32layer
