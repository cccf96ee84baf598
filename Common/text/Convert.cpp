/*
 * Converts between 8-bit and UTF-16 text by widening each byte or by keeping each unit's low byte.
 * It formats integers, fixed-point reals and hexadecimal, and parses text back with two
 * hand-written readers, ReadInteger and ReadReal. Both readers stop at the first character they
 * cannot use instead of reporting an error. The narrower and wider parse functions and the
 * wide-string formatters all delegate to these, casting or widening the result, so the readers'
 * rules hold for every entry point.
 */
#include "Common/text/Convert.h"

#include "Common/text/StringHelpers.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace Convert {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Larger exponents than this cannot change a finite double any further, and
// stopping here keeps the exponent count from overflowing.
constexpr int32_t kExponentLimit = 100000;

using Osk::Strings::HexDigitValue;

bool IsDecimalDigit(char16_t c) { return c >= '0' && c <= '9'; }

// The common reading of ToI64 and ToU64; `checkFirst` is ToI64's early exit
// on a first character that cannot start a number.
template <typename Char>
uint64_t ReadInteger(std::basic_string_view<Char> text, int32_t base, bool checkFirst)
{
    size_t pos = 0;
    // Only base 16 changes anything; every other base reads decimal. A lowercase "0x" or a "#"
    // prefix also switches to hex, so "0x1F" gives 31 and "#ff" gives 255.
    bool hex = base == 16;
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        pos = 2;
        hex = true;
    } else if (!text.empty() && text[0] == '#') {
        pos = 1;
        hex = true;
    }
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    // ToI64's early exit returns 0 for text such as "abc" before the loop starts.
    if (checkFirst && pos < text.size()) {
        const Char first = text[pos];
        if (!IsDecimalDigit(first) && first != '-' && !(hex && HexDigitValue(first) >= 0)) {
            return 0;
        }
    }

    uint64_t value = 0;
    bool negative = false;
    for (; pos < text.size(); ++pos) {
        const Char c = text[pos];
        if (hex) {
            const int digit = HexDigitValue(c);
            if (digit < 0) {
                break;
            }
            value = (value << 4) + static_cast<uint64_t>(digit);
        } else if (IsDecimalDigit(c)) {
            value = value * 10 + static_cast<uint64_t>(c - '0');
        } else if (c == '-' && pos == 0) {
            negative = true;
        } else {
            break;
        }
    }
    return negative ? 0 - value : value;
}

template <typename Char>
double ReadReal(std::basic_string_view<Char> text)
{
    double value = 0.0;
    double scale = 0.1;
    bool fraction = false;
    bool exponent = false;
    bool negative = false;
    bool negativeExponent = false;
    int32_t exponentValue = 0;
    for (const Char c : text) {
        // Each minus toggles the sign of the part it belongs to, so "--3" reads 3 and "1e-2" reads
        // 0.01; spaces anywhere are skipped.
        if (c == '-') {
            if (exponent) {
                negativeExponent = !negativeExponent;
            } else {
                negative = !negative;
            }
        } else if (c == ' ') {
            continue;
        } else if (c == '.') {
            fraction = true;
        } else if (c == 'E' || c == 'e') {
            exponent = true;
        } else if (IsDecimalDigit(c)) {
            const int digit = c - '0';
            if (exponent) {
                // Exponent digits past the limit are ignored, so a huge exponent stays bounded and
                // pow gives infinity or zero instead of the count overflowing.
                if (exponentValue < kExponentLimit) {
                    exponentValue = exponentValue * 10 + digit;
                }
            } else if (!fraction) {
                value = value * 10.0 + digit;
            } else {
                value += digit * scale;
                scale *= 0.1;
            }
        } else {
            break;
        }
    }
    if (exponent) {
        // For "1.5e2" the digits give 1.5 and the exponent 2, so the result is 150.
        value *= std::pow(10.0, negativeExponent ? -exponentValue : exponentValue);
    }
    return negative ? -value : value;
}

std::string Narrow(std::u16string_view text)
{
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // Keeps only the low byte of each unit, so U+0141 becomes 0x41.
        out[i] = static_cast<char>(text[i] & 0xFF);
    }
    return out;
}

}  // namespace

std::u16string ToUTF16(const std::string& text)
{
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // Widens each byte as unsigned, so 0xE9 becomes U+00E9 rather than a negative value.
        out[i] = static_cast<unsigned char>(text[i]);
    }
    return out;
}

std::u16string ToUTF16(const char* text) { return ToUTF16(std::string(text != nullptr ? text : "")); }

std::u16string ToUTF16(const std::u16string& text) { return text; }

std::string ToString(const std::string& text) { return text; }

std::string ToString(const char* text) { return std::string(text != nullptr ? text : ""); }

std::string ToString(const std::u16string& text) { return Narrow(text); }

