/*
 * Drives the layer's scripted input. A file named by TARNEL_INPUT_SCRIPT lists key, quit,
 * screenshot and wait steps by frame number or by milliseconds. TARNEL_FIXED_FRAME_MS swaps the
 * clock for one that moves a fixed step per presented frame. The fixture shows a window, writes
 * the script into a temporary folder, sets both variables and restarts the scripted input.
 * RunFrames then drains the window's messages and calls FramePresented once per frame, so each
 * message is stamped with the frame it was pumped in. The tests compare those stamps, typed
 * characters, screenshot requests, clock values and stderr logs with the script.
 */
#include "ChildProcess.h"
#include "EnvironmentVariable.h"
#include "MessageRecorder.h"
#include "TempFolder.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::ChildProcess;
using testsupport::EnvironmentVariable;
using testsupport::MessageRecorder;
using testsupport::TempFolder;

// One kept message, together with the RunFrames frame index in which it was drained.
struct FrameMessage {
    int frame;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HWND window;
};

// A shown window and a scripted run: each frame pumps the messages, keeps the
// key and close messages with the frame they came in, and is then drawn.
class InputScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.Made());
        window_ = recorder_.Create("Scripted", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ASSERT_NE(window_, nullptr);
        ASSERT_NE(win32layer::SdlWindowOf(window_), nullptr) << SDL_GetError();
        // Frame -1 discards the messages from creating and showing the window, so they are never
        // recorded.
        Drain(-1);
    }

    void TearDown() override
    {
        script_.reset();
        frameMs_.reset();
        // Restarting with the holders dropped and the system clock back means the next test starts
        // only from the variables it sets itself.
        win32layer::RestartScriptedInput();
        win32layer::UseSystemClock();
    }

    // Sets the variables (NULL: unset) and starts the run anew.
    void Start(const char* script, const char* frameMs)
    {
        // Old holders go before the new ones are made, so the two never overlap for the same
        // variable.
        script_.reset();
        frameMs_.reset();
        std::string path;
        if (script != nullptr) {
            folder_.WriteFile("script.txt", script);
            path = folder_.LinuxPath("script.txt");
        }
        script_.emplace("TARNEL_INPUT_SCRIPT", script != nullptr ? path.c_str() : nullptr);
        frameMs_.emplace("TARNEL_FIXED_FRAME_MS", frameMs);
        // The restart makes the layer read the script and the frame length again.
        win32layer::RestartScriptedInput();
    }

    void Drain(int frame)
    {
        for (const MSG& msg : MessageRecorder::TakeWaiting()) {
            // Kept messages are those from WM_KEYFIRST to WM_KEYLAST other than WM_CHAR and
            // WM_SYSCHAR, plus WM_CLOSE; WM_CHAR only adds its character to typed_.
            const bool kept = (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && msg.message != WM_CHAR &&
                               msg.message != WM_SYSCHAR) ||
                              msg.message == WM_CLOSE;
            if (msg.message == WM_CHAR && frame >= 0) {
                typed_ += static_cast<char>(msg.wParam);
            }
            if (kept && frame >= 0) {
                got_.push_back({frame, msg.message, msg.wParam, msg.lParam, msg.hwnd});
            }
        }
    }

    void RunFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            Drain(frame);
            // Presenting after the drain means a step due at frame k shows up in the drain of
            // frame k.
            win32layer::FramePresented();
        }
    }

    TempFolder folder_;
    MessageRecorder recorder_;
    HWND window_ = nullptr;
    std::optional<EnvironmentVariable> script_;
    std::optional<EnvironmentVariable> frameMs_;
    std::vector<FrameMessage> got_;
    std::string typed_;
};

// Frame, message and wParam are compared in order; lParam and window are ignored here and are
// checked separately where they matter.
void ExpectMessages(const std::vector<FrameMessage>& got, const std::vector<FrameMessage>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].frame, want[i].frame) << "message " << i;
        EXPECT_EQ(got[i].message, want[i].message) << "message " << i;
        EXPECT_EQ(got[i].wParam, want[i].wParam) << "message " << i;
    }
}

