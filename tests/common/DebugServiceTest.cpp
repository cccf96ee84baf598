/*
 * Tests DebugService, which keeps a pair of switches per name: output to the viewer window and
 * output to a log file. Log sends its text unchanged and LogF formats it first. Either one goes to
 * the viewer, the file, both or neither, according to that name's switches. A CopyDataSink under
 * the viewer title records what the viewer receives, and the file test writes the real log file
 * next to the program.
 */
#include "Common/io/AppPath.h"
#include "Common/services/DebugService.h"

#include "CopyDataSink.h"

#include "win32/layer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using testsupport::CopyDataSink;

struct SwitchCase {
    const char* name;
    void (*apply)(DebugService&);
    bool viewer;
    bool file;
};

class ChannelSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ChannelSwitches, NewRecordStartsWithTheViewerOnAndTheFileOff)
{
    DebugService service;
    GetParam().apply(service);
    // A name that was never set has both outputs off. Setting the file switch first creates the
    // record with viewer output on, which is why FileOn and FileOff both show the viewer on.
    EXPECT_EQ(service.IsViewerOutput("Input.Full"), GetParam().viewer);
    EXPECT_EQ(service.IsFileOutput("Input.Full"), GetParam().file);
    EXPECT_FALSE(service.IsViewerOutput("input.full"));  // names are case-sensitive
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChannelSwitches,
    ::testing::Values(
        SwitchCase{"Untouched", [](DebugService&) {}, false, false},
        SwitchCase{"ViewerOn", [](DebugService& s) { s.SetViewerOutput("Input.Full", true); }, true, false},
        SwitchCase{"ViewerOff", [](DebugService& s) { s.SetViewerOutput("Input.Full", false); }, false, false},
        SwitchCase{"FileOn", [](DebugService& s) { s.SetFileOutput("Input.Full", true); }, true, true},
        SwitchCase{"FileOff", [](DebugService& s) { s.SetFileOutput("Input.Full", false); }, true, false},
        SwitchCase{"FileOnThenViewerOff",
                   [](DebugService& s) {
                       s.SetFileOutput("Input.Full", true);
                       s.SetViewerOutput("Input.Full", false);
                   },
                   false, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DebugServiceViewer, LinesReachTheViewerAsTheyAre)
{
    CopyDataSink viewer("Tracewell V2");
    DebugService service;
    // An unknown name has viewer output off, so neither of these lines is sent.
    service.Log("Silent", "never sent");
    service.LogF("Silent", "never %s", "sent");
    service.SetViewerOutput("Input.General", true);
    // Log does no formatting: the percent signs and %n go out literally.
    service.Log("Input.General", "100% sure %s %n");
    service.LogF("Input.General", "x=%d", 5);
    // LogF cuts the formatted text to 4999 characters before adding the newline.
    service.LogF("Input.General", "%s", std::string(10000, 'a').c_str());
    ASSERT_EQ(viewer.Received().size(), 3u);
    EXPECT_EQ(viewer.Received()[0].text, "100% sure %s %n\n");
    EXPECT_EQ(viewer.Received()[1].text, "x=5\n");
    EXPECT_EQ(viewer.Received()[2].text, std::string(4999, 'a') + "\n");
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "log.txt" lies in the program folder, the tests' folder, which other test
// processes share: this is the one test that writes it.
TEST(DebugServiceFile, LinesAreAppendedToTheLogFile)
{
    const std::string logFile = win32layer::ToLinuxPath(AppPath("log.txt"));
    ASSERT_FALSE(logFile.empty());
    // Removing any earlier file lets the content check below start from known text.
    std::remove(logFile.c_str());
    CopyDataSink viewer("Tracewell V2");
    DebugService service;
    service.SetFileOutput("Both", true);
    service.SetFileOutput("FileOnly", true);
    service.SetViewerOutput("FileOnly", false);

    // A log file that cannot be opened loses the file line only.
    ASSERT_EQ(mkdir(logFile.c_str(), 0700), 0);
    // A directory at the log path makes opening the file fail, but the viewer copy still goes out.
    service.Log("Both", "while blocked");
    ASSERT_EQ(rmdir(logFile.c_str()), 0);
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "while blocked\n");

    // Lines are appended after the existing content, each ending in CR LF.
    std::ofstream(logFile, std::ios::binary) << "earlier\r\n";
    service.Log("Both", "first");
    service.Log("Both", "50% second %d");
    service.LogF("FileOnly", "file only %d", 3);
    // ReadAll opens the file in binary mode, so the CR LF pairs are compared exactly as written.
    EXPECT_EQ(ReadAll(logFile), "earlier\r\nfirst\r\n50% second %d\r\nfile only 3\r\n");
    EXPECT_EQ(viewer.Received().size(), 3u);  // the file-only line did not reach the viewer
    std::remove(logFile.c_str());
}

}  // namespace
