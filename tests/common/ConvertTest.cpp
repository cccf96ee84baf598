/*
 * Checks Convert's number parsing, number formatting, and Latin-1 widening and narrowing.
 * Parameterised tables run every integer text through the narrow and UTF-16 readers at 64 and 32
 * bits, and every real text through both ToF64 forms, so the two input widths must follow the same
 * rules. Fixed tests cover 32-bit truncation, exponent saturation, hex and decimal writing,
 * float-to-integer saturation, and the byte-for-byte mapping between std::string and
 * std::u16string.
 */
#include "Common/text/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// One text read at a base, with the results expected from the signed and unsigned 64-bit readers;
// the 32-bit readers must return the low 32 bits of these.
struct IntegerCase {
    const char* text;
    int32_t base;
    int64_t signedValue;     // ToI64
    uint64_t unsignedValue;  // ToU64
};

class IntegerReading : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReading, NarrowAndWideReadTheSame)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(Convert::ToI64(std::string(c.text), c.base), c.signedValue);
    EXPECT_EQ(Convert::ToU64(std::string(c.text), c.base), c.unsignedValue);
    EXPECT_EQ(Convert::ToI64(Convert::ToUTF16(c.text), c.base), c.signedValue);
    EXPECT_EQ(Convert::ToU64(Convert::ToUTF16(c.text), c.base), c.unsignedValue);
    EXPECT_EQ(Convert::ToI32(std::string(c.text), c.base), static_cast<int32_t>(c.signedValue));
    EXPECT_EQ(Convert::ToU32(std::string(c.text), c.base), static_cast<uint32_t>(c.unsignedValue));
}

// The table shows the rules. A lower-case 0x or a # switches to base 16 whatever the base
// argument. Blanks are skipped before the digits and after a prefix. A minus is accepted only as
// the first character and only in base 10, a plus not at all, and the first other character ends
// the number. Overflow keeps the low 64 bits, so the 17-digit hex value reads as all ones, and -7
// read unsigned gives 2^64 - 7.
INSTANTIATE_TEST_SUITE_P(Table, IntegerReading,
                         ::testing::Values(IntegerCase{"42", 10, 42, 42}, IntegerCase{"0x1F", 10, 31, 31},
                                           IntegerCase{"#ff", 10, 255, 255}, IntegerCase{"1f", 16, 31, 31},
                                           IntegerCase{"0X1F", 10, 0, 0},  // upper-case X is no prefix
                                           IntegerCase{"0x", 10, 0, 0}, IntegerCase{"#", 10, 0, 0},
                                           IntegerCase{"0x  1f", 10, 31, 31}, IntegerCase{"  42abc", 10, 42, 42},
                                           IntegerCase{"abc", 10, 0, 0}, IntegerCase{"abc", 16, 2748, 2748},
                                           IntegerCase{"", 10, 0, 0}, IntegerCase{"-7", 10, -7, UINT64_MAX - 6},
                                           IntegerCase{"+7", 10, 0, 0}, IntegerCase{"-1", 10, -1, UINT64_MAX},
                                           IntegerCase{" -5", 10, 0, 0},  // a sign only counts as the first character
                                           IntegerCase{"1-2", 10, 1, 1}, IntegerCase{"--5", 10, 0, 0},
                                           IntegerCase{"-5", 16, 0, 0},  // hexadecimal has no sign
                                           IntegerCase{"0x-5", 10, 0, 0}, IntegerCase{"12 34", 10, 12, 12},
                                           // 2^64 + 5 wraps; the 32-bit forms keep the low bits of the result.
                                           IntegerCase{"18446744073709551621", 10, 5, 5},
                                           IntegerCase{"4294967301", 10, 4294967301, 4294967301},
                                           IntegerCase{"0x1FFFFFFFFFFFFFFFF", 10, -1, UINT64_MAX}));

