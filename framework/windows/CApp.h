// A minimal window application: one centred top-level window of the class
// "AppClass" that lays out its children, and a message pump that runs until
// the window is destroyed.
#pragma once

#include "framework/windows/CResizeWndImpl.h"

class CApp : public CResizeWndImpl<CWnd> {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual bool InitInstance();
    virtual void ExitInstance();
    virtual int Run();

    using CResizeWndImpl<CWnd>::Create;
    // False when the object already has a window or the class cannot be
    // registered; otherwise whether the window was created.
    bool Create(DWORD style, int width, int height, LPCSTR title, UINT menuId);
    void Quit(int exitCode);

    int ExitCode() const { return exitCode_; }
    HINSTANCE Instance() const { return instance_; }

private:
    int exitCode_ = 0;
    HINSTANCE instance_ = nullptr;
};

HICON LoadAppIcon(UINT id);
