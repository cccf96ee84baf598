/*
 * Tests how the framework splits a command line into arguments and finds options, first on fixed
 * strings and then through a child process the layer starts. Splitting keeps the raw line, treats
 * quotes as grouping with no escapes, and drops runs of blanks. RunProbe starts the probe program
 * and waits for its final line. It then collects the command line, arguments and option results
 * the probe printed, which the child tests compare with what the layer built.
 */
#include "TestFramework.h"

#include "ChildProcess.h"
#include "TempFolder.h"

#include "win32/layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::TestFramework;
using Strings = std::vector<std::string>;

struct LineCase {
    const char* name;
    const char* line;
    Strings arguments;
};

class CommandLineSplit : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineSplit, GivesTheArguments)
{
    // The raw line is kept unchanged alongside the split arguments.
    TestFramework framework;
    framework.ParseCommandLine(GetParam().line);
    EXPECT_EQ(framework.CommandLine(), GetParam().line);
    EXPECT_EQ(framework.Arguments(), GetParam().arguments);
}

// Quotes switch grouping on and off even inside a word. An empty pair gives an empty argument, and
// an open quote runs to the end. A backslash is plain: in the backslash case the quote after it
// opens a group that ends at the final quote.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineSplit,
    ::testing::Values(LineCase{"quotedPathWithBlank",
                               "\"C:\\Games\\My Game\\Tarnel.exe\" -f /w",
                               {"C:\\Games\\My Game\\Tarnel.exe", "-f", "/w"}},
                      LineCase{"quotedPartInsideLetters", "prog letters\"a b\"cd", {"prog", "lettersa b", "cd"}},
                      LineCase{"twoQuotesAreOneEmptyArgument", "prog \"\" x", {"prog", "", "x"}},
                      LineCase{"severalBlanksGiveNoEmptyArgument", "prog   a    b  ", {"prog", "a", "b"}},
                      LineCase{"unterminatedQuoteTakesTheRest", "prog \"a b  c", {"prog", "a b  c"}},
                      LineCase{"backslashIsPlain", "prog a\\\"b c\"", {"prog", "a\\b c"}},
                      LineCase{"percentSignsStay", "prog %1 %PATH%", {"prog", "%1", "%PATH%"}},
                      LineCase{"empty", "", {}}),
    [](const ::testing::TestParamInfo<LineCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct OptionCase {
    const char* name;
    const char* line;
    const char* option;
    bool found;
};

class CommandLineOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineOption, MatchesTheWholeNameInItsCase)
{
    TestFramework framework;
    framework.ParseCommandLine(GetParam().line);
    // An option needs a leading minus or slash and the exact name in the same case. Quotes are
    // removed first, empty arguments are skipped, and a bare sign matches the empty name.
    EXPECT_EQ(framework.HasCommandLineOption(GetParam().option), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineOption,
    ::testing::Values(OptionCase{"minus", "prog -f", "f", true}, OptionCase{"slash", "prog /w", "w", true},
                      OptionCase{"capital", "prog -F", "f", false}, OptionCase{"longerWord", "prog -fx", "f", false},
                      OptionCase{"longerName", "prog -f", "fx", false}, OptionCase{"noSign", "prog f", "f", false},
                      OptionCase{"quoted", "prog \"-w\"", "w", true},
                      OptionCase{"emptyArgumentSkipped", "prog \"\" -w", "w", true},
                      OptionCase{"bareSign", "prog -", "", true}),
    [](const ::testing::TestParamInfo<OptionCase>& caseInfo) { return std::string(caseInfo.param.name); });

// What the probe printed: the command line and the arguments.
struct ProbeOutput {
    std::string line;
    Strings arguments;
    // Each reported option as name:result, followed by a space, in the order the probe printed
    // them.
    std::string options;
};

ProbeOutput RunProbe(const std::string& program, const Strings& arguments)
{
    testsupport::ChildProcess probe(program, arguments);
    EXPECT_TRUE(probe.Started());
    // The probe's last line is end. Waiting for it means the whole output is there before parsing
    // starts.
    EXPECT_TRUE(probe.WaitForOutput("end\n", 20000)) << probe.Output();
    ProbeOutput result;
    const std::string& output = probe.Output();
    size_t start = 0;
    // Walks complete newline-terminated lines only; any text after the last newline is ignored.
    for (size_t end = output.find('\n'); end != std::string::npos; end = output.find('\n', start)) {
        const std::string text = output.substr(start, end - start);
        start = end + 1;
        if (text.rfind("line:", 0) == 0) {
            result.line = text.substr(5);
        } else if (text.rfind("argument:[", 0) == 0) {
            // Drops the ten-character prefix and the closing bracket, so argument:[a b] yields a
            // b.
            result.arguments.push_back(text.substr(10, text.size() - 11));
        } else if (text.rfind("option ", 0) == 0) {
            result.options += text.substr(7) + " ";
        }
    }
    return result;
}

struct ChildCase {
    const char* name;
    Strings arguments;
    const char* lineAfterProgram;  // what the layer put after the program's name
    Strings parsed;                // the framework's arguments after the program's name
};

class ChildCommandLine : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildCommandLine, LayerQuotesTheArgumentsTheWayWindowsReadsThemBack)
{
    // The program path is compared in the Windows form the layer passes. With no blank in it, it
    // appears unquoted at the front of the line.
    const std::string program = win32layer::ToWindowsPath(COMMAND_LINE_PROBE);
    const ProbeOutput output = RunProbe(COMMAND_LINE_PROBE, GetParam().arguments);
    EXPECT_EQ(output.line, program + GetParam().lineAfterProgram);
    ASSERT_FALSE(output.arguments.empty());
    EXPECT_EQ(output.arguments[0], program);
    EXPECT_EQ(Strings(output.arguments.begin() + 1, output.arguments.end()), GetParam().parsed);
}

