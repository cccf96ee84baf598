/*
 * Splits a settings text sent by WM_COPYDATA into its key and value, dropping the last byte as the
 * sender's terminator and cutting at the first "=" after the prefix.
 */
#include "framework/app/SettingsChannel.h"

bool SettingsChannel::Parse(const void* data, uint32_t size, std::string& key, std::string& value)
{
    if (data == nullptr || size == 0) {
        return false;
    }
    // For "[set]a=b=c" sent as 11 bytes the key is "a" and the value "b=c"; a size of 1 leaves an
    // empty text, which fails the prefix test.
    const std::string text(static_cast<const char*>(data), size - 1);
    static const char kPrefix[] = "[set]";
    constexpr size_t kPrefixLength = sizeof kPrefix - 1;
    if (text.compare(0, kPrefixLength, kPrefix) != 0) {
        return false;
    }
    const size_t equals = text.find('=', kPrefixLength);
    if (equals == std::string::npos) {
        return false;
    }
    key = text.substr(kPrefixLength, equals - kPrefixLength);
    value = text.substr(equals + 1);
    return true;
}