TEST_F(InputScript, KeysArriveAtTheirFramesInTheActiveWindow)
{
    // The script mixes a comment line, a blank line, a CRLF ending and key names in either case,
    // and its lines are out of frame order; the messages still come sorted by frame.
    Start("# run and jump\n"
          "2 Space down\n"
          "4 Space up\n"
          "1 Left Shift down\n"
          "\n"
          "3 left shift up\r\n",
          nullptr);
    RunFrames(6);
    ExpectMessages(got_, {{1, WM_KEYDOWN, VK_SHIFT, 0, nullptr},
                          {2, WM_KEYDOWN, VK_SPACE, 0, nullptr},
                          {3, WM_KEYUP, VK_SHIFT, 0, nullptr},
                          {4, WM_KEYUP, VK_SPACE, 0, nullptr}});
    for (const FrameMessage& message : got_) {
        EXPECT_EQ(message.window, window_);
    }
    ASSERT_EQ(got_.size(), 4u);
    // Bits 16 to 23 of a key message's lParam hold the scan code.
    EXPECT_EQ((got_[1].lParam >> 16) & 0xFF, 0x39) << "Space's scan code";
}

TEST_F(InputScript, KeysByWhatTheyTypeAndStepsDueTogetherInLineOrder)
{
    // Frame 0 steps come first even though their lines are later, and steps due in the same frame
    // keep their line order.
    Start("1 a down\n1 a up\n1 Return down\n0 F3 down\n0 F3 up\n2 Return up\n", nullptr);
    RunFrames(3);
    ExpectMessages(got_, {{0, WM_KEYDOWN, VK_F3, 0, nullptr},
                          {0, WM_KEYUP, VK_F3, 0, nullptr},
                          {1, WM_KEYDOWN, 'A', 0, nullptr},
                          {1, WM_KEYUP, 'A', 0, nullptr},
                          {1, WM_KEYDOWN, VK_RETURN, 0, nullptr},
                          {2, WM_KEYUP, VK_RETURN, 0, nullptr}});
}

TEST_F(InputScript, KeysTypeTheirCharactersAsTheKeyboardDoes)
{
    Start("0 Left Shift down\n0 f down\n0 f up\n0 Left Shift up\n"
          "1 x down\n1 x up\n1 . down\n1 . up\n"
          "2 Right Shift down\n2 = down\n2 = up\n2 Right Shift up\n"
          "3 Left Ctrl down\n3 a down\n3 a up\n3 Left Ctrl up\n3 Return down\n3 Return up\n",
          nullptr);
    RunFrames(4);
    // Shift with f types F, x and . type themselves, Right Shift with = types +, and Ctrl with a
    // and Return type nothing.
    EXPECT_EQ(typed_, "Fx.+") << "nothing with Ctrl, nor for Return";
}

TEST_F(InputScript, HeldAltMakesReturnASystemKey)
{
    Start("0 Left Alt down\n1 Return down\n2 Return up\n2 Left Alt up\n", nullptr);
    RunFrames(3);
    ExpectMessages(got_, {{0, WM_SYSKEYDOWN, VK_MENU, 0, nullptr},
                          {1, WM_SYSKEYDOWN, VK_RETURN, 0, nullptr},
                          {2, WM_SYSKEYUP, VK_RETURN, 0, nullptr},
                          {2, WM_SYSKEYUP, VK_MENU, 0, nullptr}});
    ASSERT_EQ(got_.size(), 4u);
    // Bit 29 of lParam is set while Alt is held.
    EXPECT_EQ((got_[1].lParam >> 29) & 1, 1) << "Alt down";
}

TEST_F(InputScript, TimeStepsFollowTheFixedFrameClock)
{
    // At 16 ms per frame, 0 ms is due at frame 0, 40 ms is first reached at frame 3 (48 ms), and
    // both 64 ms steps at frame 4.
    Start("40ms Return down\n0ms Escape down\n64ms Return up\n64ms Escape up\n", "16");
    RunFrames(6);
    // Frame k is pumped k * 16 ms after the script was read.
    ExpectMessages(got_, {{0, WM_KEYDOWN, VK_ESCAPE, 0, nullptr},
                          {3, WM_KEYDOWN, VK_RETURN, 0, nullptr},
                          {4, WM_KEYUP, VK_RETURN, 0, nullptr},
                          {4, WM_KEYUP, VK_ESCAPE, 0, nullptr}});
}

