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

// Formats into `buffer`; a text longer than the buffer is cut.
void Format(char* buffer, size_t size, const char* format, va_list args)
{
    if (std::vsnprintf(buffer, size, format, args) < 0) {
        buffer[0] = '\0';
    }
}

bool SendTagged(const char* tag, const char* text)
{
    const std::string line = std::string(tag) + text + "\n";
    return SendToDebugViewer(line.c_str(), 0, kViewerWindow, nullptr);
}

}  // namespace

bool DebugLog(const char* format, ...)
{
    if ((DebugSettings::Instance().flags & DebugSettings::kLogLines) == 0) {
        return false;
    }
    static char buffer[kLogBufferSize];
    va_list args;
    va_start(args, format);
    Format(buffer, sizeof buffer, format, args);
    va_end(args);
    return SendTagged("", buffer);
}

bool DebugLogWarning(const char* format, ...)
{
    if ((DebugSettings::Instance().flags & DebugSettings::kWarnings) == 0) {
        return false;
    }
    static char buffer[kTaggedBufferSize];
    va_list args;
    va_start(args, format);
    Format(buffer, sizeof buffer, format, args);
    va_end(args);
    return SendTagged("[Warning]", buffer);
}

bool DebugLogError(const char* format, ...)
{
    if ((DebugSettings::Instance().flags & DebugSettings::kErrors) == 0) {
        return false;
    }
    static char buffer[kTaggedBufferSize];
    va_list args;
    va_start(args, format);
    Format(buffer, sizeof buffer, format, args);
    va_end(args);
    return SendTagged("[Error]", buffer);
}

bool SendToDebugViewer(const char* line, uint32_t wParam, const char* windowName, const char* className)
{
    if (windowName == nullptr) {
        return false;
    }
    const HWND viewer = FindWindowA(className, windowName);
    if (viewer == nullptr) {
        return false;
    }
    std::string text = DebugSettings::Instance().prefix + (line != nullptr ? line : "");
    COPYDATASTRUCT record{};
    record.cbData = static_cast<DWORD>(text.size() + 1);
    record.lpData = text.data();
    SendMessageA(viewer, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&record));
    return true;
}
