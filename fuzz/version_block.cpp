// VerQueryValueA over an arbitrary version block: the block is exactly as
// long as its first WORD says, and every answer lies inside it or is a text
// of the layer's own.
#include "FuzzSupport.h"

#include "win32/win32.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const size_t length = size < 0xFFFF ? size : 0xFFFF;
    std::vector<uint8_t> block(data, data + length);
    block[0] = uint8_t(length & 0xFF);
    block[1] = uint8_t(length >> 8);
    const char* paths[] = {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904b0\\FileVersion",
                           "\\StringFileInfo\\040904E4\\ProductVersion", "\\a\\b\\c\\d"};
    for (const char* path : paths) {
        void* value = nullptr;
        UINT valueLength = 0;
        if (!VerQueryValueA(block.data(), path, &value, &valueLength)) {
            fuzzsupport::Check(value == nullptr && valueLength == 0);
            continue;
        }
        const uint8_t* bytes = static_cast<const uint8_t*>(value);
        if (bytes >= block.data() && bytes < block.data() + block.size()) {
            fuzzsupport::Check(valueLength <= size_t(block.data() + block.size() - bytes));
        } else {
            fuzzsupport::Check(std::strlen(static_cast<const char*>(value)) + 1 == valueLength);
        }
    }
    return 0;
}
