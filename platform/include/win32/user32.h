// user32 of the stand-in layer: window classes, windows, messages, hooks,
// geometry, painting, input state and resources, one section header each.
#pragma once

#include "win32/types.h"
#include "win32/user32/format.h"
#include "win32/user32/windows.h"
#include "win32/user32/hooks.h"
#include "win32/user32/messages.h"
#include "win32/user32/geometry.h"
#include "win32/user32/input.h"
#include "win32/user32/painting.h"
#include "win32/user32/resources.h"
#include "win32/user32/clipboard.h"
