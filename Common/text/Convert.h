// Free conversions between text and numbers, and between 8-bit text
// (ISO 8859-1) and 16-bit text (UTF-16). None keeps state, logs or fails:
// text that is no number reads as 0, or as the value read up to the first
// character that does not belong to it. A leading "0x" or "#" reads
// hexadecimal. Integers accumulate modulo 2^64; the 32-bit forms keep the low
// 32 bits. Every text form has a wide twin with the same rules.
#pragma once

#include <cstdint>
#include <string>

namespace Convert {

// Widening (each byte becomes the unit of the same value) and narrowing
// (each unit keeps its low 8 bits).
std::u16string ToUTF16(const std::string& text);
std::u16string ToUTF16(const char* text);
std::u16string ToUTF16(const std::u16string& text);
std::string ToString(const std::string& text);
std::string ToString(const char* text);
std::string ToString(const std::u16string& text);

// Decimal text; the most negative value gives "-9223372036854775808".
std::string I64ToString(int64_t value);
std::u16string I64ToWString(int64_t value);

// The integer part, "." and up to six digits of the rounded fraction without
// trailing zeros ("3.25", "-0.5", "7."). A value whose integer part does not
// fit in 64 bits is written as the nearest 64-bit value.
std::string F64ToString(double value);
std::u16string F64ToWString(double value);

// Two upper-case digits per byte, high nibble first.
std::string ToHexString(const uint8_t* bytes, uint32_t count);
std::u16string ToHexWString(const uint8_t* bytes, uint32_t count);

// Upper-case hexadecimal, two digits per byte of the value. Width 0 drops the
// leading zeros; another width pads with "0" to at least that many digits.
std::string ToHex(uint64_t value, uint32_t width);
std::u16string ToHexW(uint64_t value, uint32_t width);

// Decimal with "." fraction, "E" exponent (a "-" after it makes the exponent
// negative) and "-" sign; blanks are skipped anywhere.
double ToF64(const std::string& text);
double ToF64(const std::u16string& text);
float ToF32(const std::string& text);
float ToF32(const std::u16string& text);

// Base 16 (or a "0x"/"#" prefix) reads hexadecimal, every other base
// decimal. Blanks before the number are skipped; a "-" as the text's first
// character negates in two's complement, any other "-" ends the number.
int64_t ToI64(const std::string& text, int32_t base);
int64_t ToI64(const std::u16string& text, int32_t base);
int32_t ToI32(const std::string& text, int32_t base);
int32_t ToI32(const std::u16string& text, int32_t base);
int32_t ToLong(const std::string& text, int32_t base);
int32_t ToLong(const std::u16string& text, int32_t base);
uint64_t ToU64(const std::string& text, int32_t base);
uint64_t ToU64(const std::u16string& text, int32_t base);
uint32_t ToU32(const std::string& text, int32_t base);
uint32_t ToU32(const std::u16string& text, int32_t base);
uint32_t ToULong(const std::string& text, int32_t base);
uint32_t ToULong(const std::u16string& text, int32_t base);

// Truncation toward zero that saturates at the 64-bit limits; NaN gives 0.
int64_t F64ToI64(double value);

}  // namespace Convert
