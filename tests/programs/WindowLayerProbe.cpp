// Creates one window through a window object and prints whether the object
// was bound to it from its first message on, so that a test can start it with
// an environment of its choice.
#include "framework/windows/CWnd.h"

#include <cstdio>

namespace {

class ProbeWnd : public CWnd {
public:
    bool sawNcCreate = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        sawNcCreate = sawNcCreate || message == WM_NCCREATE;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

int main()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "ProbeClass";
    RegisterClassA(&windowClass);
    ProbeWnd wnd;
    const bool created = wnd.Create("ProbeClass", "Probe", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, nullptr, nullptr);
    std::printf("created:%d bound:%d ncCreate:%d\n", created ? 1 : 0, CWnd::FromHandle(wnd.Handle()) == &wnd ? 1 : 0,
                wnd.sawNcCreate ? 1 : 0);
    std::printf("end\n");
    return 0;
}
