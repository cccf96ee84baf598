// The frame the renderer draws into: the display mode and the main window,
// and the list of handlers told of new render sizes and window resizes. The
// application serves it as "WindowFrame"; the application, the framework and
// the GUI displayer read and write its display mode and window directly.
#pragma once

#include "Common/services/Service.h"
#include "framework/render/DisplayMode.h"
#include "Common/events/EventHandler.h"
#include "framework/events/RenderFrameEvent.h"
#include "win32/types.h"

namespace Osk {

class RenderFrame : public EventHandler<tRenderFrameEvent>, public Service::Service {
public:
    RenderFrame();
    ~RenderFrame() override;

    DisplayMode displayMode;  // 0 x 0, format 0, windowed until someone sets it
    HWND mainWindow = nullptr;
};

}  // namespace Osk
