/*
 * Routes lines, per named channel, to the debug viewer, to log.txt, or both, using two switches
 * kept in a map. Setting one switch creates the channel with the other at its default, viewer on
 * and file off. A channel never set is silent on both, since the queries treat a missing entry as
 * off.
 */
#include "Common/services/DebugService.h"

#include "Common/io/AppPath.h"
#include "Common/io/FileStream.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int32_t kAppendMode = 4;
constexpr size_t kLogFBufferSize = 5000;

}  // namespace

// operator[] creates the channel on first use.
void DebugService::SetViewerOutput(const std::string& channel, bool on) { channels_[channel].viewer = on; }

void DebugService::SetFileOutput(const std::string& channel, bool on) { channels_[channel].file = on; }

bool DebugService::IsViewerOutput(const std::string& channel) const
{
    const auto found = channels_.find(channel);
    return found != channels_.end() && found->second.viewer;
}

bool DebugService::IsFileOutput(const std::string& channel) const
{
    const auto found = channels_.find(channel);
    return found != channels_.end() && found->second.file;
}

void DebugService::Log(const std::string& channel, const std::string& line)
{
    if (IsViewerOutput(channel)) {
        // Passed as an argument to "%s", so a '%' inside the line is printed, not read as a
        // format.
        DebugLog("%s", line.c_str());
    }
    if (IsFileOutput(channel)) {
        Osk::IO::FileStream file(AppPath("log.txt"), kAppendMode);
        if (file.IsOpen()) {
            file.WriteLine(line);
            file.Close();
        }
    }
}

// A channel that only writes to the file gets its lines too.
void DebugService::LogF(const std::string& channel, const char* format, ...)
{
    // Returns before formatting when neither output would take the line.
    if (!IsViewerOutput(channel) && !IsFileOutput(channel)) {
        return;
    }
    char buffer[kLogFBufferSize];
    va_list args;
    va_start(args, format);
    // A text longer than 4999 characters is cut; an encoding error yields an empty line.
    if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) {
        buffer[0] = '\0';
    }
    va_end(args);
    Log(channel, buffer);
}
