// A visible window of the stand-in layer with a Vexlor renderer of the
// window's size on it, vertical sync off, for the benchmarks that draw real
// frames.
#pragma once

#include "VexlorRenderer.h"

#include "win32/win32.h"

class RendererWindow {
public:
    RendererWindow(const char* className, int width, int height)
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);  // refused, and harmless, when made before
        window = CreateWindowExA(0, className, className, WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                 nullptr, nullptr);
        renderer.Initialize(width, height, 32, window, false, nullptr);
        renderer.SetState(RenderStates::kVerticalSync, 0, 0);
    }
    ~RendererWindow()
    {
        renderer.Shutdown();
        DestroyWindow(window);
    }
    RendererWindow(const RendererWindow&) = delete;
    RendererWindow& operator=(const RendererWindow&) = delete;

    // A frame cleared and presented, nothing drawn.
    void EmptyFrame()
    {
        renderer.BeginFrame();
        renderer.StartDisplay(1, 1);
        renderer.EndFrame();
        renderer.Present(nullptr, nullptr);
    }

    HWND window = nullptr;
    VexlorRenderer renderer;

private:
    static LRESULT CALLBACK Procedure(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return DefWindowProcA(target, message, wParam, lParam);
    }
};
