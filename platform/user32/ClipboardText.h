// The clipboard's text between the program's formats and the desktop's UTF-8.
// CF_TEXT and CF_OEMTEXT are Latin-1 (the layer's code pages) and CF_UNICODETEXT
// is UTF-16, each ending at its first NUL, with "\r\n" line ends; the
// desktop's text ends its lines with "\n". Text from the desktop is outside
// data: malformed UTF-8 is dropped, as are characters a format cannot hold.
#pragma once

#include <string>
#include <string_view>

namespace win32layer {

class ClipboardText {
public:
    // The desktop's text of a block's bytes or units: up to the first NUL, or
    // the whole block when it has none.
    static std::string FromAnsi(std::string_view bytes);
    static std::string FromWide(std::u16string_view units);
    // The program's text of the desktop's, without the closing NUL.
    static std::string ToAnsi(std::string_view utf8);
    static std::u16string ToWide(std::string_view utf8);
};

}  // namespace win32layer
