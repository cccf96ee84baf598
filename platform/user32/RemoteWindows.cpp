/*
 * Lets processes of the same user find each other's windows and pass WM_COPYDATA between them
 * through the folder PrivateRuntimeFolder gives. Publish writes one announcement file per window
 * holding its class name, a newline and its title. It also starts a listener thread on a Unix
 * stream socket named after the process id. Find reads other processes' announcements and hands
 * back a proxy from WindowTable. SendCopyData opens a connection, sends a fixed header and the
 * bytes, and waits for an eight-byte result. The listener checks each frame and queues it through
 * MessageQueue::AddIncoming, so the window procedure runs later on the thread that reads messages.
 */
#include "RemoteWindows.h"

#include "MessageQueue.h"
#include "win32/layer.h"

#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace win32layer {
namespace {

constexpr uint32_t kFrameMagic = 0x44435754;            // "TWCD"
// Enforced by both the sender and the receiver.
constexpr uint32_t kMaxCopyData = 64u * 1024u * 1024u;  // larger texts are refused
constexpr int kTimeoutMs = 1000;
constexpr size_t kReceiveChunk = 64 * 1024;

// Sent as raw bytes, so both ends must share this layout: 32 bytes, every field at its natural
// alignment, no padding.
struct FrameHeader {
    uint32_t magic;
    uint32_t size;
    uint64_t target;
    uint64_t wParam;
    uint64_t dwData;
};

// Process 1234 listens on 1234.sock in the folder.
std::string SocketPath(const std::string& folder, int process)
{
    return folder + "/" + std::to_string(process) + ".sock";
}

// Process 1234 announcing handle 0x1a0 writes 1234-1a0.win; Find parses the name back with the
// same format.
std::string AnnouncementPath(const std::string& folder, HWND handle)
{
    char name[64];
    std::snprintf(name, sizeof name, "%d-%llx.win", static_cast<int>(getpid()),
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
    return folder + "/" + name;
}

bool MakeAddress(const std::string& path, sockaddr_un* address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    // sun_path must hold the path and its terminator; a path that is too long is refused rather
    // than cut short.
    if (path.size() >= sizeof address->sun_path) {
        return false;
    }
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// With both timeouts set, a silent peer makes send or recv fail after about a second instead of
// blocking, and that ends the loops in SendAll and ReceiveAll.
void SetTimeouts(int fd)
{
    timeval timeout{};
    timeout.tv_sec = kTimeoutMs / 1000;
    timeout.tv_usec = (kTimeoutMs % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool SendAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
        const ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            if (sent < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int fd, void* data, size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = recv(fd, bytes, size, 0);
        // Zero means the peer closed before all the bytes came; only EINTR is retried.
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// The listening side of this process: one thread that accepts frames and
// queues them for the thread that owns the windows.
class Listener {
public:
    static Listener& Instance()
    {
        static Listener* listener = new Listener;  // its thread runs until exit
        return *listener;
    }

    // Starts listening in `folder` unless already done; false when impossible.
    bool Start(const std::string& folder)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // When already listening, later calls succeed without binding again, so the exit handler
        // below is registered only once.
        if (fd_ >= 0) {
            return true;
        }
        sockaddr_un address;
        const std::string path = SocketPath(folder, getpid());
        if (!MakeAddress(path, &address)) {
            return false;
        }
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        // A socket file left by an earlier process with the same id would make bind fail.
        unlink(path.c_str());
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
            close(fd);
            return false;
        }
        fd_ = fd;
        socketPath_ = path;
        // At exit the announcements and the socket file are removed; the listening descriptor and
        // its thread are left as they are.
        std::atexit([] { Listener::Instance().CleanUp(); });
        // The thread gets the descriptor by value and is detached; it never takes mutex_.
        std::thread([fd] { Serve(fd); }).detach();
        return true;
    }

    void Remember(const std::string& announcement)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        announcements_.insert(announcement);
    }

    void Forget(const std::string& announcement)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The file is removed even if it was never remembered.
        announcements_.erase(announcement);
        unlink(announcement.c_str());
    }

private:
    void CleanUp()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& path : announcements_) {
            unlink(path.c_str());
        }
        announcements_.clear();
        unlink(socketPath_.c_str());
    }

    static void Serve(int listenFd)
    {
        for (;;) {
            // Connections are served one at a time, so a slow sender can hold the others up for as
            // long as the timeout.
            const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                // Any other accept error ends the thread for good, since fd_ stays set and Start
                // will not listen again.
                return;
            }
            SetTimeouts(fd);
            QueueFrame(fd);
            close(fd);
        }
    }

    // A whole frame is queued and acknowledged; anything else is dropped.
    static void QueueFrame(int fd)
    {
        IncomingCopyData incoming;
        if (!RemoteWindows::ReceiveFrame(fd, incoming)) {
            return;
        }
        MessageQueue::Instance().AddIncoming(std::move(incoming));
        // The sender gets TRUE as soon as the frame is queued, regardless of what the window
        // procedure later returns.
        const int64_t result = TRUE;
        SendAll(fd, &result, sizeof result);
    }

    std::mutex mutex_;
    int fd_ = -1;
    std::string socketPath_;
    std::set<std::string> announcements_;
};

