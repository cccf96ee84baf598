/*
 * Runs a single top-level window. Create registers the "AppClass" class and creates a window
 * centred on the screen. Run calls InitInstance, pumps messages while a window exists and then
 * calls ExitInstance. The window procedure turns closing into destruction and destruction into the
 * quit message. Quit records the code that Run returns.
 */
#include "framework/windows/CApp.h"

#include "framework/windows/CWndHelper.h"

LRESULT CApp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The quit message posted here is what ends the pump in Run.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    // Closing destroys the window at once, with no confirmation step.
    if (message == WM_CLOSE) {
        DestroyWindow();
        return 0;
    }
    return CResizeWndImpl<CWnd>::WindowProc(message, wParam, lParam);
}

bool CApp::InitInstance() { return true; }

void CApp::ExitInstance() {}

int CApp::Run()
{
    if (!InitInstance()) {
        // A failed InitInstance skips ExitInstance and returns the current exit code, which is 0
        // unless Quit has run.
        return exitCode_;
    }
    // Without a window no quit message would come, so the pump is skipped and ExitInstance runs at
    // once.
    if (Handle() != nullptr) {
        // A failing read would fail again at once: it ends the pump as the
        // quit message does.
        int result;
        do {
            result = CWndHelper::PumpMessage();
        } while (result != 0 && result != -1);
    }
    ExitInstance();
    return exitCode_;
}

bool CApp::Create(DWORD style, int width, int height, LPCSTR title, UINT menuId)
{
    if (Handle() != nullptr) {
        return false;
    }
    instance_ = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = menuId != 0 ? MAKEINTRESOURCEA(menuId) : nullptr;
    windowClass.lpszClassName = "AppClass";
    if (RegisterClassA(&windowClass) == 0) {
        return false;
    }
    RECT rect;
    // Example: a 640x480 window on a 1920x1080 screen starts at (640, 300). A window larger than
    // the screen gets a negative corner.
    rect.left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    rect.top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return CWnd::Create("AppClass", title, style, rect, nullptr, nullptr, nullptr);
}

void CApp::Quit(int exitCode)
{
    // Stored before destruction, because destroying posts the quit message that ends Run, and Run
    // then returns this code.
    exitCode_ = exitCode;
    DestroyWindow();
}

HICON LoadAppIcon(UINT id) { return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)); }