TEST_F(InputScript, QuitClosesTheShownWindowsAndSdlsOwnQuitDoesNot)
{
    Start("2 quit\n", nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The pushed SDL_QUIT yields no WM_CLOSE; only the script's quit at frame 2 does.
    SDL_PushEvent(&quit);
    RunFrames(4);
    ExpectMessages(got_, {{2, WM_CLOSE, 0, 0, nullptr}});
    ASSERT_EQ(got_.size(), 1u);
    EXPECT_EQ(got_[0].window, window_);
}

TEST_F(InputScript, ScreenshotRequestsComeDueOneByOne)
{
    Start("1 screenshot menu\n1 screenshot menu-2\n3 screenshot level_1.start\n", nullptr);
    std::vector<std::pair<int, std::string>> requests;
    for (int frame = 0; frame < 5; ++frame) {
        Drain(frame);
        std::string name;
        // Several requests can fall due in one frame, so the loop takes them until none is left.
        while (win32layer::TakeScreenshotRequest(&name)) {
            requests.emplace_back(frame, name);
        }
        win32layer::FramePresented();
    }
    const std::vector<std::pair<int, std::string>> want = {{1, "menu"}, {1, "menu-2"}, {3, "level_1.start"}};
    EXPECT_EQ(requests, want);
    EXPECT_FALSE(win32layer::TakeScreenshotRequest(nullptr));
}

LONGLONG Counter()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// The settings message another program sends to the window titled "Scripted".
void SendFromAnotherProgram()
{
    // A helper process sends the text to the window; the call waits up to 20000 ms for "answered
    // 1" in its output.
    ChildProcess sender(COPY_DATA_SENDER, {"Scripted", "[set]Test.Key=1"});
    ASSERT_TRUE(sender.Started());
    EXPECT_TRUE(sender.WaitForOutput("answered 1", 20000)) << sender.Output();
}

TEST_F(InputScript, WaitHoldsStepsFramesAndClockUntilAnotherProgramsMessage)
{
    Start("1 wait message\n1 a down\n2 a up\n", "16");
    testing::internal::CaptureStderr();
    RunFrames(2);
    // The wait at frame 1 has already started, so the counter must not move during the next five
    // frames.
    const LONGLONG held = Counter();
    RunFrames(5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("line 1 waits for a message from another program"), std::string::npos) << log;
    EXPECT_TRUE(got_.empty()) << "the step after the wait came due";
    EXPECT_EQ(Counter(), held) << "the fixed frame clock moved while the script waited";

    SendFromAnotherProgram();
    RunFrames(4);
    // The key that came due with the wait follows the message; the next step
    // keeps its one frame of distance, and the clock goes on.
    ASSERT_EQ(got_.size(), 2u);
    EXPECT_EQ(got_[0].message, static_cast<UINT>(WM_KEYDOWN));
    // RunFrames numbers frames from 0 on every call, so the key held back by the wait lands in
    // frame 0 or 1 of the new run.
    EXPECT_LE(got_[0].frame, 1);
    EXPECT_EQ(got_[1].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(got_[1].frame, got_[0].frame + 1);
    EXPECT_GT(Counter(), held);
}

TEST_F(InputScript, AMessageBeforeItsWaitLetsTheScriptGoOn)
{
    // The message arrives before the wait at frame 2 is reached, so the wait passes at once and
    // the key still comes at frame 3.
    Start("2 wait message\n3 a down\n", "16");
    SendFromAnotherProgram();
    RunFrames(5);
    ExpectMessages(got_, {{3, WM_KEYDOWN, 'A', 0, nullptr}});
}

TEST_F(InputScript, FixedFrameClockMovesOnlyByFrames)
{
    Start(nullptr, "16");
    LARGE_INTEGER start{};
    ASSERT_TRUE(QueryPerformanceCounter(&start));
    // Three 16 ms frames move the counter by 48,000,000, so it counts nanoseconds; its start of
    // 1,000,000,000 matches timeGetTime's 1000 ms.
    EXPECT_EQ(start.QuadPart, 1000000000);
    EXPECT_EQ(timeGetTime(), 1000u);
    LARGE_INTEGER again{};
    QueryPerformanceCounter(&again);
    EXPECT_EQ(again.QuadPart, start.QuadPart) << "no frame, no time";
    RunFrames(3);
    LARGE_INTEGER after{};
    QueryPerformanceCounter(&after);
    EXPECT_EQ(after.QuadPart - start.QuadPart, 48000000);
    EXPECT_EQ(timeGetTime(), 1048u);
}

TEST_F(InputScript, FixedFrameClockOutOfRangeLeavesTheClockAlone)
{
    // Zero, values above 1000, non-numbers, and numbers with extra characters or a sign are each
    // logged in quotes, and a frame then leaves the test clock at 5.
    for (const char* value : {"0", "1001", "abc", "16x", "-5", " 16"}) {
        testing::internal::CaptureStderr();
        Start(nullptr, value);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("TARNEL_FIXED_FRAME_MS=\"" + std::string(value) + "\""), std::string::npos) << log;
        win32layer::UseTestClock(5);
        win32layer::FramePresented();
        EXPECT_EQ(win32layer::ClockNanoseconds(), 5u) << value;
        win32layer::UseSystemClock();
    }
}

TEST_F(InputScript, BadLinesAreLoggedByNumberAndSkipped)
{
    const char* bad[] = {"x Space down",
                         "12",
                         "3 Space",
                         "3 Space sideways",
                         "3 NoSuchKey down",
                         "3 screenshot",
                         "3 screenshot ../up",
                         "3 screenshot .hidden",
                         "3 screenshot a b",
                         "3 quit now",
                         "3 wait",
                         "3 wait key",
                         "1234567890 Space down",
                         "12s Space down",
                         "ms Space down",
                         "-1 Space down"};
    std::string script = "0 Space down\n";
    for (const char* line : bad) {
        script += line;
        script += '\n';
    }
    script += "1 Space up\n";
    Start(script.c_str(), nullptr);
    testing::internal::CaptureStderr();
    RunFrames(2);
    const std::string log = testing::internal::GetCapturedStderr();
    for (size_t i = 0; i < std::size(bad); ++i) {
        const std::string line = "line " + std::to_string(i + 2) + ": ";
        EXPECT_NE(log.find(line), std::string::npos) << bad[i] << "\n" << log;
    }
    EXPECT_EQ(log.find("line 1:"), std::string::npos);
    EXPECT_EQ(log.find("line " + std::to_string(std::size(bad) + 2) + ":"), std::string::npos);
    ExpectMessages(got_, {{0, WM_KEYDOWN, VK_SPACE, 0, nullptr}, {1, WM_KEYUP, VK_SPACE, 0, nullptr}});
}

TEST_F(InputScript, MissingScriptIsLoggedAndDrivesNothing)
{
    // The path names a file that was never written.
    script_.emplace("TARNEL_INPUT_SCRIPT", folder_.LinuxPath("none.txt").c_str());
    win32layer::RestartScriptedInput();
    testing::internal::CaptureStderr();
    RunFrames(2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("none.txt\" cannot be read"), std::string::npos) << log;
    EXPECT_TRUE(got_.empty());
}

TEST_F(InputScript, WithoutTheVariablesNothingChanges)
{
    Start(nullptr, nullptr);
    // Without TARNEL_FIXED_FRAME_MS, the test clock set to 5 must survive three presented frames.
    win32layer::UseTestClock(5);
    RunFrames(3);
    EXPECT_EQ(win32layer::ClockNanoseconds(), 5u) << "frames leave the clock alone";
    EXPECT_TRUE(got_.empty());
    std::string name;
    EXPECT_FALSE(win32layer::TakeScreenshotRequest(&name));
    // SDL's own quit event stays without a message, as before.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RunFrames(1);
    EXPECT_TRUE(got_.empty());
}

}  // namespace
