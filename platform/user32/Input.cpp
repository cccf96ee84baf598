// Key state, virtual-key mapping, the active window and the input settings.
#include "InputState.h"
#include "KeyTable.h"
#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"

using win32layer::InputState;

namespace {

// Windows' defaults: the second-shortest delay (500 ms) and the fastest rate.
constexpr UINT kKeyboardDelay = 1;
constexpr DWORD kKeyboardSpeed = 31;

}  // namespace

extern "C" {

SHORT WINAPI GetAsyncKeyState(int virtualKey)
{
    // Negative keys give 0. Reading clears the pressed-since-read bit, so a second call with no
    // new press reports only the down bit.
    return virtualKey < 0 ? 0 : InputState::Instance().TakeAsyncKey(static_cast<UINT>(virtualKey));
}

SHORT WINAPI GetKeyState(int virtualKey)
{
    // Reports the state as the key messages read so far leave it, not the physical state.
    return virtualKey < 0 ? 0 : InputState::Instance().Key(static_cast<UINT>(virtualKey));
}

UINT WINAPI MapVirtualKeyA(UINT code, UINT mapType) { return win32layer::KeyTable::Map(code, mapType); }

HWND WINAPI GetActiveWindow(void) { return InputState::Instance().Active(); }

// Only three actions are answered; any other action, and any null pvParam, fails with
// ERROR_INVALID_PARAMETER. uiParam and the update flags are ignored.
BOOL WINAPI SystemParametersInfoA(UINT action, UINT, LPVOID pvParam, UINT)
{
    if (pvParam == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    switch (action) {
    case SPI_GETKEYBOARDDELAY: *static_cast<UINT*>(pvParam) = kKeyboardDelay; return TRUE;
    case SPI_GETKEYBOARDSPEED: *static_cast<DWORD*>(pvParam) = kKeyboardSpeed; return TRUE;
    case SPI_GETWORKAREA: {
        const SIZE screen = win32layer::SdlVideo::ScreenSize();
        *static_cast<RECT*>(pvParam) = RECT{0, 0, screen.cx, screen.cy};
        return TRUE;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
    }
}

}  // extern "C"
