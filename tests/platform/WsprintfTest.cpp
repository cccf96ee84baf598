/*
 * Checks wsprintfA and wsprintfW against the Windows formatting rules. Each NarrowCase pairs a
 * name, a lambda that formats into the buffer and returns the length, and the expected text. The
 * parameterised test compares both the text and the returned length. Two more tests cover the wide
 * form's defaults and the output limit.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NarrowCase {
    const char* name;
    int (*format)(char* buffer);
    const char* expected;
};

class NarrowFormat : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowFormat, FormatsAsWindowsDoes)
{
    char buffer[1100];
    const int length = GetParam().format(buffer);
    EXPECT_EQ(std::string(buffer), GetParam().expected);
    // The returned length must equal the length of the text, so it does not count the terminating
    // zero.
    EXPECT_EQ(length, static_cast<int>(std::string(GetParam().expected).size()));
}

// Notable rules: %05d puts the zeros after the sign, %.0d of zero prints nothing, %h cuts to 16
// bits (65535 becomes -1, 65537 becomes 1), and %#X of zero gets no prefix. A wide character
// beyond one byte becomes ?, a null %s prints (null), %p prints 16 upper-case hex digits, and an
// unknown type letter is printed as itself. The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, NarrowFormat,
    ::testing::Values(
        NarrowCase{"negative", [](char* b) { return wsprintfA(b, "%d|%i", -5, 7); }, "-5|7"},
        NarrowCase{"width", [](char* b) { return wsprintfA(b, "[%5d][%-5d]", 42, 42); }, "[   42][42   ]"},
        NarrowCase{"zeros", [](char* b) { return wsprintfA(b, "%05d", -42); }, "-0042"},
        NarrowCase{"precision", [](char* b) { return wsprintfA(b, "%.3d|%.0d", 7, 0); }, "007|"},
        NarrowCase{"unsigned", [](char* b) { return wsprintfA(b, "%u", 0xFFFFFFFFu); }, "4294967295"},
        NarrowCase{"hex", [](char* b) { return wsprintfA(b, "%x %X %#x %#X", 255, 255, 255, 0); }, "ff FF 0xff 0"},
        NarrowCase{"short", [](char* b) { return wsprintfA(b, "%hd %hu", 65535, 65537); }, "-1 1"},
        NarrowCase{"long", [](char* b) { return wsprintfA(b, "%ld %lx", -3, 0xABCu); }, "-3 abc"},
        NarrowCase{"sixtyFour", [](char* b) { return wsprintfA(b, "%I64d %I64u", -(1ll << 40), 1ull << 63); },
                   "-1099511627776 9223372036854775808"},
        NarrowCase{"strings", [](char* b) { return wsprintfA(b, "%s|%.2s|%4s", "abc", "abc", "x"); }, "abc|ab|   x"},
        NarrowCase{"wideString", [](char* b) { return wsprintfA(b, "%S|%ls", u"\u00E9\u20AC", u"w"); }, "\xE9?|w"},
        NarrowCase{"nullString", [](char* b) { return wsprintfA(b, "%s", static_cast<const char*>(nullptr)); },
                   "(null)"},
        NarrowCase{"characters", [](char* b) { return wsprintfA(b, "%c%C%%", 'x', u'\u00FC'); }, "x\xFC%"},
        NarrowCase{"pointer", [](char* b) { return wsprintfA(b, "%p", reinterpret_cast<void*>(0xAB)); },
                   "00000000000000AB"},
        NarrowCase{"unknownType", [](char* b) { return wsprintfA(b, "%y"); }, "y"}),
    [](const ::testing::TestParamInfo<NarrowCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Wsprintf, WideFormTakesWideTextByDefault)
{
    char16_t buffer[64];
    // In the wide form %s and %c take wide text, while %S and %hs take narrow text. The 12 counts
    // "w€-né-h-€-12" at one char16_t per character.
    EXPECT_EQ(wsprintfW(buffer, u"%s-%S-%hs-%c-%d", u"w\u20AC", "n\xE9", "h", u'\u20AC', 12), 12);
    EXPECT_EQ(std::u16string(buffer), u"w\u20AC-n\u00E9-h-\u20AC-12");
}

TEST(Wsprintf, OutputStopsAtOneThousandTwentyFourCharacters)
{
    const std::string huge(3000, 'a');
    char buffer[3100];
    // Output stops at 1023 characters plus the terminating zero, even though the buffer could hold
    // all 3000.
    EXPECT_EQ(wsprintfA(buffer, "%s", huge.c_str()), 1023);
    EXPECT_EQ(std::string(buffer), huge.substr(0, 1023));
}

}  // namespace
