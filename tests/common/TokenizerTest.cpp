/*
 * Checks CTokenizer, which splits a string into CToken values typed as words, integers, reals,
 * strings, comments, line ends, unknown characters or numbered symbols. A tokenizer starts with
 * twenty single-character operators holding ids 8 to 27, and symbols added later get ids from 28
 * upward. The tests cover registering symbols, the rules for numbers and words, comments and line
 * ends, string constants with and without escapes, the list helpers, copying, and the trim and
 * character-class helpers.
 */
#include "Common/text/Tokenizer.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Osk::CToken;
using Osk::CTokenizer;

const char* const kConsoleKeywords[] = {"set",  "inc",   "dec",  "erase", "toggle", "quit",
                                        "help", "sound", "play", "stop",  "loop",   "info"};

struct Expected {
    std::string text;
    int32_t type;
};

// The count is asserted first, which stops the check on a mismatch, so the loop never indexes past
// either vector.
void ExpectTokens(const std::vector<CToken>& tokens, const std::vector<Expected>& expected)
{
    ASSERT_EQ(tokens.size(), expected.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].text, expected[i].text) << "token " << i;
        EXPECT_EQ(tokens[i].type, expected[i].type) << "token " << i;
    }
}

// The twelve keywords take ids 28 to 39 in the order they are added, from set to info.
TEST(Tokenizer, ConsoleKeywordsGetTheIdsAfterTheOperators)
{
    CTokenizer tokenizer;
    int32_t id = 28;
    for (const char* keyword : kConsoleKeywords) {
        EXPECT_EQ(tokenizer.AddSymbol(keyword), id++) << keyword;
    }
    const std::vector<CToken> tokens = tokenizer.Tokenize("set volume 80");
    ExpectTokens(tokens, {{"set", 28}, {"volume", CToken::kWord}, {"80", CToken::kInteger}});
    EXPECT_EQ(tokens[2].IntValue(), 80);
    // Keywords match case-sensitively.
    ExpectTokens(tokenizer.Tokenize("Set quit info"), {{"Set", CToken::kWord}, {"quit", 33}, {"info", 39}});
}

// Operator ids follow their position in this string: ( is 8 and ! is 27, so - is 17, / is 21, = is
// 24, < is 25 and > is 26. The later tests rely on these values.
TEST(Tokenizer, DefaultOperatorsInOrder)
{
    const CTokenizer tokenizer;
    const std::string operators = "()[]{}:.+-;,*/|#=<>!";
    const std::vector<CToken> tokens = tokenizer.Tokenize(operators);
    ASSERT_EQ(tokens.size(), operators.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].text, operators.substr(i, 1));
        EXPECT_EQ(tokens[i].type, static_cast<int32_t>(8 + i)) << operators[i];
    }
    ASSERT_EQ(tokenizer.Symbols().size(), 20u);
    for (const CTokenizer::CSymbol& symbol : tokenizer.Symbols()) {
        EXPECT_EQ(symbol.count, 1);
    }
}

// A repeated name keeps its first id and raises its count, even when a new id is requested. An
// explicit id of 50 makes the next automatic id 51.
TEST(Tokenizer, RegisteringAgainKeepsTheIdAndCounts)
{
    CTokenizer tokenizer;
    EXPECT_EQ(tokenizer.AddSymbol("set"), 28);
    EXPECT_EQ(tokenizer.AddSymbol("set"), 28);
    EXPECT_EQ(tokenizer.AddSymbolWithId(99, "set"), 28);
    EXPECT_EQ(tokenizer.Symbols().find(CTokenizer::CSymbol("set"))->count, 3);
    EXPECT_EQ(tokenizer.AddSymbolWithId(50, "go"), 50);
    EXPECT_EQ(tokenizer.AddSymbol("next"), 51);
    // Defaults go only into an empty set.
    tokenizer.InitDefaultSymbols();
    EXPECT_EQ(tokenizer.Symbols().find(CTokenizer::CSymbol("("))->count, 1);
}

// The longer symbols get ids, yet the input is split by the one-character symbols. So <= becomes <
// then =, and $$ becomes two $ tokens.
TEST(Tokenizer, ShortestSymbolWins)
{
    CTokenizer tokenizer;
    const int32_t lessEqual = tokenizer.AddSymbol("<=");
    const int32_t arrow = tokenizer.AddSymbol("->");
    const int32_t dollarDollar = tokenizer.AddSymbol("$$");
    const int32_t dollar = tokenizer.AddSymbol("$");
    EXPECT_NE(lessEqual, 0);
    EXPECT_NE(arrow, 0);
    EXPECT_NE(dollarDollar, 0);
    ExpectTokens(tokenizer.Tokenize("<= -> $$"),
                 {{"<", 25}, {"=", 24}, {"-", 17}, {">", 26}, {"$", dollar}, {"$", dollar}});
}

