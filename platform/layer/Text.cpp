// Latin-1, UTF-8 and UTF-16 at the Linux border, and Windows' letter-case folding.
#include "win32/layer.h"

namespace win32layer {

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Bytes 0x80 to 0xFF become two bytes: 0xE9 gives 0xC3 0xA9, since c >> 6 is 2 or 3.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = 1;
        // Three- and four-byte sequences are measured only to be skipped whole, since they lie
        // above 0xFF and give no Latin-1 byte.
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        } else if (lead >= 0x80) {
            ++i;  // stray continuation byte
            continue;
        }
        // A sequence cut off at the end drops everything that is left.
        if (i + length > utf8.size()) {
            break;
        }
        bool wellFormed = true;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                wellFormed = false;
            }
        }
        // Only the bad lead byte is dropped, so the next byte is read again as a possible lead.
        if (!wellFormed) {
            ++i;
            continue;
        }
        if (length == 1) {
            out += static_cast<char>(lead);
        } else if (length == 2) {
            const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            // Overlong ASCII forms (0xC1 0x81 gives 0x41) and code points above 0xFF are dropped.
            if (code >= 0x80 && code <= 0xFF) {
                out += static_cast<char>(code);
            }
        }
        i += length;
    }
    return out;
}

std::u16string Latin1ToUtf16(std::string_view latin1)
{
    std::u16string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        out += static_cast<char16_t>(c);
    }
    return out;
}

bool Utf16ToLatin1(std::u16string_view utf16, std::string& latin1)
{
    latin1.clear();
    latin1.reserve(utf16.size());
    for (char16_t unit : utf16) {
        // Any unit above 0xFF fails the whole conversion and leaves latin1 empty rather than
        // partly filled.
        if (unit > 0xFF) {
            latin1.clear();
            return false;
        }
        latin1 += static_cast<char>(unit);
    }
    return true;
}

std::string Utf16ToUtf8(std::u16string_view utf16, bool dropLoneSurrogates)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one makes one code point: 0xD83D 0xDE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (uint32_t(utf16[++i]) - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            if (dropLoneSurrogates) {
                continue;
            }
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

char FoldCase(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') {
        return static_cast<char>(u + 32);
    }
    // Latin-1 0xC0 to 0xDE fold by adding 32, like A to Z; 0xD7 is left out because it is no
    // letter.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) {
        return static_cast<char>(u + 32);
    }
    return c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // A length check is enough up front, because folding maps each byte to exactly one byte.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace win32layer
