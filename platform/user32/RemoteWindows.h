// Top-level windows seen across processes of the same user, for WM_COPYDATA.
//
// Each process that owns a top-level window listens on a Unix socket
// "<pid>.sock" in the layer's private runtime folder and announces each such
// window in a file "<pid>-<handle>.win" holding its class name, a line feed
// and its title. FindWindowA reads those files when no window of its own
// process matches; SendMessageA hands a WM_COPYDATA for a proxy to the owner's
// socket, which acknowledges it once queued, so a sender waits at most a
// second for a viewer that does not answer.
#pragma once

#include "WindowTable.h"

#include <string>

namespace win32layer {

struct IncomingCopyData;

class RemoteWindows {
public:
    // Announces or re-announces (after a title change) a local top-level window.
    static void Publish(const Window& window);
    static void Withdraw(const Window& window);
    // A proxy for the first window of another process that matches.
    static HWND Find(const char* className, const char* windowName);
    static LRESULT SendCopyData(const Window& proxy, WPARAM wParam, const COPYDATASTRUCT* data);

    // The readers of what other processes wrote. One frame from a connection:
    // false for anything but a whole frame of a size that is accepted.
    static bool ReceiveFrame(int fd, IncomingCopyData& incoming);
    // An announcement file: false when it holds no line feed.
    static bool ReadAnnouncement(const std::string& path, std::string* className, std::string* title);
};

}  // namespace win32layer
