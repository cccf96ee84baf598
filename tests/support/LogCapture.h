// Collects the debug lines that the code under test sends to the viewer
// window, without their line breaks.
#pragma once

#include "CopyDataSink.h"

#include <algorithm>
#include <string>
#include <vector>

class LogCapture {
public:
    LogCapture() : viewer_("Tracewell V2") {}

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const testsupport::CopyDataRecord& record : viewer_.Received()) {
            std::string text = record.text;
            if (!text.empty() && text.back() == '\n') {
                text.pop_back();
            }
            lines.push_back(text);
        }
        return lines;
    }

    bool Contains(const std::string& line) const
    {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    void Clear() { viewer_.Clear(); }

private:
    testsupport::CopyDataSink viewer_;
};
