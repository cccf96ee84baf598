// The layer's UTF-8 decoding of names that come from the file system.
#include "win32/layer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string latin1 = win32layer::Utf8ToLatin1(input);
    if (win32layer::Utf8ToLatin1(win32layer::Latin1ToUtf8(latin1)) != latin1) {
        __builtin_trap();
    }
    return 0;
}
