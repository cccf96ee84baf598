/*
 * Converts text between the clipboard formats' encodings and the desktop's UTF-8. Text coming in
 * is cut at its first NUL, turned into UTF-8 and has each CR removed before an LF. Text going out
 * is converted, cut at its first NUL and gets a CR before every LF. ToWide decodes UTF-8 itself
 * through NextCodePoint, so malformed bytes are skipped rather than passed on. Code points above
 * 0xFFFF become surrogate pairs. The templates serve both narrow and UTF-16 strings.
 */
#include "ClipboardText.h"

#include "win32/layer.h"

#include <cstdint>

namespace win32layer {
namespace {

// Every "\r\n" becomes "\n" on the way out, every "\n" "\r\n" on the way in,
// so that the two directions undo each other.
template <typename Text>
Text WithoutCarriageReturns(const Text& text)
{
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays. For example, "a\r\r\nb"
        // becomes "a\r\nb".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}

template <typename Text>
Text WithCarriageReturns(const Text& text)
{
    Text out;
    out.reserve(text.size());
    for (auto c : text) {
        // Every LF gets a CR, even one that already follows a CR, so "a\r\nb" becomes "a\r\r\nb".
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

template <typename Text>
Text UpToNul(Text text)
{
    // With no NUL, the whole text is kept.
    const size_t end = text.find(typename Text::value_type(0));
    return end == Text::npos ? text : text.substr(0, end);
}

// The next well-formed code point at `i`, or false after skipping one byte
// that starts none (overlong forms and surrogates included).
bool NextCodePoint(std::string_view utf8, size_t& i, uint32_t* code)
{
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    size_t length = 0;
    uint32_t value = 0;
    uint32_t smallest = 0;
    if (lead < 0x80) {
        ++i;
        *code = lead;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong two-byte
        // forms.
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    }
    // When a sequence is cut off by the end of the text, only its lead byte is skipped.
    if (length == 0 || i + length > utf8.size()) {
        ++i;
        return false;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only one byte is skipped, so the byte that broke the sequence is read again as a
            // possible lead.
            ++i;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and surrogates. For example, E0 80 80
    // decodes to 0, which is below 0x800.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += length;
    *code = value;
    return true;
}

}  // namespace

std::string ClipboardText::FromAnsi(std::string_view bytes)
{
    return WithoutCarriageReturns(Latin1ToUtf8(UpToNul(bytes)));
}

std::string ClipboardText::FromWide(std::u16string_view units)
{
    return WithoutCarriageReturns(Utf16ToUtf8(UpToNul(units), true));
}

// Converts to Latin-1 first, then cuts at the first NUL, then adds the CRs.
std::string ClipboardText::ToAnsi(std::string_view utf8) { return WithCarriageReturns(UpToNul(Utf8ToLatin1(utf8))); }

std::u16string ClipboardText::ToWide(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    uint32_t code = 0;
    while (i < utf8.size()) {
        if (!NextCodePoint(utf8, i, &code)) {
            continue;
        }
        // A NUL ends the text, just as UpToNul does for the other directions.
        if (code == 0) {
            break;
        }
        if (code >= 0x10000) {
            // U+1F600 gives an offset of 0xF600. Shifting it right by 10 gives 0x3D, so the first
            // unit is D83D; its low 10 bits are 0x200, so the second is DE00.
            out += char16_t(0xD800 + ((code - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += char16_t(code);
        }
    }
    return WithCarriageReturns(out);
}

}  // namespace win32layer
