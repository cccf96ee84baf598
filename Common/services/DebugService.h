// The log channels of IDebugService. A file line is appended to "log.txt" in
// the program folder with CR LF and no time stamp; the file is opened and
// closed for every line, so other programs can read it meanwhile.
#pragma once

#include "Common/services/IDebugService.h"

#include <map>
#include <string>

struct DebugChannel {
    bool viewer = true;
    bool file = false;
};

class DebugService : public IDebugService {
public:
    DebugService() = default;
    // Unregisters nothing.
    ~DebugService() override = default;

    void SetViewerOutput(const std::string& channel, bool on) override;
    void SetFileOutput(const std::string& channel, bool on) override;
    bool IsViewerOutput(const std::string& channel) const override;
    bool IsFileOutput(const std::string& channel) const override;
    void Log(const std::string& channel, const std::string& line) override;
    // Formatted into 5000 bytes (a longer line is cut) when either switch is on.
    void LogF(const std::string& channel, const char* format, ...) override TARNEL_PRINTF(3, 4);

private:
    std::map<std::string, DebugChannel> channels_;
};
