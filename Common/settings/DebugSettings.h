// Process-wide switches of the debug lines: which kinds are sent to the viewer
// window, and a prefix put in front of every line sent.
#pragma once

#include <cstdint>
#include <string>

class DebugSettings {
public:
    enum : uint32_t {
        kWarnings = 1u << 0,
        kErrors = 1u << 1,
        kLogLines = 1u << 3,
    };

    static DebugSettings& Instance();

    uint32_t flags = kWarnings | kErrors | kLogLines;  // 11
    std::string prefix;

private:
    DebugSettings() = default;
};
