/*
 * Checks TextFormatter, which fills numbered fields between percent signs with the values added by
 * chained Arg calls and builds the text when Result is called. A table of cases runs through one
 * parameterised test. Separate tests cover overlong fields, how Arg treats its receiver,
 * SetFormat, and the wide-character TextFormatterW. As the cases show, a field holds an optional
 * pad character, an optional x for upper-case hex and a 1-based index, followed by an optional
 * width and precision after colons.
 */
#include "Common/text/TextFormatter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case stores its formatter already filled with arguments, and Result is only taken inside
// the test.
struct FormatCase {
    const char* name;
    TextFormatter formatter;
    const char* expected;
};

class Formatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formatting, GivesTheExpectedText) { EXPECT_EQ(GetParam().formatter.Result(), GetParam().expected); }

TextFormatter F(const char* format) { return TextFormatter::Begin(format); }

// Test names come from the name field, so each name must be unique. A pad character right-aligns
// and no pad left-aligns. A negative width keeps the last characters, so 2015 at -2 gives 15, and
// it pads on the right. Zeros go after a sign. Reals are truncated, so 3.25 at width 3 and
// precision 1 with zero pad gives 003.2. A value of 1e300 clamps to the int64 maximum. An index of
// 0, a negative index or one past the arguments gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, Formatting,
    ::testing::Values(
        FormatCase{"text", F("%1%").Arg("abc"), "abc"},
        FormatCase{"integer", F("Unit.Blood.%1%").Arg(3), "Unit.Blood.3"},
        FormatCase{"numbered", F("%2%-%1%-%2%").Arg("a").Arg(std::string("b")), "b-a-b"},
        FormatCase{"zeroPad", F("%01:2%").Arg(5), "05"},
        FormatCase{"noCutWithoutNegativeWidth", F("%01:2%").Arg(123), "123"},
        FormatCase{"zerosAfterSign", F("%01:3%").Arg("-5"), "-05"},
        FormatCase{"negativeWidthCuts", F("%1:-2%").Arg(2015), "15"},
        FormatCase{"negativeWidthPadsFirst", F("%1:-6%").Arg(2015), "2015  "},
        FormatCase{"leftAligned", F("%1:4%").Arg("ab"), "ab  "}, FormatCase{"blankPad", F("% 1:4%").Arg("ab"), "  ab"},
        FormatCase{"otherPad", F("%*1:4%").Arg("ab"), "**ab"}, FormatCase{"hex", F("%x1%").Arg(255), "FF"},
        FormatCase{"hexWidth", F("%x1:4%").Arg(255), "00FF"},
        FormatCase{"hexNegative", F("%x1%").Arg(-1), "FFFFFFFFFFFFFFFF"}, FormatCase{"percent", F("100%%"), "100%"},
        FormatCase{"indexTooHigh", F("<%3%>").Arg(1).Arg(2), "<>"}, FormatCase{"indexZero", F("<%0%>").Arg(1), "<>"},
        FormatCase{"indexNegative", F("<%-1%>").Arg(1), "<>"}, FormatCase{"unclosedDropped", F("abc%1").Arg(1), "abc"},
        FormatCase{"unsigned", F("%1%").Arg(4294967295u), "4294967295"},
        FormatCase{"unsigned64", F("%1%").Arg(static_cast<uint64_t>(18446744073709551615ull)), "18446744073709551615"},
        FormatCase{"signed64", F("%1%").Arg(static_cast<int64_t>(-9000000000)), "-9000000000"},
        FormatCase{"truth", F("%1%%2%").Arg(true).Arg(false), "10"},
        FormatCase{"number", F("%1:0:2%").Arg(3.25), "3.25"}, FormatCase{"numberTruncated", F("%1%").Arg(2.75), "2"},
        FormatCase{"numberWidthOnIntegerPart", F("%01:3:1%").Arg(3.25), "003.2"},
        FormatCase{"negativeNumberZeroPad", F("%01:4%").Arg(-5.0), "-005"},
        FormatCase{"negativeNumberBlankPad", F("% 1:4%").Arg(-5.0), "  -5"},
        FormatCase{"negativeNumberFraction", F("%1:0:2%").Arg(-1.5), "-1.50"},
        FormatCase{"negativePrecisionFinishes", F("%1:0:-3%").Arg(1.5), "1"},
        FormatCase{"hugeNumber", F("%1%").Arg(1e300), "9223372036854775807"},
        FormatCase{"fourthFieldDropped", F("%01:2:0:9%").Arg(7), "07"},
        FormatCase{"isoDate",
                   F("%01:4%-%02:2%-%03:2%T%04:2%:%05:2%:%06:2%").Arg(2015).Arg(8).Arg(16).Arg(9).Arg(5).Arg(7),
                   "2015-08-16T09:05:07"}),
    [](const ::testing::TestParamInfo<FormatCase>& caseInfo) { return caseInfo.param.name; });

// Width and index are given far beyond any real size. The width is held to 100000 characters, and
// an index that large matches no argument.
TEST(TextFormatter, OverlongFieldsAreBoundedInsteadOfOverflowing)
{
    const std::string padded = TextFormatter::Begin("%01:99999999999999999999%").Arg(7).Result();
    EXPECT_EQ(padded.size(), 100000u);
    EXPECT_EQ(padded.back(), '7');
    EXPECT_EQ(TextFormatter::Begin("%99999999999999999999%").Arg(7).Result(), "");
}

// Arg returns a new formatter and leaves its receiver unchanged, so one partly filled base can
// branch. A field with no argument gives empty text.
TEST(TextFormatter, ArgStepsLeaveTheOriginalUnchanged)
{
    const TextFormatter base = TextFormatter::Begin("%1%/%2%").Arg("a");
    EXPECT_EQ(base.Arg("b").Result(), "a/b");
    EXPECT_EQ(base.Arg("c").Result(), "a/c");
    EXPECT_EQ(base.Result(), "a/");
}

// SetFormat clears the arguments, so the new field has nothing to show.
TEST(TextFormatter, SetFormatDropsTheArguments)
{
    TextFormatter formatter = TextFormatter::Begin("%1%").Arg("x");
    formatter.SetFormat("[%1%]");
    EXPECT_EQ(formatter.Result(), "[]");
    EXPECT_EQ(TextFormatter().Result(), "");
}

TEST(TextFormatterW, SameRulesForWideText)
{
    EXPECT_EQ(TextFormatterW::Begin(u"%01:3%|%x1:4%|%1:-2%").Arg(2015).Result(), u"2015|07DF|15");
    EXPECT_EQ(TextFormatterW::Begin(u"%1%\u00E4%2%").Arg(u"\u0141").Arg(-5.5).Result(), u"\u0141\u00E4-5");
    EXPECT_EQ(TextFormatterW::Begin(u"100%%").Result(), u"100%");
}

}  // namespace