// Blanks and tabs force quotes, and an empty argument becomes a quote pair. Backslashes outside
// quotes pass unchanged, and a UTF-8 argument arrives as Latin-1.
INSTANTIATE_TEST_SUITE_P(
    Table, ChildCommandLine,
    ::testing::Values(
        ChildCase{"none", {}, "", {}}, ChildCase{"options", {"-f", "/w"}, " -f /w", {"-f", "/w"}},
        ChildCase{"blank", {"a b"}, " \"a b\"", {"a b"}}, ChildCase{"empty", {""}, " \"\"", {""}},
        ChildCase{"severalBlanks", {"a  b", "c"}, " \"a  b\" c", {"a  b", "c"}},
        ChildCase{"tab", {"a\tb"}, " \"a\tb\"", {"a\tb"}}, ChildCase{"backslashes", {"a\\b\\"}, " a\\b\\", {"a\\b\\"}},
        // A quote inside is escaped for the Windows parser, which
        // the framework's plain splitting does not undo.
        ChildCase{"quoteInside", {"letters\"a b\"cd"}, " \"letters\\\"a b\\\"cd\"", {"letters\\", "a", "b\\cd"}},
        ChildCase{"unterminatedQuote", {"\"open"}, " \"\\\"open\"", {"\\", "open"}},
        ChildCase{"latin1", {"caf\xC3\xA9"}, " caf\xE9", {"caf\xE9"}}),
    [](const ::testing::TestParamInfo<ChildCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ChildCommandLine, ProgramPathWithABlankIsQuotedAndFindsTheOptions)
{
    // A copy of the probe in a folder whose name has a blank makes the layer quote the program
    // path.
    testsupport::TempFolder root;
    std::filesystem::create_directories(root.LinuxPath("My Games"));
    const std::string program = root.LinuxPath("My Games/probe");
    std::filesystem::copy_file(COMMAND_LINE_PROBE, program);

    const ProbeOutput output = RunProbe(program, {"-f", "/w", "-F", "-fx"});
    const std::string windowsProgram = root.WindowsPath("My Games/probe");
    EXPECT_EQ(output.line, "\"" + windowsProgram + "\" -f /w -F -fx");
    EXPECT_EQ(output.arguments, (Strings{windowsProgram, "-f", "/w", "-F", "-fx"}));
    // Every option is present in the first run. In the second, f is absent because -F and -fx
    // differ in case or length, and w is absent because it has no sign.
    EXPECT_EQ(output.options, "f:1 w:1 F:1 fx:1 ");

    const ProbeOutput lower = RunProbe(program, {"-F", "-fx", "w"});
    EXPECT_EQ(lower.options, "f:0 w:0 F:1 fx:1 ");
}

}  // namespace