std::string I64ToString(int64_t value)
{
    if (value == 0) {
        return "0";
    }
    // The magnitude in unsigned arithmetic, so the most negative value works.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits;
    while (magnitude != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    return value < 0 ? "-" + digits : digits;
}

std::u16string I64ToWString(int64_t value) { return ToUTF16(I64ToString(value)); }

std::string F64ToString(double value)
{
    const double magnitude = std::fabs(value);
    // F64ToI64 saturates, so an infinity prints as "9223372036854775807." and a NaN as "0.".
    const int64_t integer = F64ToI64(magnitude);
    std::string text = (value < 0 ? "-" : "") + I64ToString(integer) + ".";
    if (!std::isfinite(magnitude)) {
        return text;
    }
    // Rounded to six places, but never carried into the integer part.
    const double part = magnitude - std::trunc(magnitude);
    long long sixths = std::llround(part * 1e6);
    // For a fractional part of 0.9999999 the rounding gives 1000000, which is clamped to 999999 so
    // the output stays "0.999999".
    if (sixths > 999999) {
        sixths = 999999;
    }
    char digits[24];
    std::snprintf(digits, sizeof digits, "%06lld", sixths);
    std::string fraction = digits;
    // Trailing zeros are dropped, so 2.5 prints "2.5" and 3.0 prints "3." with no fractional
    // digits.
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return text + fraction;
}

std::u16string F64ToWString(double value) { return ToUTF16(F64ToString(value)); }

std::string ToHexString(const uint8_t* bytes, uint32_t count)
{
    std::string out;
    if (bytes == nullptr) {
        return out;
    }
    out.reserve(static_cast<size_t>(count) * 2);
    for (uint32_t i = 0; i < count; ++i) {
        out += kHexDigits[bytes[i] >> 4];
        // Each byte yields its high nibble first, so {0x0A, 0xFF} gives "0AFF"; a null pointer
        // gives an empty text whatever the count.
        out += kHexDigits[bytes[i] & 0x0F];
    }
    return out;
}

std::u16string ToHexWString(const uint8_t* bytes, uint32_t count) { return ToUTF16(ToHexString(bytes, count)); }

std::string ToHex(uint64_t value, uint32_t width)
{
    std::string out;
    // Digits are produced a whole byte at a time, so 0x1A3 first becomes "01A3" and 0 becomes
    // "00".
    do {
        const unsigned byte = static_cast<unsigned>(value & 0xFF);
        out.insert(out.begin(), kHexDigits[byte & 0x0F]);
        out.insert(out.begin(), kHexDigits[byte >> 4]);
        value >>= 8;
    } while (value != 0);

    // A width only pads on the left and never cuts: width 6 gives "0001A3", and width 2 keeps
    // "01A3".
    if (width != 0) {
        if (out.size() < width) {
            out.insert(0, width - out.size(), '0');
        }
        return out;
    }
    // Without a width, leading zeros are stripped, so "01A3" becomes "1A3" and an all-zero text
    // becomes "0".
    const size_t firstSignificant = out.find_first_not_of('0');
    return firstSignificant == std::string::npos ? "0" : out.substr(firstSignificant);
}

std::u16string ToHexW(uint64_t value, uint32_t width) { return ToUTF16(ToHex(value, width)); }

double ToF64(const std::string& text) { return ReadReal<char>(text); }

double ToF64(const std::u16string& text) { return ReadReal<char16_t>(text); }

float ToF32(const std::string& text) { return static_cast<float>(ToF64(text)); }

float ToF32(const std::u16string& text) { return static_cast<float>(ToF64(text)); }

int64_t ToI64(const std::string& text, int32_t base)
{
    return static_cast<int64_t>(ReadInteger<char>(text, base, true));
}

int64_t ToI64(const std::u16string& text, int32_t base)
{
    return static_cast<int64_t>(ReadInteger<char16_t>(text, base, true));
}

// Keeps the low 32 bits of the 64-bit result, so "4294967297" gives 1.
int32_t ToI32(const std::string& text, int32_t base) { return static_cast<int32_t>(ToI64(text, base)); }

int32_t ToI32(const std::u16string& text, int32_t base) { return static_cast<int32_t>(ToI64(text, base)); }

int32_t ToLong(const std::string& text, int32_t base) { return ToI32(text, base); }

int32_t ToLong(const std::u16string& text, int32_t base) { return ToI32(text, base); }

uint64_t ToU64(const std::string& text, int32_t base) { return ReadInteger<char>(text, base, false); }

uint64_t ToU64(const std::u16string& text, int32_t base) { return ReadInteger<char16_t>(text, base, false); }

uint32_t ToU32(const std::string& text, int32_t base) { return static_cast<uint32_t>(ToU64(text, base)); }

uint32_t ToU32(const std::u16string& text, int32_t base) { return static_cast<uint32_t>(ToU64(text, base)); }

uint32_t ToULong(const std::string& text, int32_t base) { return ToU32(text, base); }

uint32_t ToULong(const std::u16string& text, int32_t base) { return ToU32(text, base); }

int64_t F64ToI64(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exact as a double; everything below it converts safely.
    constexpr double kLimit = 9223372036854775808.0;
    // Values at or beyond ±2^63 saturate to the int64 limits, and the cast of an in-range value
    // truncates toward zero, e.g. -2.7 gives -2.
    if (value >= kLimit) {
        return INT64_MAX;
    }
    if (value <= -kLimit) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(value);
}

}  // namespace Convert