// ToLong and ToULong behave as the 32-bit readers here: 0xFFFFFFFF comes back as -1, and #10
// switches to hexadecimal to give 16.
TEST(ConvertToI32, KeepsTheLowBitsOfTheWideResult)
{
    EXPECT_EQ(Convert::ToI32(std::string("4294967301"), 10), 5);
    EXPECT_EQ(Convert::ToU32(std::string("-1"), 10), 4294967295u);
    EXPECT_EQ(Convert::ToLong(std::string("0xFFFFFFFF"), 10), -1);
    EXPECT_EQ(Convert::ToULong(std::string("#10"), 10), 16u);
}

struct RealCase {
    const char* text;
    double value;
};

class RealReading : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealReading, NarrowAndWideReadTheSame)
{
    EXPECT_DOUBLE_EQ(Convert::ToF64(std::string(GetParam().text)), GetParam().value);
    EXPECT_DOUBLE_EQ(Convert::ToF64(Convert::ToUTF16(GetParam().text)), GetParam().value);
}

// Blanks inside the number are ignored and two minus signs give +2. A second point is skipped, so
// 1.2.3 reads 1.23. An exponent without digits counts as 0, and a comma or other character ends
// the number.
INSTANTIATE_TEST_SUITE_P(Table, RealReading,
                         ::testing::Values(RealCase{"1.5", 1.5}, RealCase{".5", 0.5}, RealCase{"- 1.5", -1.5},
                                           RealCase{"--2", 2.0}, RealCase{"1 000", 1000.0}, RealCase{"1,5", 1.0},
                                           RealCase{"", 0.0}, RealCase{"abc", 0.0}, RealCase{"2e3", 2000.0},
                                           RealCase{"2E3", 2000.0}, RealCase{"5e", 5.0}, RealCase{"1.5e-3", 0.0015},
                                           RealCase{"-2.5e2", -250.0}, RealCase{"2e-0", 2.0}, RealCase{"1.2.3", 1.23},
                                           RealCase{"12x3", 12.0}));

// An exponent far beyond the double range gives HUGE_VAL when positive and 0 when negative.
TEST(ConvertToF64, HugeExponentsSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(Convert::ToF64(std::string("1e99999999999999")), HUGE_VAL);
    EXPECT_EQ(Convert::ToF64(std::string("1e-99999999999999")), 0.0);
    EXPECT_FLOAT_EQ(Convert::ToF32(std::string("0.1")), 0.1f);
}

struct HexCase {
    uint64_t value;
    uint32_t width;
    const char* text;
};

class HexWriting : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexWriting, NarrowAndWide)
{
    EXPECT_EQ(Convert::ToHex(GetParam().value, GetParam().width), GetParam().text);
    EXPECT_EQ(Convert::ToHexW(GetParam().value, GetParam().width), Convert::ToUTF16(GetParam().text));
}

// Width 0 writes no leading zeros, and widths 3 and 4 pad to that many digits. Width 1 pads to an
// even count instead: 5 becomes 05 and 0xABC becomes 0ABC. Digits are upper-case.
INSTANTIATE_TEST_SUITE_P(Table, HexWriting,
                         ::testing::Values(HexCase{0, 0, "0"}, HexCase{5, 0, "5"}, HexCase{5, 4, "0005"},
                                           HexCase{5, 1, "05"}, HexCase{0xABC, 0, "ABC"}, HexCase{0xABC, 1, "0ABC"},
                                           HexCase{0, 3, "000"}, HexCase{UINT64_MAX, 0, "FFFFFFFFFFFFFFFF"}));

TEST(ConvertToHexString, TwoDigitsPerByteInOrder)
{
    const uint8_t bytes[] = {0x00, 0x0F, 0xA5, 0xFF};
    // Each byte gives two upper-case digits, high nibble first, so a zero count yields an empty
    // string; the wide form with count 2 reads only the first two bytes.
    EXPECT_EQ(Convert::ToHexString(bytes, 4), "000FA5FF");
    EXPECT_EQ(Convert::ToHexString(bytes, 0), "");
    EXPECT_EQ(Convert::ToHexWString(bytes, 2), u"000F");
}

