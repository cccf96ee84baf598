/*
 * Formats debug lines into per-function static buffers and delivers them to a viewer window with
 * WM_COPYDATA. Each public helper goes through SendLine, which first tests its bit in
 * DebugSettings' flags, so a disabled kind is never formatted. SendToDebugViewer then puts the
 * settings' prefix in front and sends the text with its terminating NUL.
 */
#include "Common/services/DebugLog.h"

#include "Common/settings/DebugSettings.h"
#include "win32/win32.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kViewerWindow = "Tracewell V2";
constexpr size_t kLogBufferSize = 25000;
constexpr size_t kTaggedBufferSize = 4999;

// One kind of line: sent when its flag is on, formatted into its own buffer
// (a text longer than the buffer is cut), then the tag, the text and "\n".
bool SendLine(uint32_t flag, const char* tag, char* buffer, size_t size, const char* format, va_list args)
{
    if ((DebugSettings::Instance().flags & flag) == 0) {
        return false;
    }
    // A longer text is cut to the buffer; in DebugLog, 30000 characters keep their first 24999. An
    // encoding error yields empty text instead of leftover bytes.
    if (std::vsnprintf(buffer, size, format, args) < 0) {
        buffer[0] = '\0';
    }
    const std::string line = std::string(tag) + buffer + "\n";
    return SendToDebugViewer(line.c_str(), 0, kViewerWindow, nullptr);
}

}  // namespace

bool DebugLog(const char* format, ...)
{
    static char buffer[kLogBufferSize];
    va_list args;
    va_start(args, format);
    // The flag, tag and buffer chosen here decide which kind of line this is.
    const bool sent = SendLine(DebugSettings::kLogLines, "", buffer, sizeof buffer, format, args);
    va_end(args);
    return sent;
}

bool DebugLogWarning(const char* format, ...)
{
    static char buffer[kTaggedBufferSize];
    va_list args;
    va_start(args, format);
    const bool sent = SendLine(DebugSettings::kWarnings, "[Warning]", buffer, sizeof buffer, format, args);
    va_end(args);
    return sent;
}

bool DebugLogError(const char* format, ...)
{
    static char buffer[kTaggedBufferSize];
    va_list args;
    va_start(args, format);
    const bool sent = SendLine(DebugSettings::kErrors, "[Error]", buffer, sizeof buffer, format, args);
    va_end(args);
    return sent;
}

bool SendToDebugViewer(const char* line, uint32_t wParam, const char* windowName, const char* className)
{
    if (windowName == nullptr) {
        return false;
    }
    // With a null class, as SendLine passes, FindWindowA matches the title alone.
    const HWND viewer = FindWindowA(className, windowName);
    if (viewer == nullptr) {
        return false;
    }
    std::string text = DebugSettings::Instance().prefix + (line != nullptr ? line : "");
    COPYDATASTRUCT record{};
    // The size counts the NUL, so the receiver gets a terminated C string.
    record.cbData = static_cast<DWORD>(text.size() + 1);
    record.lpData = text.data();
    // SendMessageA waits until the viewer has handled the data, so `text` stays alive long enough.
    // The answer is ignored.
    SendMessageA(viewer, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&record));
    return true;
}
