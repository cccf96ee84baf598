/*
 * Tests the DebugLog helpers. Each one formats a line, adds the warning or error marker and the
 * configured prefix, sends the line to a viewer window found by its title, and returns whether it
 * was delivered. A CopyDataSink window opened under that title records every message with its
 * text, byte count and wParam. The helpers read flags and prefix from the shared DebugSettings
 * instance, so the fixture resets both after each test.
 */
#include "Common/services/DebugLog.h"
#include "Common/settings/DebugSettings.h"

#include "ChildProcess.h"
#include "CopyDataSink.h"
#include "EnvironmentVariable.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using testsupport::CopyDataSink;

class DebugLogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // 11 is the value under which plain, warning and error lines are all sent, which the tests
        // that set no flags rely on.
        DebugSettings::Instance().flags = 11;
        DebugSettings::Instance().prefix.clear();
    }
};

TEST_F(DebugLogTest, EveryHelperReturnsFalseWithoutAViewer)
{
    EXPECT_FALSE(DebugLog("x=%d", 5));
    EXPECT_FALSE(DebugLogWarning("low"));
    EXPECT_FALSE(DebugLogError("bad"));
}

struct LineCase {
    const char* name;
    bool (*send)();
    const char* prefix;
    const char* expected;
};

class DebugLogLines : public DebugLogTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DebugLogLines, SendsTheLineWithItsTerminatorCounted)
{
    DebugSettings::Instance().prefix = GetParam().prefix;
    CopyDataSink viewer("Tracewell V2");
    EXPECT_TRUE(GetParam().send());
    ASSERT_EQ(viewer.Received().size(), 1u);
    const std::string expected = GetParam().expected;
    EXPECT_EQ(viewer.Received()[0].text, expected);
    // cbData counts the terminating zero byte as well as the text.
    EXPECT_EQ(viewer.Received()[0].cbData, expected.size() + 1);
    EXPECT_EQ(viewer.Received()[0].wParam, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DebugLogLines,
    ::testing::Values(LineCase{"plain", [] { return DebugLog("x=%d", 5); }, "", "x=5\n"},
                      LineCase{"warning", [] { return DebugLogWarning("low"); }, "", "[Warning]low\n"},
                      LineCase{"error", [] { return DebugLogError("bad %s", "thing"); }, "", "[Error]bad thing\n"},
                      LineCase{"prefixedPlain", [] { return DebugLog("x=%d", 5); }, "P> ", "P> x=5\n"},
                      LineCase{"prefixedWarning", [] { return DebugLogWarning("low"); }, "P> ", "P> [Warning]low\n"},
                      LineCase{"prefixedError", [] { return DebugLogError("bad"); }, "P> ", "P> [Error]bad\n"}),
    [](const ::testing::TestParamInfo<LineCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DebugLogTest, FlagsSwitchEachKindOfLine)
{
    CopyDataSink viewer("tracewell v2");  // the title is compared without regard to case
    // Clearing bit 8 stops plain lines only; 8 alone lets plain lines through and stops warnings
    // and errors.
    DebugSettings::Instance().flags = 11 & ~8u;
    EXPECT_FALSE(DebugLog("plain"));
    EXPECT_TRUE(DebugLogWarning("w"));
    EXPECT_TRUE(DebugLogError("e"));
    DebugSettings::Instance().flags = 8;
    EXPECT_TRUE(DebugLog("plain"));
    EXPECT_FALSE(DebugLogWarning("w"));
    EXPECT_FALSE(DebugLogError("e"));
    // Refused lines send nothing, so only the three accepted lines arrive, in order.
    ASSERT_EQ(viewer.Received().size(), 3u);
    EXPECT_EQ(viewer.Received()[0].text, "[Warning]w\n");
    EXPECT_EQ(viewer.Received()[1].text, "[Error]e\n");
    EXPECT_EQ(viewer.Received()[2].text, "plain\n");
}

TEST_F(DebugLogTest, OverlongTextsAreCutAtTheirBuffers)
{
    CopyDataSink viewer("Tracewell V2");
    const std::string huge(100000, 'a');
    EXPECT_TRUE(DebugLog("%s", huge.c_str()));
    EXPECT_TRUE(DebugLogWarning("%s", huge.c_str()));
    EXPECT_TRUE(DebugLogError("%s%s", huge.c_str(), huge.c_str()));
    ASSERT_EQ(viewer.Received().size(), 3u);
    // However long the formatted text, plain lines keep 24999 characters of it, and warning and
    // error lines keep 4998 after their marker.
    EXPECT_EQ(viewer.Received()[0].text, std::string(24999, 'a') + "\n");
    EXPECT_EQ(viewer.Received()[1].text, "[Warning]" + std::string(4998, 'a') + "\n");
    EXPECT_EQ(viewer.Received()[2].text, "[Error]" + std::string(4998, 'a') + "\n");
}

TEST_F(DebugLogTest, SendToDebugViewerNeedsAWindowName)
{
    CopyDataSink viewer("Tracewell V2");
    // Nothing is sent without a window name or with a title that no window has; wParam reaches the
    // viewer unchanged.
    EXPECT_FALSE(SendToDebugViewer("line\n", 0, nullptr, nullptr));
    EXPECT_FALSE(SendToDebugViewer("line\n", 0, "Another Viewer", nullptr));
    EXPECT_TRUE(SendToDebugViewer("line\n", 7, "Tracewell V2", nullptr));
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].wParam, 7u);
}

TEST_F(DebugLogTest, ViewerFoundAnewForEveryLine)
{
    // The window is looked up for each line and not cached, so the lines sent before the sink
    // exists and after it closes both fail.
    EXPECT_FALSE(DebugLog("before"));
    {
        CopyDataSink viewer("Tracewell V2");
        EXPECT_TRUE(DebugLog("during"));
    }
    EXPECT_FALSE(DebugLog("after"));
}

// The viewer program in tools/ as a separate process: a line logged here
// appears on its standard output.
TEST_F(DebugLogTest, LineReachesTheViewerProgram)
{
    // This process and the viewer process both get the same new runtime folder as XDG_RUNTIME_DIR,
    // which is where they find each other.
    testsupport::TempFolder runtime;
    ASSERT_TRUE(runtime.Made());
    testsupport::EnvironmentVariable runtimeFolder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    testsupport::ChildProcess viewer(DEBUG_VIEWER_PATH, {}, {"XDG_RUNTIME_DIR=" + runtime.Path()});
    ASSERT_TRUE(viewer.Started());
    bool delivered = false;
    // The viewer needs time to start listening; up to 200 tries, 25 ms apart, allow about five
    // seconds.
    for (int attempt = 0; attempt < 200 && !delivered; ++attempt) {
        delivered = DebugLog("viewer line %d \xE4", 42);
        if (!delivered) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    EXPECT_TRUE(delivered);
    // The expected output has the single high byte as a two-byte sequence, so the viewer converts
    // the text's encoding before printing it.
    EXPECT_TRUE(viewer.WaitForOutput("viewer line 42 \xC3\xA4\n", 10000)) << viewer.Output();
}

}  // namespace
