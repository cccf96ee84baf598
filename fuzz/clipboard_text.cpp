// The clipboard's text conversions over arbitrary desktop text and program
// blocks. Whatever comes in, what the program is given reads back as the same
// desktop text, and nothing ever holds a NUL before its end.
#include "FuzzSupport.h"

#include "platform/user32/ClipboardText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzzsupport::Check;
using win32layer::ClipboardText;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Desktop text (UTF-8, possibly malformed) as the program's formats.
    const std::u16string wide = ClipboardText::ToWide(bytes);
    const std::string ansi = ClipboardText::ToAnsi(bytes);
    Check(wide.find(u'\0') == std::u16string::npos);
    Check(ansi.find('\0') == std::string::npos);
    const std::string desktop = ClipboardText::FromWide(wide);
    Check(ClipboardText::FromWide(ClipboardText::ToWide(desktop)) == desktop);
    const std::string latin = ClipboardText::FromAnsi(ansi);
    Check(ClipboardText::FromAnsi(ClipboardText::ToAnsi(latin)) == latin);

    // A program's blocks of any content as desktop text.
    const std::string fromAnsi = ClipboardText::FromAnsi(bytes);
    Check(ClipboardText::FromAnsi(ClipboardText::ToAnsi(fromAnsi)) == fromAnsi);
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const std::string fromWide = ClipboardText::FromWide(units);
    Check(fromWide.find('\0') == std::string::npos);
    Check(ClipboardText::FromWide(ClipboardText::ToWide(fromWide)) == fromWide);
    return 0;
}
