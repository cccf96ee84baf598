// Reads SDL's event queue for the layer: each event the layer handles as a
// VideoEvent; the others (the layer's wake-up events among them) are dropped.
#pragma once

#include "VideoEvent.h"

namespace win32layer {

class SdlEvents {
public:
    // The next waiting event; false when none is left. SDL video must be running.
    static bool Next(VideoEvent* event);
};

}  // namespace win32layer