TEST(Tokenizer, NumbersWordsAndUnknownCharacters)
{
    const CTokenizer tokenizer;
    std::vector<CToken> tokens = tokenizer.Tokenize("a=1.5;");
    ExpectTokens(tokens, {{"a", CToken::kWord}, {"=", 24}, {"1.5", CToken::kReal}, {";", 18}});
    EXPECT_DOUBLE_EQ(tokens[2].RealValue(), 1.5);

    // A second dot ends the number, so 1.2.3 is one real whose value is 1.2. Digits followed by
    // letters split into an integer and a word, while a word may continue with digits.
    tokens = tokenizer.Tokenize("1.2.3 12abc abc12 \xE4"
                                "1 _x 99999999999 ?");
    ExpectTokens(tokens, {{"1.2.3", CToken::kReal},
                          {"12", CToken::kInteger},
                          {"abc", CToken::kWord},
                          {"abc12", CToken::kWord},
                          {"\xE4"
                           "1",
                           CToken::kWord},
                          {"_x", CToken::kWord},
                          {"99999999999", CToken::kInteger},
                          {"?", CToken::kUnknown}});
    EXPECT_DOUBLE_EQ(tokens[0].RealValue(), 1.2);
    EXPECT_EQ(tokens[1].IntValue(), 12);
    // An integer too large for 32 bits keeps its full text, but its value is clamped to INT32_MAX.
    EXPECT_EQ(tokens[6].IntValue(), INT32_MAX);
    EXPECT_TRUE(tokenizer.Tokenize("").empty());
    EXPECT_TRUE(tokenizer.Tokenize(" \t ").empty());
}

TEST(Tokenizer, CommentsAndLineEnds)
{
    const CTokenizer tokenizer;
    // A line comment runs up to the line end, and the CR LF pair becomes one LF token.
    ExpectTokens(tokenizer.Tokenize("x // note\r\ny"),
                 {{"x", CToken::kWord}, {"// note", CToken::kComment}, {"\n", CToken::kLineEnd}, {"y", CToken::kWord}});
    // LF followed by CR counts as two line ends, and a lone CR also becomes an LF token.
    ExpectTokens(tokenizer.Tokenize("a\n\rb\r"), {{"a", CToken::kWord},
                                                  {"\n", CToken::kLineEnd},
                                                  {"\n", CToken::kLineEnd},
                                                  {"b", CToken::kWord},
                                                  {"\n", CToken::kLineEnd}});
    ExpectTokens(tokenizer.Tokenize("/*/"), {{"/*/", CToken::kComment}});
    ExpectTokens(tokenizer.Tokenize("a/* b\n c */d"),
                 {{"a", CToken::kWord}, {"/* b\n c */", CToken::kComment}, {"d", CToken::kWord}});
    ExpectTokens(tokenizer.Tokenize("/* open"), {{"/* open*/", CToken::kComment}});
    ExpectTokens(tokenizer.Tokenize("a / b"), {{"a", CToken::kWord}, {"/", 21}, {"b", CToken::kWord}});
}

TEST(Tokenizer, StringConstantsWithEscapes)
{
    CTokenizer tokenizer;
    ExpectTokens(tokenizer.Tokenize("\"a\\tb\""), {{"a\tb", CToken::kString}});
    // Known escapes map to a quote, a backslash and a newline. An unknown escape such as \x keeps
    // only the letter.
    ExpectTokens(tokenizer.Tokenize("\"q\\\"\\\\\\n\\x\""), {{"q\"\\\nx", CToken::kString}});
    ExpectTokens(tokenizer.Tokenize("\"abc"), {{"abc", CToken::kString}});
    // A missing closing quote still yields the string, and a backslash at the very end of the
    // input is dropped.
    ExpectTokens(tokenizer.Tokenize("\"ab\\"), {{"ab", CToken::kString}});
    ExpectTokens(tokenizer.Tokenize("\"\" x"), {{"", CToken::kString}, {"x", CToken::kWord}});

    tokenizer.SetEscapes(false);
    ExpectTokens(tokenizer.Tokenize("\"a\\tb\""), {{"a\\tb", CToken::kString}});
    // Without escapes a backslash does not protect the closing quote.
    ExpectTokens(tokenizer.Tokenize("\"a\\\"b"), {{"a\\", CToken::kString}, {"b", CToken::kWord}});
}

