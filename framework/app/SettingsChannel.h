// The text another program sends the application window by WM_COPYDATA to
// change a setting: "[set]key=value", counted with its terminating zero.
#pragma once

#include <cstdint>
#include <string>

class SettingsChannel {
public:
    // The key (possibly empty) and the value of a "[set]" text of `size`
    // bytes, the last of which is the sender's terminator; false for no
    // data, another text or one without "=".
    static bool Parse(const void* data, uint32_t size, std::string& key, std::string& value);
};
