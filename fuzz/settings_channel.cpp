// The settings channel's reader of another program's WM_COPYDATA text:
// whatever the bytes, a taken text is "[set]" + key + "=" + value followed
// by the sender's last byte, and the key holds no "=".
#include "FuzzSupport.h"

#include "framework/app/SettingsChannel.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    std::string key;
    std::string value;
    const bool taken = SettingsChannel::Parse(size != 0 ? data : nullptr, static_cast<uint32_t>(size), key, value);
    if (taken) {
        const std::string text(reinterpret_cast<const char*>(data), size - 1);
        fuzzsupport::Check(text == "[set]" + key + "=" + value);
        fuzzsupport::Check(key.find('=') == std::string::npos);
    } else {
        fuzzsupport::Check(key.empty() && value.empty());
    }
    return 0;
}
