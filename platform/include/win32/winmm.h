// winmm of the stand-in layer: the millisecond clock and the joystick calls
// over SDL's joysticks and game controllers. "winmm.dll" is built into the
// layer: LoadLibraryA gives the layer's own module for it.
#pragma once

#include "win32/types.h"

// joyGetPos
typedef struct joyinfo_tag {
    UINT wXpos;
    UINT wYpos;
    UINT wZpos;
    UINT wButtons;
} JOYINFO, *LPJOYINFO;

#define JOYSTICKID1 0
#define JOYSTICKID2 1
#define JOY_BUTTON1 0x0001
#define JOY_BUTTON2 0x0002
#define JOY_BUTTON3 0x0004
#define JOY_BUTTON4 0x0008

typedef UINT MMRESULT;
#define JOYERR_NOERROR 0
#define MMSYSERR_NODRIVER 6
#define JOYERR_PARMS 165
#define JOYERR_UNPLUGGED 167

extern "C" {
// Milliseconds of the monotonic clock (or the layer's test clock), wrapping
// at 2^32 as on Windows.
DWORD WINAPI timeGetTime(void);
// The number of joysticks the driver takes (16), 0 without SDL joysticks.
UINT WINAPI joyGetNumDevs(void);
// Joystick `id` in plug order: X, Y and Z from 0 to 65535 (centre 32768) and
// the first four buttons; JOYERR_UNPLUGGED when no such device is attached.
MMRESULT WINAPI joyGetPos(UINT id, LPJOYINFO info);
}
