// The stand-in layer's umbrella header: everything the system calls of Windows.
#pragma once

#include "win32/types.h"
#include "win32/advapi32.h"
#include "win32/kernel32.h"
#include "win32/ole32.h"
#include "win32/shell32.h"
#include "win32/user32.h"
#include "win32/gdi32.h"
#include "win32/ddraw.h"
#include "win32/dinput.h"
#include "win32/winmm.h"
