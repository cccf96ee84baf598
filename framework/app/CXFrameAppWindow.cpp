/*
 * Handles the main window. StaticWndProc routes every message to the application object.
 * WindowProc reacts to activation, sizing, painting, keys and settings sent through WM_COPYDATA.
 * The remaining methods keep the window, renderer, display mode and cursor in step.
 * softwareCursor_ and cursorShown_ decide whether the system cursor shows. cursorClip_ holds the
 * clip in screen coordinates and is re-applied with its size at the client origin.
 */
#include "framework/app/CXFrameApp.h"

#include "Common/Grafik/image/ImageFormat.h"
#include "framework/app/SettingsChannel.h"
#include "framework/input/XInput.h"
#include "win32/gdi32.h"
#include "win32/user32.h"

namespace {

bool IsEmptyRect(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// A rectangle of the clip's size at the client origin.
RECT AtOrigin(const RECT& rect) { return RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top}; }

}  // namespace

LRESULT CALLBACK CXFrameApp::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The application object arrives as the create parameter of WM_NCCREATE. Any message that
    // comes before it goes to DefWindowProc.
    if (message == WM_NCCREATE) {
        const auto* const create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ApplicationPointer() = static_cast<CXFrameApp*>(create->lpCreateParams);
        if (ApplicationPointer() != nullptr) {
            ApplicationPointer()->renderFrame_.mainWindow = window;
        }
    }
    CXFrameApp* const application = ApplicationPointer();
    if (application == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Installed subclass handlers take over the whole dispatch; with none, WindowProc is called
    // directly.
    if (application->subclassManager_.IsEmpty()) {
        return application->WindowProc(message, wParam, lParam);
    }
    return application->subclassManager_.CallHandlers(window, message, wParam, lParam);
}

LRESULT CXFrameApp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND const window = WindowHandle();
    switch (message) {
    // ExitInstance runs and the application stops listening to its own framework events before the
    // quit message ends the loop.
    case WM_DESTROY:
        ExitInstance();
        Framework::RemoveListener(static_cast<EventListener<FrameEvent>*>(this));
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
    case WM_EXITSIZEMOVE:
        if (renderer_ != nullptr) {
            ResizeRenderer();
        }
        break;
    case WM_ACTIVATE: {
        active_ = LOWORD(wParam) != 0;
        // A set clip is re-applied on activation and released on deactivation, so the cursor is
        // free in other windows.
        if (!IsEmptyRect(cursorClip_)) {
            if (active_) {
                ClipCursorToRect(AtOrigin(cursorClip_));
            } else {
                ClipCursor(nullptr);
            }
        }
        if (active_) {
            states_.Activate();
        } else {
            states_.Deactivate();
        }
        break;
    }
    case WM_PAINT:
        // With neither renderer nor console the client is only blacked; BeginPaint and EndPaint
        // validate the region.
        if (renderer_ == nullptr && !consoleOpen_) {
            PAINTSTRUCT paint = {};
            HDC const dc = BeginPaint(window, &paint);
            RECT client = {};
            GetClientRect(window, &client);
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(window, &paint);
            return 0;
        }
        PaintWindow();
        break;
    case WM_CLOSE: RequestShutdown(0); return 0;
    case WM_ERASEBKGND:
        if (renderer_ != nullptr) {
            return 1;
        }
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            // The system cursor is hidden over the client area while the cursor is hidden or drawn
            // in software.
            SetCursor(!cursorShown_ || softwareCursor_ ? nullptr : cursor_);
            return 1;
        }
        break;
    case WM_COPYDATA: SetFromCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam)); return 1;
    case WM_GETICON: return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F11) {
            ToggleConsole();
        }
        if (renderer_ == nullptr) {
            Invalidate();
        }
        break;
    case WM_CHAR:
        if (consoleOpen_) {
            ConsoleCharacter(static_cast<unsigned char>(wParam));
            if (renderer_ == nullptr) {
                Invalidate();
            }
        }
        break;
    case WM_SYSCHAR:
        // Alt+Enter arrives as WM_SYSCHAR 13. It switches fullscreen, then the clip is re-applied
        // for the new window position.
        if (wParam == 13 && renderer_ != nullptr) {
            ToggleFullscreen();
            if (!IsEmptyRect(cursorClip_)) {
                ClipCursorToRect(AtOrigin(cursorClip_));
            }
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void CXFrameApp::ResizeRenderer()
{
    renderer_->Resize();
    // The font is fetched again from the resized renderer on the next console draw. displayMode
    // takes the real size before listeners hear of it.
    defaultFont_ = nullptr;
    renderFrame_.displayMode.width = static_cast<uint32_t>(renderer_->Width());
    renderFrame_.displayMode.height = static_cast<uint32_t>(renderer_->Height());
    OnRenderFrameSizeChanged(Osk::tRenderFrameEvent::kNewRenderSize);
    SendEvent(FrameEvent(FrameEvent::kWindowResized, 0, 0));
}

void CXFrameApp::PaintWindow()
{
    if (renderer_ != nullptr) {
        DisplayStep();
    } else {
        DrawConsole();
    }
    ValidateRect(WindowHandle(), nullptr);
}

void CXFrameApp::SetFromCopyData(const COPYDATASTRUCT* data)
{
    std::string key;
    std::string value;
    if (data != nullptr && SettingsChannel::Parse(data->lpData, data->cbData, key, value)) {
        SetVar(key, value);
        Invalidate();
    }
}

void CXFrameApp::ToggleFullscreen()
{
    // Listeners hear before and after the switch; a failed SetMode returns without the after
    // event.
    SendEvent(FrameEvent(FrameEvent::kBeforeFullscreenSwitch, 0, 0));
    DisplayMode mode;
    mode.Set(static_cast<uint32_t>(renderer_->Width()), static_cast<uint32_t>(renderer_->Height()), renderer_->Depth(),
             !renderer_->IsFullscreen());
    if (!renderer_->SetMode(mode)) {
        return;
    }
    if (!renderer_->IsFullscreen()) {
        DisplayMode windowed;
        windowed.Set(mode.width, mode.height, static_cast<uint32_t>(FormatStorageBits(mode.format)), false);
        SetDisplayMode(windowed);
    }
    SendEvent(FrameEvent(FrameEvent::kAfterFullscreenSwitch, 0, 0));
}

void CXFrameApp::SetDisplayMode(const DisplayMode& mode)
{
    // In fullscreen the renderer takes the mode directly. In a window, the outer size is computed
    // from the client size, the styles and the menu, then centred on the screen. Example: a
    // 656x519 frame on a 1920x1080 screen goes to x 632, y 280.
    if (renderer_ != nullptr && renderer_->IsFullscreen()) {
        DisplayMode fullscreen;
        fullscreen.Set(mode.width, mode.height, static_cast<uint32_t>(FormatFromDepth(static_cast<int>(mode.format))),
                       true);
        renderer_->SetMode(fullscreen);
    } else if (HWND const window = WindowHandle(); window != nullptr) {
        RECT rect = {0, 0, static_cast<LONG>(mode.width), static_cast<LONG>(mode.height)};
        AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), GetMenu(window) != nullptr,
                           static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        RECT current = {};
        GetWindowRect(window, &current);
        // An unchanged window is left alone and gets no move or size messages.
        if (current.left != x || current.top != y || current.right - current.left != width ||
            current.bottom - current.top != height) {
            SetWindowPos(window, nullptr, x, y, width, height, 0);
        }
    }
    renderFrame_.displayMode.width = mode.width;
    renderFrame_.displayMode.height = mode.height;
    displayer_->SetSizes(POINT{static_cast<LONG>(mode.width), static_cast<LONG>(mode.height)}, displayer_->GuiSize());
}

