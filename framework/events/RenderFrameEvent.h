// What the render frame tells its handlers (the GUI displayer): a new render
// size, or that the window was resized (size 0 x 0 then).
#pragma once

#include <cstdint>

namespace Osk {

struct tRenderFrameEvent {
    enum Type : int32_t {
        kNewRenderSize = 1,
        kWindowResized = 3,
    };

    struct Size {
        int32_t width = 0;
        int32_t height = 0;
    };

    tRenderFrameEvent(int32_t eventType, int32_t eventParameter, Size renderSize)
        : type(eventType), size(renderSize), parameter(eventParameter)
    {}

    int32_t type;
    Size size;
    int32_t parameter;  // always 0
};

}  // namespace Osk
