/*
 * Tests the string helpers. SubStr and SubStrFrom clip their ranges and log a line for each
 * suspicious part. Other tests cover replacing and searching with and without case, trimming, and
 * the escaping, unescaping and decoding of the five XML entity references. LogCapture collects the
 * logged lines so a test can compare them.
 */
#include "Common/text/StringHelpers.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Osk::Strings;

// The exact texts SubStr logs for a too-large offset, a too-large count and a range past the end.
const std::string kOffsetTooLarge = "SubStr Offset zu gross!";
const std::string kCountTooLarge = "L\xE4nge zu gross";
const std::string kBeyondText = "L\xE4nge \xFC"
                                "ber den Originalstring raus!";

struct SubStrCase {
    const char* name;
    size_t offset;
    size_t count;
    std::string expected;
    std::vector<std::string> lines;
};

class SubStrTest : public ::testing::TestWithParam<SubStrCase> {};

TEST_P(SubStrTest, GivesTheStandardSubstringAndReportsSuspiciousRanges)
{
    LogCapture log;
    // Every case cuts from "abc", length 3, so an offset of 3 or more gives an empty result.
    EXPECT_EQ(SubStr("abc", GetParam().offset, GetParam().count), GetParam().expected);
    EXPECT_EQ(log.Lines(), GetParam().lines);
}

// Offset 3 with count 0 logs only the offset line, since 3 + 0 does not pass the end. Offset 7
// with count 1 logs both the offset and the range line.
INSTANTIATE_TEST_SUITE_P(Ranges, SubStrTest,
                         ::testing::Values(SubStrCase{"inside", 0, 2, "ab", {}}, SubStrCase{"toTheEnd", 1, 2, "bc", {}},
                                           SubStrCase{"offsetAtTheEnd", 3, 0, "", {kOffsetTooLarge}},
                                           SubStrCase{"offsetPastTheEnd", 7, 1, "", {kOffsetTooLarge, kBeyondText}},
                                           SubStrCase{"countPastTheEnd", 1, 5, "bc", {kBeyondText}},
                                           SubStrCase{"hugeCount", 1, 1000000, "bc", {kCountTooLarge, kBeyondText}},
                                           // The 32-bit sum of offset and an all-ones count wraps below the length.
                                           SubStrCase{"allOnesCount", 1, std::string::npos, "bc", {kCountTooLarge}}),
                         [](const ::testing::TestParamInfo<SubStrCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(StringHelpersTest, SubStrFromReportsOnlyTheOffset)
{
    LogCapture log;
    EXPECT_EQ(SubStrFrom("abc", 1), "bc");
    EXPECT_TRUE(log.Lines().empty());
    // SubStrFrom logs only the offset line, once for each out-of-range offset, including one equal
    // to the length.
    EXPECT_EQ(SubStrFrom("abc", 3), "");
    EXPECT_EQ(SubStrFrom("abc", 9), "");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{kOffsetTooLarge, kOffsetTooLarge}));
}

TEST(StringHelpersTest, ReplacementsAreNeverSearchedAgain)
{
    // Scanning resumes after each inserted replacement, so replacing "a" with "aa" doubles the
    // text instead of looping. "aaaaa" matches non-overlapping pairs from left to right, and an
    // empty pattern leaves the text as it is.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("aaaaa", "aa", "b"), "bba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAllNoCase("xAbyaBz", "ab", "-"), "x-y-z");
    EXPECT_EQ(ReplaceAllNoCase("\xE4\xC4", "\xE4", "a"), "a\xC4");  // ASCII letters only
}

TEST(StringHelpersTest, FindNoCaseStartsAtTheGivenPosition)
{
    EXPECT_EQ(FindNoCase("abcABC", "bc", 0), 1u);
    EXPECT_EQ(FindNoCase("abcABC", "bc", 2), 4u);
    EXPECT_EQ(FindNoCase("abc", "x", 0), std::string::npos);
    EXPECT_EQ(FindNoCase("abc", "abcd", 0), std::string::npos);
    // A start position past the end finds nothing.
    EXPECT_EQ(FindNoCase("abc", "a", 4), std::string::npos);
}

