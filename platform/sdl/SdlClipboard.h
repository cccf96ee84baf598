// The desktop's clipboard text through SDL, in UTF-8. It needs SDL video,
// which it starts on first need like the windows do.
#pragma once

#include <string>

namespace win32layer {

class SdlClipboard {
public:
    // False when the desktop's clipboard cannot be reached.
    static bool Read(std::string* utf8);
    static bool Write(const std::string& utf8);
};

}  // namespace win32layer