TEST(Tokenizer, LineBreakInsideAConstantIsReported)
{
    testsupport::CopyDataSink viewer("Tracewell V2");
    const CTokenizer tokenizer;
    // The line break ends the constant as an unknown token ab. Then cd is read as a word, and the
    // closing quote opens an empty string that runs to the end.
    ExpectTokens(tokenizer.Tokenize("\"ab\ncd\""),
                 {{"ab", CToken::kUnknown}, {"cd", CToken::kWord}, {"", CToken::kString}});
    // The break is reported to the sink in two lines: an error message, then the constant's text
    // in quotes followed by an ellipsis.
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, "Tokenizer: Fehler! Zeilenumbruch innerhalb einer Konstanten!\n");
    EXPECT_EQ(viewer.Received()[1].text, "\"ab\"...\n");
}

TEST(Tokenizer, ListHelpers)
{
    CTokenizer tokenizer;
    std::vector<CToken> tokens = tokenizer.Tokenize("a // c\nb /* d */\n");
    tokenizer.RemoveComments(tokens);
    ExpectTokens(tokens,
                 {{"a", CToken::kWord}, {"\n", CToken::kLineEnd}, {"b", CToken::kWord}, {"\n", CToken::kLineEnd}});
    tokenizer.RemoveLineEnds(tokens);
    ExpectTokens(tokens, {{"a", CToken::kWord}, {"b", CToken::kWord}});

    tokens = tokenizer.Tokenize("x y x 7");
    const CToken replacement(CToken::kWord, "z");
    // ReplaceToken changes every matching token in the range, both x tokens here, and returns true
    // when a token matched.
    EXPECT_TRUE(CTokenizer::ReplaceToken(tokens.begin(), tokens.end(), CToken(CToken::kWord, "x"), replacement));
    ExpectTokens(tokens, {{"z", CToken::kWord}, {"y", CToken::kWord}, {"z", CToken::kWord}, {"7", CToken::kInteger}});
    // Type and text must both agree.
    EXPECT_FALSE(CTokenizer::ReplaceToken(tokens.begin(), tokens.end(), CToken(CToken::kWord, "7"), replacement));

    // IsSingleToken ignores surrounding blanks but needs exactly one token of the given type.
    EXPECT_TRUE(tokenizer.IsSingleToken(" 42 ", CToken::kInteger));
    EXPECT_FALSE(tokenizer.IsSingleToken("42 43", CToken::kInteger));
    EXPECT_FALSE(tokenizer.IsSingleToken("abc", CToken::kInteger));
}

TEST(Tokenizer, CopiesKeepSymbolsAndAssignmentKeepsTheEscapeSwitch)
{
    CTokenizer original;
    original.AddSymbol("quit");
    original.SetEscapes(false);
    // The copy constructor takes both the symbols and the escape switch, so the copy leaves \t as
    // written.
    const CTokenizer copy(original);
    ExpectTokens(copy.Tokenize("quit \"\\t\""), {{"quit", 28}, {"\\t", CToken::kString}});

    CTokenizer assigned;
    // Assignment takes the symbols, giving quit id 28, but the target keeps its own escape switch,
    // which is on, so \t becomes a tab.
    assigned = original;
    ExpectTokens(assigned.Tokenize("quit \"\\t\""), {{"quit", 28}, {"\t", CToken::kString}});
}

TEST(Token, CopiesCarryTheValueOnlyForNumbers)
{
    CToken number(CToken::kInteger, "5");
    number.SetIntValue(5);
    const CToken copied = number;
    EXPECT_EQ(copied.IntValue(), 5);

    CToken word(CToken::kWord, "w");
    word.SetIntValue(7);
    // The copy leaves out the int value because the source is a word, so changing the type
    // afterwards reads 0.
    CToken retyped = word;
    retyped.type = CToken::kInteger;
    EXPECT_EQ(retyped.IntValue(), 0);
    EXPECT_EQ(CToken().type, CToken::kNone);
}

TEST(Tokenizer, TrimAndCharacterClasses)
{
    std::string text = " \t a b \t ";
    // TrimLeft changes the string in place as well as returning it, so TrimRight then works on the
    // already left-trimmed text.
    EXPECT_EQ(Osk::TrimLeft(text), "a b \t ");
    EXPECT_EQ(Osk::TrimRight(text), "a b");
    std::string blank = " \t";
    EXPECT_EQ(Osk::TrimLeft(blank), "");
    EXPECT_TRUE(Osk::IsIdentifierChar('\xDF'));
    EXPECT_TRUE(Osk::IsIdentifierChar('_'));
    EXPECT_FALSE(Osk::IsIdentifierChar('\xE9'));  // é is no identifier letter
    EXPECT_FALSE(Osk::IsIdentifierChar('-'));
    EXPECT_FALSE(Osk::IsDigitChar('a'));
}

}  // namespace
