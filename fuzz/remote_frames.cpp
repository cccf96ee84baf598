// The readers of what another process sends through the layer: a WM_COPYDATA
// frame from a connection and a window announcement file. Whatever the bytes,
// a frame is taken only whole, its text being the bytes after its header, and
// an announcement splits at its first line feed.
#include "FuzzSupport.h"

#include "platform/user32/MessageQueue.h"
#include "platform/user32/RemoteWindows.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using fuzzsupport::Check;

constexpr size_t kHeaderSize = 32;  // magic, size, target, wParam, dwData

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile announcement("remote_frames-announcement");
    if (size > 1 << 16) {
        return 0;
    }
    int ends[2];
    Check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
    const int buffer = 1 << 18;
    setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    Check(size == 0 || write(ends[0], data, size) == static_cast<ssize_t>(size));
    shutdown(ends[0], SHUT_WR);
    win32layer::IncomingCopyData incoming;
    const bool received = win32layer::RemoteWindows::ReceiveFrame(ends[1], incoming);
    close(ends[0]);
    close(ends[1]);
    if (received) {
        uint32_t declared = 0;
        std::memcpy(&declared, data + 4, sizeof declared);
        Check(incoming.data.size() == declared && kHeaderSize + declared <= size);
        Check(declared == 0 || std::memcmp(incoming.data.data(), data + kHeaderSize, declared) == 0);
    }

    announcement.Write(data, size);
    std::string className;
    std::string title;
    if (win32layer::RemoteWindows::ReadAnnouncement(announcement.LinuxPath(), &className, &title)) {
        Check(className.find('\n') == std::string::npos);
        Check(className.size() + 1 + title.size() == std::min<size_t>(size, 4096));
    }
    return 0;
}
