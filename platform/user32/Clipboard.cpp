// The clipboard of the process, whose text is kept in step with the desktop's.
// The desktop's text is checked whenever the clipboard is read: when it is no
// longer what the process last saw, another program has taken the clipboard.
#include "ClipboardText.h"
#include "WindowTable.h"
#include "../sdl/SdlClipboard.h"
#include "win32/kernel32.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

using win32layer::ClipboardText;
using win32layer::SdlClipboard;

namespace {

// All three text formats are served from the single stored text.
bool IsTextFormat(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT; }

// The mutex guards every field. Only openThread may use the calls that require an open clipboard.
struct ClipboardState {
    std::mutex mutex;
    bool open = false;
    std::thread::id openThread;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    // The handles the clipboard holds: set by the program, or made from the
    // text on request.
    std::map<UINT, HGLOBAL> formats;
    bool hasText = false;
    // Text formats in formats are blocks made from this text or set by the program; non-text
    // formats live only in formats.
    std::string text;  // UTF-8, "\n" line ends
    // The desktop's text as the process last saw or wrote it.
    std::string desktopText;
};

ClipboardState& State()
{
    // Never deleted, so it outlives the destructors of other static objects.
    static ClipboardState* state = new ClipboardState;  // handles may be asked for until exit
    return *state;
}

bool OpenedByThisThread(const ClipboardState& state)
{
    // Open by another thread counts as not open.
    if (!state.open || state.openThread != std::this_thread::get_id()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

void FreeFormats(ClipboardState& state)
{
    for (const auto& entry : state.formats) {
        GlobalFree(entry.second);
    }
    state.formats.clear();
}

// The other text formats would hold the old text, so they are freed; GetClipboardData makes them
// again from the new text.
void FreeTextFormats(ClipboardState& state, UINT keep)
{
    for (UINT format : {UINT(CF_TEXT), UINT(CF_OEMTEXT), UINT(CF_UNICODETEXT)}) {
        auto it = state.formats.find(format);
        if (format != keep && it != state.formats.end()) {
            GlobalFree(it->second);
            state.formats.erase(it);
        }
    }
}

// Takes the desktop's text when another program has changed it.
void FollowDesktop(ClipboardState& state)
{
    std::string desktop;
    // A failed read or unchanged text keeps everything. Only text is compared, so non-text formats
    // survive until the desktop's text differs.
    if (!SdlClipboard::Read(&desktop) || desktop == state.desktopText) {
        return;
    }
    // Another program took the clipboard: every held format goes, non-text ones included, and
    // there is no owner.
    FreeFormats(state);
    state.owner = nullptr;
    state.text = desktop;
    // Empty desktop text means there is no text.
    state.hasText = !desktop.empty();
    state.desktopText = desktop;
}

// The text of a text block, bounded by the block's size.
bool ReadText(UINT format, HANDLE data, std::string* utf8)
{
    const void* bytes = GlobalLock(data);
    if (bytes == nullptr) {
        return false;
    }
    const SIZE_T size = GlobalSize(data);
    if (format == CF_UNICODETEXT) {
        // Dividing by the unit size drops an odd last byte. FromWide then stops at the first NUL.
        std::u16string units(size / sizeof(char16_t), u'\0');
        std::memcpy(units.data(), bytes, units.size() * sizeof(char16_t));
        *utf8 = ClipboardText::FromWide(units);
    } else {
        *utf8 = ClipboardText::FromAnsi(std::string_view(static_cast<const char*>(bytes), size));
    }
    GlobalUnlock(data);
    return true;
}

// A block of the clipboard's text in a text format, with its closing NUL.
HGLOBAL MakeText(UINT format, const std::string& utf8)
{
    std::string bytes;
    if (format == CF_UNICODETEXT) {
        // A NUL is appended so the block ends with one.
        const std::u16string units = ClipboardText::ToWide(utf8) + u'\0';
        bytes.assign(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
    } else {
        bytes = ClipboardText::ToAnsi(utf8) + '\0';
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* target = block != nullptr ? GlobalLock(block) : nullptr;
    if (target == nullptr) {
        if (block != nullptr) {
            GlobalFree(block);
        }
        return nullptr;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

}  // namespace

extern "C" {

BOOL WINAPI OpenClipboard(HWND window)
{
    if (window != nullptr && win32layer::WindowTable::Instance().FindLocal(window) == nullptr) {
        return FALSE;
    }
    ClipboardState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Opening again from the same thread and window succeeds; any other thread or window gets
    // ERROR_ACCESS_DENIED.
    if (state.open) {
        if (state.openThread == std::this_thread::get_id() && state.openWindow == window) {
            return TRUE;
        }
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    state.open = true;
    state.openThread = std::this_thread::get_id();
    state.openWindow = window;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void)
{
    ClipboardState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!OpenedByThisThread(state)) {
        return FALSE;
    }
    // Formats and text are kept across the close.
    state.open = false;
    state.openWindow = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void)
{
    ClipboardState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!OpenedByThisThread(state)) {
        return FALSE;
    }
    FreeFormats(state);
    state.hasText = false;
    state.text.clear();
    // The window that opened the clipboard becomes the owner; it is NULL when the clipboard was
    // opened with NULL.
    state.owner = state.openWindow;
    // Only a successful write changes desktopText.
    if (SdlClipboard::Write("")) {
        state.desktopText.clear();
    }
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!OpenedByThisThread(state)) {
        return nullptr;
    }
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Text is read at once so the desktop gets it now. When the handle cannot be read, nothing
    // changes.
    if (IsTextFormat(format)) {
        std::string utf8;
        if (!ReadText(format, data, &utf8)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // The other text formats are freed as stale; they will be made again from the new text.
        FreeTextFormats(state, format);
        state.text = utf8;
        state.hasText = true;
        if (SdlClipboard::Write(utf8)) {
            state.desktopText = utf8;
        }
    }
    auto held = state.formats.find(format);
    // The clipboard now owns data. A different handle it already held for this format is freed;
    // setting the same handle again frees nothing.
    if (held != state.formats.end() && held->second != data) {
        GlobalFree(held->second);
    }
    state.formats[format] = data;
    return data;
}

HANDLE WINAPI GetClipboardData(UINT format)
{
    ClipboardState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!OpenedByThisThread(state)) {
        return nullptr;
    }
    // Runs before the lookup, so handles made for the old text are freed once the desktop's text
    // has changed.
    FollowDesktop(state);
    auto held = state.formats.find(format);
    if (held != state.formats.end()) {
        return held->second;
    }
    if (!IsTextFormat(format) || !state.hasText) {
        return nullptr;
    }
    // Made on first request and stored in formats, so repeated calls return the same handle.
    HGLOBAL made = MakeText(format, state.text);
    if (made != nullptr) {
        state.formats[format] = made;
    }
    return made;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    ClipboardState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    FollowDesktop(state);
    // Works without an open clipboard. Text formats count as available whenever there is text,
    // even before a block has been made.
    return state.formats.count(format) != 0 || (IsTextFormat(format) && state.hasText) ? TRUE : FALSE;
}

int WINAPI CountClipboardFormats(void)
{
    ClipboardState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    FollowDesktop(state);
    // Text counts as all three text formats, whether made yet or not; then only non-text handles
    // are added. Text plus one bitmap gives 4.
    int count = state.hasText ? 3 : 0;
    for (const auto& entry : state.formats) {
        if (!IsTextFormat(entry.first)) {
            ++count;
        }
    }
    return count;
}

HWND WINAPI GetClipboardOwner(void)
{
    ClipboardState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    FollowDesktop(state);
    // After another program changes the text, this is NULL.
    return state.owner;
}

}  // extern "C"