bool ProcessAlive(int process) { return kill(process, 0) == 0 || errno == EPERM; }

}  // namespace

// The text grows only as its bytes arrive: a header that claims more than the
// sender sends costs no more than what came.
bool RemoteWindows::ReceiveFrame(int fd, IncomingCopyData& incoming)
{
    FrameHeader header;
    // The magic and the size are checked before any memory is taken.
    if (!ReceiveAll(fd, &header, sizeof header) || header.magic != kFrameMagic || header.size > kMaxCopyData) {
        return false;
    }
    incoming.target = reinterpret_cast<HWND>(static_cast<uintptr_t>(header.target));
    incoming.wParam = static_cast<WPARAM>(header.wParam);
    incoming.dwData = static_cast<ULONG_PTR>(header.dwData);
    incoming.data.clear();
    while (incoming.data.size() < header.size) {
        const size_t had = incoming.data.size();
        // A size of 200000 arrives as chunks of 65536, 65536, 65536 and 3392, and the buffer grows
        // by each chunk in turn.
        const size_t chunk = std::min<size_t>(header.size - had, kReceiveChunk);
        incoming.data.resize(had + chunk);
        if (!ReceiveAll(fd, incoming.data.data() + had, chunk)) {
            return false;
        }
    }
    return true;
}

bool RemoteWindows::ReadAnnouncement(const std::string& path, std::string* className, std::string* title)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[4096];
    // Only the first 4096 bytes are read, so a longer title is cut short. The class name ends at
    // the first newline, and the title keeps any later ones.
    const size_t size = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    const std::string text(buffer, size);
    const size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos) {
        return false;
    }
    *className = text.substr(0, lineEnd);
    *title = text.substr(lineEnd + 1);
    return true;
}

void RemoteWindows::Publish(const Window& window)
{
    const std::string folder = PrivateRuntimeFolder();
    // The listener starts first, so an announcement appears only once its socket exists; without a
    // folder or a listener the window stays unannounced.
    if (folder.empty() || !Listener::Instance().Start(folder)) {
        return;
    }
    const std::string path = AnnouncementPath(folder, window.handle);
    const std::string temporary = path + ".tmp";
    // Written under a temporary name and then renamed, so a reader sees either no file or a whole
    // one; any failure leaves the window unannounced.
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    const std::string text = window.className + "\n" + window.title;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return;
    }
    Listener::Instance().Remember(path);
}

void RemoteWindows::Withdraw(const Window& window)
{
    const std::string folder = PrivateRuntimeFolder();
    if (!folder.empty()) {
        Listener::Instance().Forget(AnnouncementPath(folder, window.handle));
    }
}

HWND RemoteWindows::Find(const char* className, const char* windowName)
{
    const std::string folder = PrivateRuntimeFolder();
    if (folder.empty()) {
        return nullptr;
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return nullptr;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Only names ending in .win are kept; temporary files and sockets are passed over.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".win") == 0) {
            names.push_back(name);
        }
    }
    closedir(dir);
    // Sorted as strings, so the search order is stable but not numeric by process id.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        int process = 0;
        unsigned long long handle = 0;
        // Names that do not parse are skipped, and so are this process's own windows.
        if (std::sscanf(name.c_str(), "%d-%llx.win", &process, &handle) != 2 || process == getpid()) {
            continue;
        }
        const std::string path = folder + "/" + name;
        if (!ProcessAlive(process)) {
            // A dead process leaves stale files, so both its announcement and its socket file are
            // removed.
            unlink(path.c_str());
            unlink(SocketPath(folder, process).c_str());
            continue;
        }
        std::string foundClass, foundTitle;
        if (!ReadAnnouncement(path, &foundClass, &foundTitle)) {
            continue;
        }
        // A null class or name matches anything; the first announcement that matches both becomes
        // a proxy.
        if ((className == nullptr || EqualsIgnoreCase(foundClass, className)) &&
            (windowName == nullptr || EqualsIgnoreCase(foundTitle, windowName))) {
            return WindowTable::Instance().ProxyFor(process, handle);
        }
    }
    return nullptr;
}

LRESULT RemoteWindows::SendCopyData(const Window& proxy, WPARAM wParam, const COPYDATASTRUCT* data)
{
    // A null record, an oversized one, or a missing buffer for a nonzero size is refused with 0.
    if (data == nullptr || data->cbData > kMaxCopyData || (data->cbData > 0 && data->lpData == nullptr)) {
        return 0;
    }
    const std::string folder = PrivateRuntimeFolder();
    sockaddr_un address;
    if (folder.empty() || !MakeAddress(SocketPath(folder, proxy.remoteProcess), &address)) {
        return 0;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return 0;
    }
    SetTimeouts(fd);
    int64_t result = 0;
    // cbData goes into the 32-bit size field; wParam and dwData are widened to 64 bits.
    FrameHeader header{kFrameMagic, data->cbData, proxy.remoteHandle, wParam, data->dwData};
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        !SendAll(fd, &header, sizeof header) || !SendAll(fd, data->lpData, data->cbData) ||
        !ReceiveAll(fd, &result, sizeof result)) {
        // Any failure along the way reports 0; success reports the listener's acknowledgement.
        result = 0;
    }
    close(fd);
    return static_cast<LRESULT>(result);
}

}  // namespace win32layer
