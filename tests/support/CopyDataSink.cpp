/*
 * Gives each sink a hidden, zero-sized window and appends every WM_COPYDATA that window receives
 * to the sink's received_ list. A map shared by all sinks, keyed by window handle, lets the one
 * static procedure find which instance a message is for.
 */
#include "CopyDataSink.h"

#include <map>

namespace testsupport {
namespace {

constexpr const char* kClassName = "TestCopyDataSink";

std::map<HWND, CopyDataSink*>& Sinks()
{
    static std::map<HWND, CopyDataSink*> sinks;
    return sinks;
}

}  // namespace

CopyDataSink::CopyDataSink(const char* title)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);  // fails harmlessly when already registered
    window_ = CreateWindowExA(0, kClassName, title, WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // The sink enters the map only after creation, so messages sent during CreateWindowExA find no
    // sink; only WM_COPYDATA is recorded anyway.
    Sinks()[window_] = this;
}

CopyDataSink::~CopyDataSink()
{
    Sinks().erase(window_);
    DestroyWindow(window_);
}

LRESULT CALLBACK CopyDataSink::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        auto it = Sinks().find(window);
        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (it != Sinks().end() && record != nullptr) {
            CopyDataRecord copy;
            copy.text = record->lpData ? static_cast<const char*>(record->lpData) : "";
            copy.cbData = record->cbData;
            copy.wParam = wParam;
            it->second->received_.push_back(copy);
        }
        // TRUE is answered for every WM_COPYDATA, including one for an unknown window or one with
        // a null record.
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace testsupport
