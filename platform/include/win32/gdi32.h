// gdi32 of the stand-in layer: device contexts and the GDI objects that are
// selected into them, drawing settings, DIB sections and blits.
#pragma once

#include "win32/gdi32/objects.h"
#include "win32/gdi32/drawing.h"
#include "win32/gdi32/dib.h"
#include "win32/gdi32/regions.h"