TEST(StringHelpersTest, TrimmingRemovesRunsAndRepeatedTails)
{
    EXPECT_EQ(TrimChar("  a b  ", ' '), "a b");
    EXPECT_EQ(TrimChar("    ", ' '), "");
    EXPECT_EQ(TrimRightChar("a\n\n", '\n'), "a");
    // RemoveTrailing strips the suffix as many times as it repeats, but "\n\r\n" ends in only one
    // "\r\n".
    EXPECT_EQ(RemoveTrailing("a\r\n\r\n", "\r\n"), "a");
    EXPECT_EQ(RemoveTrailing("a\n\r\n", "\r\n"), "a\n");
    EXPECT_EQ(RemoveTrailing("abc", ""), "abc");
    EXPECT_TRUE(StartsWith("abc", "ab"));
    EXPECT_FALSE(StartsWith("a", "ab"));
    EXPECT_TRUE(EndsWith("abc", "bc"));
    EXPECT_FALSE(EndsWith("c", "bc"));
}

struct EntityCase {
    const char* text;
    const char* escaped;
};

class EntityTest : public ::testing::TestWithParam<EntityCase> {};

// Escaping turns each & into &amp;, so text that already looks escaped is escaped again and
// unescaping restores it exactly. Bytes above 127 pass through unchanged.
TEST_P(EntityTest, EscapingIsUndoneExactly)
{
    EXPECT_EQ(EscapeEntities(GetParam().text), GetParam().escaped);
    EXPECT_EQ(UnescapeEntities(GetParam().escaped), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, EntityTest,
                         ::testing::Values(EntityCase{"a<b", "a&lt;b"},
                                           EntityCase{"<&>'\"", "&lt;&amp;&gt;&apos;&quot;"},
                                           EntityCase{"&amp;", "&amp;amp;"}, EntityCase{"&gt;", "&amp;gt;"},
                                           EntityCase{"&lt;&apos;", "&amp;lt;&amp;apos;"},
                                           EntityCase{"\xE4\xFF plain", "\xE4\xFF plain"}));

TEST(StringHelpersTest, UnescapeIgnoresCaseAndKeepsOtherReferences)
{
    EXPECT_EQ(UnescapeEntities("&AMP;&Lt;&gT;&aPoS;&QUOT;"), "&<>'\"");
    // Numeric references, &nbsp; and a reference without its semicolon are left as written.
    EXPECT_EQ(UnescapeEntities("&#65;&nbsp;&amp"), "&#65;&nbsp;&amp");
}

// True exactly where escaping the unescaped text gives the text back.
TEST(StringHelpersTest, KeepsEscapedFormWhereEscapingTheDecodedTextGivesItBack)
{
    const struct {
        const char* text;
        bool kept;
    } cases[] = {
        {"", true},         {"plain \xE4", true},  {"a &amp; b &lt;&gt;&apos;&quot;", true},
        {"&amp;gt;", true}, {"&AMP;", false},      {"&Lt;x", false},
        {"&nbsp;", false},  {"&lt", false},        {"&", false},
        {"a<b", false},     {"say \"hi\"", false}, {"it's", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeepsEscapedForm(c.text), c.kept) << c.text;
        EXPECT_EQ(EscapeEntities(UnescapeEntities(c.text)) == c.text, c.kept) << c.text;
    }
}

struct DecodeCase {
    const char* text;
    const char* decoded;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Each reference is decoded once, so "&amp;gt;" yields "&gt;". Unknown names such as "&b;" or
// "&nbsp;" stay as written.
TEST_P(DecodeTest, DecodesEachReferenceOnItsOwn)
{
    EXPECT_EQ(DecodeEntityReferences(GetParam().text), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecodeTest,
                         ::testing::Values(DecodeCase{"x &amp; y", "x & y"}, DecodeCase{"&Lt;", "<"},
                                           DecodeCase{"a&b;c", "a&b;c"}, DecodeCase{"&amp;gt;", "&gt;"},
                                           DecodeCase{"&nbsp;x", "&nbsp;x"},
                                           // An "&" without ";" cuts the text; a second "&" inside a
                                           // reference belongs to it.
                                           DecodeCase{"Tom & Jerry", "Tom "}, DecodeCase{"a&&amp;b", "a&&b"},
                                           DecodeCase{"a;b", "a;b"}));

}  // namespace
