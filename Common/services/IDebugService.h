// Named log channels, the service "Logger". Each channel has a switch for the
// debug viewer and one for the file "log.txt" in the program folder; a
// channel that was never switched on stays silent.
#pragma once

#include "Common/services/DebugLog.h"
#include "Common/services/Service.h"

#include <string>

class IDebugService : public Osk::Service::Service {
public:
    // A channel switched for the first time starts with the viewer on and the file off.
    virtual void SetViewerOutput(const std::string& channel, bool on) = 0;
    virtual void SetFileOutput(const std::string& channel, bool on) = 0;
    // False for a channel that was never switched.
    virtual bool IsViewerOutput(const std::string& channel) const = 0;
    virtual bool IsFileOutput(const std::string& channel) const = 0;
    // The line as it is (never taken as a format) to the viewer, then to the file.
    virtual void Log(const std::string& channel, const std::string& line) = 0;
    virtual void LogF(const std::string& channel, const char* format, ...) TARNEL_PRINTF(3, 4) = 0;
};
