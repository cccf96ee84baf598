// The display mode: a full-screen window shows in the mode set here.
#include "../sdl/SdlVideo.h"

#include <cstring>

using win32layer::SdlVideo;

extern "C" {

LONG WINAPI ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD flags)
{
    if (mode == nullptr) {
        // A null mode passes zeros for every value to SetScreenMode and reports success without
        // any check.
        SdlVideo::SetScreenMode(0, 0, 0, 0);
        return DISP_CHANGE_SUCCESSFUL;
    }
    int width = 0;
    int height = 0;
    int bits = 0;
    int frequency = 0;
    // Index -1 reads the current mode, which supplies any width or height left out: only
    // DM_PELSWIDTH of 800 on a 1920x1080 screen asks for 800x1080.
    if (!SdlVideo::Mode(-1, &width, &height, &bits, &frequency)) {
        return DISP_CHANGE_FAILED;
    }
    if ((mode->dmFields & DM_PELSWIDTH) != 0) {
        width = static_cast<int>(mode->dmPelsWidth);
    }
    if ((mode->dmFields & DM_PELSHEIGHT) != 0) {
        height = static_cast<int>(mode->dmPelsHeight);
    }
    // Bits and frequency do not fall back to the current mode; an unset field becomes 0 before
    // HasMode.
    bits = (mode->dmFields & DM_BITSPERPEL) != 0 ? static_cast<int>(mode->dmBitsPerPel) : 0;
    frequency = (mode->dmFields & DM_DISPLAYFREQUENCY) != 0 ? static_cast<int>(mode->dmDisplayFrequency) : 0;
    if (!SdlVideo::HasMode(width, height, bits, frequency)) {
        return DISP_CHANGE_BADMODE;
    }
    // With CDS_TEST the mode is only checked, and the screen stays as it is.
    if ((flags & CDS_TEST) == 0) {
        SdlVideo::SetScreenMode(width, height, bits, frequency);
    }
    return DISP_CHANGE_SUCCESSFUL;
}

BOOL WINAPI EnumDisplaySettingsA(LPCSTR, DWORD modeNumber, LPDEVMODEA mode)
{
    int width = 0;
    int height = 0;
    int bits = 0;
    int frequency = 0;
    // Current and registry settings both read mode -1; other numbers above 0x7FFFFFFF are refused,
    // as they would turn negative as an int.
    const bool current = modeNumber == ENUM_CURRENT_SETTINGS || modeNumber == ENUM_REGISTRY_SETTINGS;
    if (mode == nullptr || (!current && modeNumber > 0x7FFFFFFF) ||
        !SdlVideo::Mode(current ? -1 : static_cast<int>(modeNumber), &width, &height, &bits, &frequency)) {
        return FALSE;
    }
    // The whole structure is cleared and dmSize overwritten, so fields outside the four reported
    // ones read as zero.
    std::memset(mode, 0, sizeof *mode);
    mode->dmSize = sizeof *mode;
    mode->dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
    mode->dmPelsWidth = static_cast<DWORD>(width);
    mode->dmPelsHeight = static_cast<DWORD>(height);
    mode->dmBitsPerPel = static_cast<DWORD>(bits);
    mode->dmDisplayFrequency = static_cast<DWORD>(frequency);
    return TRUE;
}

}  // extern "C"
