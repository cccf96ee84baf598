// wsprintf: Windows' small printf, for narrow and wide text alike.
#include "win32/user32.h"

#include <cstdint>
#include <string>

namespace {

constexpr size_t kMaxOutput = 1024;  // characters, the terminating zero included

template <typename Char>
void AppendNarrow(std::basic_string<Char>& out, const char* text, size_t limit)
{
    for (size_t i = 0; i < limit && text[i] != '\0'; ++i) {
        out += static_cast<Char>(static_cast<unsigned char>(text[i]));
    }
}

template <typename Char>
void AppendWide(std::basic_string<Char>& out, const char16_t* text, size_t limit)
{
    for (size_t i = 0; i < limit && text[i] != 0; ++i) {
        const char16_t unit = text[i];
        if (sizeof(Char) == 1 && unit > 0xFF) {
            out += static_cast<Char>('?');
        } else {
            out += static_cast<Char>(unit);
        }
    }
}

// Digits of `value` in base 10 or 16, at least `minimumDigits` of them.
std::string Digits(uint64_t value, bool hex, bool upper, int minimumDigits)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    const unsigned base = hex ? 16 : 10;
    std::string reversed;
    while (value != 0) {
        reversed += digits[value % base];
        value /= base;
    }
    while (static_cast<int>(reversed.size()) < minimumDigits) {
        reversed += '0';
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

template <typename Char>
std::basic_string<Char> Format(const Char* format, va_list arguments)
{
    const bool wideForm = sizeof(Char) == 2;
    std::basic_string<Char> out;
    for (const Char* p = format; *p != 0 && out.size() < kMaxOutput; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        bool left = false;
        bool zeros = false;
        bool prefix = false;
        for (;; ++p) {
            if (*p == '-') {
                left = true;
            } else if (*p == '0') {
                zeros = true;
            } else if (*p == '#') {
                prefix = true;
            } else {
                break;
            }
        }
        int width = 0;
        while (*p >= '0' && *p <= '9' && width < 10000) {
            width = width * 10 + (*p++ - '0');
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            while (*p >= '0' && *p <= '9' && precision < 10000) {
                precision = precision * 10 + (*p++ - '0');
            }
        }
        enum class Size { Default, Short, Long, Wide64 } size = Size::Default;
        if (*p == 'h') {
            size = Size::Short;
            ++p;
        } else if (*p == 'l') {
            size = Size::Long;
            ++p;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            size = Size::Wide64;
            p += 3;
        }
        if (*p == 0) {
            break;
        }

        std::basic_string<Char> field;
        std::string sign;
        const Char type = *p;
        if (type == 'c' || type == 'C') {
            const bool narrow = size == Size::Short || (size == Size::Default && wideForm == (type == 'C'));
            const int value = va_arg(arguments, int);
            const char16_t unit = narrow ? static_cast<unsigned char>(value) : static_cast<char16_t>(value);
            if (unit != 0) {
                const char16_t text[2] = {unit, 0};
                AppendWide(field, text, 1);
            }
        } else if (type == 's' || type == 'S') {
            const bool narrow = size == Size::Short || (size == Size::Default && wideForm == (type == 'S'));
            const size_t limit = precision < 0 ? SIZE_MAX : static_cast<size_t>(precision);
            if (narrow) {
                const char* text = va_arg(arguments, const char*);
                AppendNarrow(field, text != nullptr ? text : "(null)", limit);
            } else {
                const char16_t* text = va_arg(arguments, const char16_t*);
                AppendWide(field, text != nullptr ? text : u"(null)", limit);
            }
        } else if (type == 'd' || type == 'i' || type == 'u' || type == 'x' || type == 'X' || type == 'p') {
            const bool isSigned = type == 'd' || type == 'i';
            uint64_t magnitude = 0;
            if (type == 'p') {
                magnitude = reinterpret_cast<uintptr_t>(va_arg(arguments, void*));
                precision = 2 * static_cast<int>(sizeof(void*));
            } else if (size == Size::Wide64) {
                const uint64_t value = va_arg(arguments, uint64_t);
                magnitude = value;
                if (isSigned && static_cast<int64_t>(value) < 0) {
                    sign = "-";
                    magnitude = 0 - value;
                }
            } else {
                const unsigned raw = va_arg(arguments, unsigned);
                const uint32_t value = size == Size::Short ? static_cast<uint16_t>(raw) : raw;
                const int32_t signedValue = size == Size::Short ? static_cast<int16_t>(raw) : static_cast<int32_t>(raw);
                magnitude = value;
                if (isSigned && signedValue < 0) {
                    sign = "-";
                    magnitude = static_cast<uint64_t>(-static_cast<int64_t>(signedValue));
                }
            }
            const bool hex = type == 'x' || type == 'X' || type == 'p';
            const bool upper = type == 'X' || type == 'p';
            if (prefix && hex && type != 'p' && magnitude != 0) {
                sign = type == 'X' ? "0X" : "0x";
            }
            // Like printf, zero with a precision of 0 prints no digit.
            AppendNarrow(field, Digits(magnitude, hex, upper, precision < 0 ? 1 : precision).c_str(), SIZE_MAX);
            if (zeros && !left && precision < 0) {
                while (static_cast<int>(field.size() + sign.size()) < width) {
                    field.insert(field.begin(), static_cast<Char>('0'));
                }
            }
            std::basic_string<Char> lead;
            AppendNarrow(lead, sign.c_str(), SIZE_MAX);
            field = lead + field;
        } else {
            field += type;  // "%%", and an unknown type stands for itself
        }

        const size_t padding = static_cast<int>(field.size()) < width ? width - field.size() : 0;
        if (!left) {
            out.append(padding, static_cast<Char>(' '));
        }
        out += field;
        if (left) {
            out.append(padding, static_cast<Char>(' '));
        }
    }
    if (out.size() > kMaxOutput - 1) {
        out.resize(kMaxOutput - 1);
    }
    return out;
}

template <typename Char>
int Store(Char* buffer, const std::basic_string<Char>& text)
{
    if (buffer == nullptr) {
        return 0;
    }
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return static_cast<int>(text.size());
}

}  // namespace

extern "C" {

int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments)
{
    return format == nullptr ? 0 : Store(buffer, Format(format, arguments));
}

int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list arguments)
{
    return format == nullptr ? 0 : Store(buffer, Format(format, arguments));
}

int WINAPI wsprintfA(LPSTR buffer, LPCSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    return length;
}

int WINAPI wsprintfW(LPWSTR buffer, LPCWSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = wvsprintfW(buffer, format, arguments);
    va_end(arguments);
    return length;
}

}  // extern "C"