TEST(ConvertI64ToString, DecimalIncludingTheExtremes)
{
    EXPECT_EQ(Convert::I64ToString(0), "0");
    EXPECT_EQ(Convert::I64ToString(-12), "-12");
    EXPECT_EQ(Convert::I64ToString(INT64_MAX), "9223372036854775807");
    // INT64_MIN cannot be negated within int64_t, yet its sign and all 19 digits must come out.
    EXPECT_EQ(Convert::I64ToString(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(Convert::I64ToWString(-305), u"-305");
}

TEST(ConvertF64ToString, IntegerPartPointAndFraction)
{
    EXPECT_EQ(Convert::F64ToString(3.25), "3.25");
    // The point is written even with no fraction, trailing zeros are dropped, and 1e30 shows the
    // integer part saturating at INT64_MAX.
    EXPECT_EQ(Convert::F64ToString(3.0), "3.");
    EXPECT_EQ(Convert::F64ToString(-0.5), "-0.5");
    EXPECT_EQ(Convert::F64ToString(0.05), "0.05");
    EXPECT_EQ(Convert::F64ToString(0.3), "0.3");
    EXPECT_EQ(Convert::F64ToString(0.9999999), "0.999999");  // never carried into the integer part
    EXPECT_EQ(Convert::F64ToString(1e30), "9223372036854775807.");
    EXPECT_EQ(Convert::F64ToWString(-2.5), u"-2.5");
}

TEST(ConvertF64ToI64, SaturatesAndMapsNanToZero)
{
    // Conversion truncates toward zero, saturates at the int64_t limits and turns NaN into 0.
    EXPECT_EQ(Convert::F64ToI64(-2.9), -2);
    EXPECT_EQ(Convert::F64ToI64(1e300), INT64_MAX);
    EXPECT_EQ(Convert::F64ToI64(-1e300), INT64_MIN);
    EXPECT_EQ(Convert::F64ToI64(std::nan("")), 0);
}

TEST(ConvertText, WidensAndNarrowsLatin1ByteForByte)
{
    const std::string latin1 = "a\xFC\xE4\x7F\x80";
    // Each byte becomes the UTF-16 unit of the same value, with no UTF-8 decoding, so the length
    // stays 5.
    const std::u16string wide = Convert::ToUTF16(latin1);
    ASSERT_EQ(wide.size(), latin1.size());
    EXPECT_EQ(wide[1], u'\u00FC');
    EXPECT_EQ(wide[2], u'\u00E4');
    EXPECT_EQ(wide[4], u'\u0080');
    EXPECT_EQ(Convert::ToString(wide), latin1);
    EXPECT_EQ(Convert::ToUTF16("\xFC"), u"\u00FC");
    // Narrowing keeps the low 8 bits of each unit.
    EXPECT_EQ(Convert::ToString(std::u16string(u"\u0141\u20AC")), "\x41\xAC");
    // A null char pointer yields an empty string.
    EXPECT_EQ(Convert::ToString(static_cast<const char*>(nullptr)), "");
}

TEST(ConvertText, WideReadingStopsAtLatin1Letters)
{
    // 0xFC is no digit, neither as a byte nor as a unit above 0x7F.
    EXPECT_EQ(Convert::ToI32(Convert::ToUTF16("12\xFC"
                                              "3"),
                             10),
              12);
    EXPECT_EQ(Convert::ToI32(Convert::ToUTF16("\xFC"
                                              "3"),
                             10),
              0);
    // The same stop applies inside the fraction that ToF64 reads.
    EXPECT_DOUBLE_EQ(Convert::ToF64(Convert::ToUTF16("1.5\xE4"
                                                     "9")),
                     1.5);
}

}  // namespace
