// wsprintf: Windows' small printf, for narrow and wide text alike.
#include "win32/user32.h"

#include <cstdarg>
#include <cstdint>
#include <string>

namespace {

// Output is cut to 1023 characters, so Store writes at most 1024 including the terminator.
constexpr size_t kMaxOutput = 1024;  // characters, the terminating zero included

template <typename Char>
void AppendNarrow(std::basic_string<Char>& out, const char* text, size_t limit)
{
    // Bytes are widened as unsigned, so 0xE9 becomes U+00E9 rather than a negative value; copying
    // stops at limit or at a zero byte.
    for (size_t i = 0; i < limit && text[i] != '\0'; ++i) {
        out += static_cast<Char>(static_cast<unsigned char>(text[i]));
    }
}

template <typename Char>
void AppendWide(std::basic_string<Char>& out, const char16_t* text, size_t limit)
{
    for (size_t i = 0; i < limit && text[i] != 0; ++i) {
        const char16_t unit = text[i];
        // For narrow output any unit above 0xFF turns into '?', e.g. a euro sign prints as "?".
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
    // Digits are built lowest first and then reversed. A zero value with minimumDigits 0 gives an
    // empty string; 255 in upper hex with minimumDigits 4 gives "00FF".
    while (value != 0) {
        reversed += digits[value % base];
        value /= base;
    }
    while (static_cast<int>(reversed.size()) < minimumDigits) {
        reversed += '0';
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

enum class ArgumentSize { Default, Short, Long, Wide64 };

// One conversion of a format, as read after its '%'.
struct Field {
    bool left = false;    // '-'
    bool zeros = false;   // '0'
    bool prefix = false;  // '#'
    int width = 0;
    int precision = -1;  // none given
    ArgumentSize size = ArgumentSize::Default;
    char16_t type = 0;
};

// Reads flags, width, precision and size from `p`, the character after '%',
// and returns the position of the type character; NULL when the format ends
// before it.
template <typename Char>
const Char* ParseField(const Char* p, Field* field)
{
    for (;; ++p) {
        if (*p == '-') {
            field->left = true;
        } else if (*p == '0') {
            field->zeros = true;
        } else if (*p == '#') {
            field->prefix = true;
        } else {
            break;
        }
    }
    // Reading digits stops once the value reaches 10000; the same holds for the precision below.
    while (*p >= '0' && *p <= '9' && field->width < 10000) {
        field->width = field->width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        ++p;
        // A '.' with no digits after it means a precision of 0.
        field->precision = 0;
        while (*p >= '0' && *p <= '9' && field->precision < 10000) {
            field->precision = field->precision * 10 + (*p++ - '0');
        }
    }
    if (*p == 'h') {
        field->size = ArgumentSize::Short;
        ++p;
    } else if (*p == 'l') {
        field->size = ArgumentSize::Long;
        ++p;
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        field->size = ArgumentSize::Wide64;
        p += 3;
    }
    // A format that ends after '%' or its flags gives null, and Format then drops the rest.
    if (*p == 0) {
        return nullptr;
    }
    field->type = static_cast<char16_t>(*p);
    return p;
}

// Whether %c, %C, %s or %S takes 8-bit text: "h" always does, "l" never; without
// a size the lower-case letter takes the text of the function's own width.
template <typename Char>
bool TakesNarrowText(const Field& field)
{
    const bool wideForm = sizeof(Char) == 2;
    const bool upperLetter = field.type == 'C' || field.type == 'S';
    // wsprintfA "%s" takes narrow text and wsprintfW "%s" wide, with "%S" the opposite; "%hs" is
    // narrow and "%ls" wide in both.
    return field.size == ArgumentSize::Short || (field.size == ArgumentSize::Default && wideForm == upperLetter);
}

template <typename Char>
std::basic_string<Char> FormatCharacter(const Field& field, va_list* arguments)
{
    std::basic_string<Char> text;
    // A character argument is promoted to int in a variable argument list, so it is read as int;
    // narrow text keeps only its low byte.
    const int value = va_arg(*arguments, int);
    const char16_t unit =
        TakesNarrowText<Char>(field) ? static_cast<unsigned char>(value) : static_cast<char16_t>(value);
    // A zero character prints nothing, though AppendPadded still pads it to the width.
    if (unit != 0) {
        const char16_t units[2] = {unit, 0};
        AppendWide(text, units, 1);
    }
    return text;
}

template <typename Char>
std::basic_string<Char> FormatText(const Field& field, va_list* arguments)
{
    std::basic_string<Char> text;
    // The precision caps the characters read from the text; a null pointer prints "(null)".
    const size_t limit = field.precision < 0 ? SIZE_MAX : static_cast<size_t>(field.precision);
    if (TakesNarrowText<Char>(field)) {
        const char* argument = va_arg(*arguments, const char*);
        AppendNarrow(text, argument != nullptr ? argument : "(null)", limit);
    } else {
        const char16_t* argument = va_arg(*arguments, const char16_t*);
        AppendWide(text, argument != nullptr ? argument : u"(null)", limit);
    }
    return text;
}

// %d, %i, %u, %x, %X and %p: sign or "0x" prefix, then the digits, zero-filled
// to the width when the field asks for it.
template <typename Char>
std::basic_string<Char> FormatNumber(const Field& field, va_list* arguments)
{
    const char16_t type = field.type;
    const bool isSigned = type == 'd' || type == 'i';
    int precision = field.precision;
    std::string sign;
    uint64_t magnitude = 0;
    if (type == 'p') {
        magnitude = reinterpret_cast<uintptr_t>(va_arg(*arguments, void*));
        // %p always prints twice the pointer size in upper-case hex digits (16 on a 64-bit build),
        // ignoring the given precision; zero fill is then skipped.
        precision = 2 * static_cast<int>(sizeof(void*));
    } else if (field.size == ArgumentSize::Wide64) {
        const uint64_t value = va_arg(*arguments, uint64_t);
        magnitude = value;
        if (isSigned && static_cast<int64_t>(value) < 0) {
            sign = "-";
            // Negating as unsigned gives the magnitude even for the most negative 64-bit value.
            magnitude = 0 - value;
        }
    } else {
        const unsigned raw = va_arg(*arguments, unsigned);
        const bool isShort = field.size == ArgumentSize::Short;
        // Without I64 the argument is read as 32 bits; 'h' keeps the low 16. %hd of 0x1FFFF prints
        // -1 and %hu prints 65535.
        const uint32_t value = isShort ? static_cast<uint16_t>(raw) : raw;
        const int32_t signedValue = isShort ? static_cast<int16_t>(raw) : static_cast<int32_t>(raw);
        magnitude = value;
        if (isSigned && signedValue < 0) {
            sign = "-";
            // Widening to 64 bits before negating lets the most negative 32-bit value become
            // 2147483648.
            magnitude = static_cast<uint64_t>(-static_cast<int64_t>(signedValue));
        }
    }
    const bool hex = type == 'x' || type == 'X' || type == 'p';
    const bool upper = type == 'X' || type == 'p';
    // Hex types have no sign, so the "0x" prefix takes its place and counts toward the width; zero
    // prints no prefix.
    if (field.prefix && hex && type != 'p' && magnitude != 0) {
        sign = type == 'X' ? "0X" : "0x";
    }
    std::basic_string<Char> text;
    // Like printf, zero with a precision of 0 prints no digit.
    AppendNarrow(text, Digits(magnitude, hex, upper, precision < 0 ? 1 : precision).c_str(), SIZE_MAX);
    // Zero fill counts the sign toward the width: "%05d" with -42 fills the digits to "0042",
    // giving "-0042". A '-' flag or any precision turns it off.
    if (field.zeros && !field.left && precision < 0) {
        while (static_cast<int>(text.size() + sign.size()) < field.width) {
            text.insert(text.begin(), static_cast<Char>('0'));
        }
    }
    std::basic_string<Char> lead;
    AppendNarrow(lead, sign.c_str(), SIZE_MAX);
    return lead + text;
}

template <typename Char>
std::basic_string<Char> FormatField(const Field& field, va_list* arguments)
{
    switch (field.type) {
    case 'c':
    case 'C': return FormatCharacter<Char>(field, arguments);
    case 's':
    case 'S': return FormatText<Char>(field, arguments);
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'p': return FormatNumber<Char>(field, arguments);
    default:
        return std::basic_string<Char>(1,
                                       static_cast<Char>(field.type));  // "%%", and an unknown type stands for itself
    }
}

// Spaces before the text, or after it for a left-aligned field, up to the width.
template <typename Char>
void AppendPadded(std::basic_string<Char>& out, const std::basic_string<Char>& text, const Field& field)
{
    // Text longer than the width gets no padding and is not shortened.
    const size_t padding = static_cast<int>(text.size()) < field.width ? field.width - text.size() : 0;
    if (!field.left) {
        out.append(padding, static_cast<Char>(' '));
    }
    out += text;
    if (field.left) {
        out.append(padding, static_cast<Char>(' '));
    }
}

template <typename Char>
std::basic_string<Char> Format(const Char* format, va_list arguments)
{
    // A copy of its own, so that the conversions can take arguments through a pointer.
    va_list remaining;
    va_copy(remaining, arguments);
    std::basic_string<Char> out;
    // A single field can push the output past the limit before the loop checks again, hence the
    // trim after it.
    for (const Char* p = format; *p != 0 && out.size() < kMaxOutput; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        Field field;
        p = ParseField(p + 1, &field);
        if (p == nullptr) {
            break;
        }
        AppendPadded(out, FormatField<Char>(field, &remaining), field);
    }
    va_end(remaining);
    // Example: 1030 characters are cut back to 1023.
    if (out.size() > kMaxOutput - 1) {
        out.resize(kMaxOutput - 1);
    }
    return out;
}

template <typename Char>
int Store(Char* buffer, const std::basic_string<Char>& text)
{
    // A null buffer gets nothing written and gives 0, though the text was already formatted.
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
    // A null format gives 0 and leaves the buffer untouched.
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
    // The caller's list goes to the va_list form, which formats from its own copy; this function
    // then ends the original.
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