void CXFrameApp::SetMouseCursor(const TextureSection& section, const POINT& hotspot, uint32_t colour)
{
    cursorColour_ = colour;
    cursorSection_ = section;
    cursorHotspot_ = hotspot;
    // A section with zero width or height means the system arrow instead of a drawn cursor.
    softwareCursor_ = section.width != 0 && section.height != 0;
    UpdateCursor(softwareCursor_ ? nullptr : LoadCursorA(nullptr, IDC_ARROW));
}

void CXFrameApp::ShowCursor(bool show)
{
    if (show == cursorShown_) {
        return;
    }
    cursorShown_ = show;
    SetCursor(show && !softwareCursor_ ? LoadCursorA(nullptr, IDC_ARROW) : nullptr);
}

void CXFrameApp::UpdateCursor(HCURSOR cursor)
{
    cursor_ = cursor;
    POINT mouse = {};
    GetCursorPos(&mouse);
    // The cursor is set at once only when the pointer is over the client area; elsewhere
    // WM_SETCURSOR applies cursor_ later.
    const LRESULT hit = SendMessageA(WindowHandle(), WM_NCHITTEST, 0, MAKELPARAM(mouse.x, mouse.y));
    if (hit == HTCLIENT) {
        SetCursor(softwareCursor_ ? nullptr : cursor);
    }
}

void CXFrameApp::ClipCursorToRect(const RECT& rect)
{
    // The rectangle comes in client coordinates and is stored converted to screen coordinates for
    // ClipCursor; an empty one is stored as it is and releases the clip.
    cursorClip_ = rect;
    if (IsEmptyRect(cursorClip_)) {
        ClipCursor(nullptr);
        return;
    }
    POINT origin = {0, 0};
    ClientToScreen(WindowHandle(), &origin);
    cursorClip_.left += origin.x;
    cursorClip_.right += origin.x;
    cursorClip_.top += origin.y;
    cursorClip_.bottom += origin.y;
    ClipCursor(&cursorClip_);
}
