/*
 * Checks how the layer turns SDL events into window messages. The fixture creates a visible
 * window, finds its SDL window, and pushes synthetic events to it through testsupport helpers. The
 * resulting messages are read with MessageRecorder::TakeWaiting or PeekMessageA without being
 * dispatched, so only messages sent directly reach the recorder. Key events become WM_KEY* or
 * WM_SYSKEY* messages with packed lParam fields; text becomes WM_CHAR; mouse events carry client
 * or screen positions; window events become WM_SIZE, WM_CLOSE or WM_PAINT. The key state queries
 * follow the same events.
 */
#include "MessageRecorder.h"
#include "PushedSdlEvents.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;

// A visible window whose SDL window receives pushed events; the messages the
// events become are read from the queue without being dispatched.
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = recorder_.Create("Input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 100, 80, 320, 240);
        ASSERT_NE(window_, nullptr);
        // Clears the pending paint so that WM_PAINT does not appear among the messages the tests
        // count.
        ValidateRect(window_, nullptr);
        SDL_Window* sdlWindow = win32layer::SdlWindowOf(window_);
        ASSERT_NE(sdlWindow, nullptr) << "no SDL window: " << SDL_GetError();
        windowId_ = SDL_GetWindowID(sdlWindow);
        // Drains the messages left from creation, so each test's counts start from an empty queue.
        MessageRecorder::TakeWaiting();
    }

    void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 modifiers)
    {
        testsupport::PushSdlKey(windowId_, scancode, type == SDL_KEYDOWN, modifiers);
    }

    void PushText(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId_;
        // Text longer than the event's fixed array is truncated to fit.
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
        SDL_PushEvent(&event);
    }

    void PushWindowEvent(Uint8 kind, int data1 = 0, int data2 = 0)
    {
        testsupport::PushSdlWindowEvent(windowId_, kind, data1, data2);
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
    Uint32 windowId_ = 0;
};

struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    Uint16 modifiers;
    WPARAM virtualKey;
    unsigned scanCode;
    bool extended;
};

class SdlKeys : public SdlInput, public ::testing::WithParamInterface<KeyCase> {};

// lParam holds the repeat count in bits 0-15, the scan code in 16-23, the extended flag in 24, the
// Alt context in 29, and the previous state and transition in 30 and 31. A press has both top bits
// clear and a release has both set, which makes 3.
TEST_P(SdlKeys, PressAndReleaseCarryVirtualKeyAndScanCode)
{
    const KeyCase& key = GetParam();
    PushKey(SDL_KEYDOWN, key.scancode, key.modifiers);
    PushKey(SDL_KEYUP, key.scancode, key.modifiers);
    const std::vector<MSG> got = MessageRecorder::TakeWaiting();
    ASSERT_EQ(got.size(), 2u);
    const UINT messages[2] = {WM_KEYDOWN, WM_KEYUP};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got[i].hwnd, window_);
        EXPECT_EQ(got[i].message, messages[i]);
        EXPECT_EQ(got[i].wParam, key.virtualKey);
        EXPECT_EQ(got[i].lParam & 0xFFFF, 1) << "repeat count";
        EXPECT_EQ((got[i].lParam >> 16) & 0xFF, static_cast<LPARAM>(key.scanCode));
        EXPECT_EQ((got[i].lParam >> 24) & 1, key.extended ? 1 : 0);
        EXPECT_EQ((got[i].lParam >> 29) & 1, 0) << "no Alt";
        EXPECT_EQ((got[i].lParam >> 30) & 3, i == 0 ? 0 : 3) << "previous state and transition";
    }
}

// Keypad Enter differs from Return only by the extended bit. Keypad 8 gives VK_UP without NumLock
// and VK_NUMPAD8 with it. Both Controls map to VK_CONTROL, with the right one extended, while the
// right Shift is not extended but has its own scan code.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeys,
    ::testing::Values(KeyCase{"Return", SDL_SCANCODE_RETURN, KMOD_NONE, VK_RETURN, 0x1C, false},
                      KeyCase{"PadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, VK_RETURN, 0x1C, true},
                      KeyCase{"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, VK_ESCAPE, 0x01, false},
                      KeyCase{"Up", SDL_SCANCODE_UP, KMOD_NONE, VK_UP, 0x48, true},
                      KeyCase{"Down", SDL_SCANCODE_DOWN, KMOD_NONE, VK_DOWN, 0x50, true},
                      KeyCase{"Left", SDL_SCANCODE_LEFT, KMOD_NONE, VK_LEFT, 0x4B, true},
                      KeyCase{"Right", SDL_SCANCODE_RIGHT, KMOD_NONE, VK_RIGHT, 0x4D, true},
                      KeyCase{"PadUpWithoutNumLock", SDL_SCANCODE_KP_8, KMOD_NONE, VK_UP, 0x48, false},
                      KeyCase{"Pad8WithNumLock", SDL_SCANCODE_KP_8, KMOD_NUM, VK_NUMPAD8, 0x48, false},
                      KeyCase{"F3", SDL_SCANCODE_F3, KMOD_NONE, VK_F3, 0x3D, false},
                      KeyCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, VK_F11, 0x57, false},
                      KeyCase{"LetterR", SDL_SCANCODE_R, KMOD_NONE, 'R', 0x13, false},
                      KeyCase{"Digit1", SDL_SCANCODE_1, KMOD_NONE, '1', 0x02, false},
                      KeyCase{"Space", SDL_SCANCODE_SPACE, KMOD_NONE, VK_SPACE, 0x39, false},
                      KeyCase{"LeftControl", SDL_SCANCODE_LCTRL, KMOD_LCTRL, VK_CONTROL, 0x1D, false},
                      KeyCase{"RightControl", SDL_SCANCODE_RCTRL, KMOD_RCTRL, VK_CONTROL, 0x1D, true},
                      KeyCase{"LeftShift", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, VK_SHIFT, 0x2A, false},
                      KeyCase{"RightShift", SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, VK_SHIFT, 0x36, false},
                      KeyCase{"Delete", SDL_SCANCODE_DELETE, KMOD_NONE, VK_DELETE, 0x53, true}),
    [](const ::testing::TestParamInfo<KeyCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SdlInput, AltEnterIsASystemKeyTranslatedToSysChar)
{
    // While Alt is held, key presses become WM_SYSKEYDOWN with the context bit set, and
    // TranslateMessage turns Alt+Return into WM_SYSCHAR 13.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_MENU));
    EXPECT_EQ((msg.lParam >> 16) & 0xFF, 0x38);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_EQ((msg.lParam >> 29) & 1, 1) << "Alt is down";
    TranslateMessage(&msg);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSCHAR));
    EXPECT_EQ(msg.wParam, 13u);

    // With Ctrl as well, Alt only shifts characters: plain key messages.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LCTRL);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));

    // Return is released while Alt is still held, so both releases are system messages. Once they
    // are read, GetKeyState shows Alt as up.
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE);
    const std::vector<MSG> releases = MessageRecorder::TakeWaiting();
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0].message, static_cast<UINT>(WM_SYSKEYUP));
    EXPECT_EQ(releases[1].message, static_cast<UINT>(WM_SYSKEYUP));
    EXPECT_EQ(releases[1].wParam, static_cast<WPARAM>(VK_MENU));
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}

TEST_F(SdlInput, HeldKeyRepeatsWithPreviousStateSet)
{
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT, KMOD_NONE);
    // A second press with no release between is a repeat, and it sets the previous-state bit.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT, KMOD_NONE);
    const std::vector<MSG> got = MessageRecorder::TakeWaiting();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ((got[0].lParam >> 30) & 1, 0);
    EXPECT_EQ((got[1].lParam >> 30) & 1, 1);
    PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT, KMOD_NONE);
    // Releases the key and drains the queue, so the test ends with the key up and nothing waiting.
    MessageRecorder::TakeWaiting();
}

TEST_F(SdlInput, KeyStateFollowsEventsAndMessages)
{
    // Clears any pressed-since-last-call bit left over, so the check at 784 sees only this press.
    GetAsyncKeyState(VK_F3);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F3, KMOD_NONE);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));  // the event is in; the message not yet read
    // GetAsyncKeyState follows an event as soon as it is in the queue, and bit 0 is reported once
    // per press. GetKeyState changes only after the message is removed.
    EXPECT_EQ(GetAsyncKeyState(VK_F3) & 0x8001, 0x8001) << "down and pressed since the last call";
    EXPECT_EQ(GetAsyncKeyState(VK_F3) & 0x8001, 0x8000);
    EXPECT_EQ(GetKeyState(VK_F3) & 0x8000, 0);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_NE(GetKeyState(VK_F3) & 0x8000, 0);

    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT);
    MessageRecorder::TakeWaiting();
    // A right Shift event sets VK_SHIFT and VK_RSHIFT but not VK_LSHIFT.
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_RSHIFT) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT) & 0x8000, 0);
    EXPECT_NE(GetKeyState(VK_RSHIFT) & 0x8000, 0);

    PushKey(SDL_KEYUP, SDL_SCANCODE_F3, KMOD_NONE);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RSHIFT, KMOD_NONE);
    MessageRecorder::TakeWaiting();
    EXPECT_EQ(GetAsyncKeyState(VK_F3) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(SdlInput, TextArrivesAsLatin1Characters)
{
    // Each decoded character becomes one WM_CHAR, so 'é' arrives as 0xE9; the euro sign produces
    // no message.
    PushText("a\xC3\xA9");     // "aé"
    PushText("\xE2\x82\xAC");  // the euro sign is outside Latin-1
    std::vector<WPARAM> characters;
    for (const MSG& msg : MessageRecorder::TakeWaiting()) {
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
        characters.push_back(msg.wParam);
    }
    EXPECT_EQ(characters, (std::vector<WPARAM>{'a', 0xE9}));
}

TEST_F(SdlInput, MouseMessagesCarryClientPositionAndButtons)
{
    testsupport::PushSdlMotion(windowId_, 10, 20);
    testsupport::PushSdlButton(windowId_, SDL_BUTTON_LEFT, true, 11, 21);
    testsupport::PushSdlButton(windowId_, SDL_BUTTON_LEFT, false, 11, 21);
    testsupport::PushSdlButton(windowId_, SDL_BUTTON_RIGHT, true, 11, 21);
    testsupport::PushSdlWheel(windowId_, -2);

    // Cleared first, so the recorder holds only what is sent while the queue is read: one
    // WM_SETCURSOR with HTCLIENT.
    recorder_.Clear();
    const std::vector<MSG> got = MessageRecorder::TakeWaiting();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(recorder_.Messages(), std::vector<UINT>{WM_SETCURSOR});  // sent while the move came in
    EXPECT_EQ(LOWORD(recorder_.Received()[0].lParam), HTCLIENT);

    EXPECT_EQ(got[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), 20);
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
    // The button bits in wParam show the state after the event, so the bit is set on the press and
    // clear on the release.
    EXPECT_EQ(got[1].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(GET_X_LPARAM(got[1].lParam), 11);
    EXPECT_EQ(got[2].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(got[2].wParam & MK_LBUTTON, 0u);
    EXPECT_EQ(got[3].message, static_cast<UINT>(WM_RBUTTONDOWN));
    EXPECT_EQ(got[3].wParam & MK_RBUTTON, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(got[4].message, static_cast<UINT>(WM_MOUSEWHEEL));
    // Each wheel step counts WHEEL_DELTA, so -2 steps give -2 × WHEEL_DELTA.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[4].wParam), -2 * WHEEL_DELTA);

    // The cursor is where the last event put it, in screen coordinates.
    POINT client{11, 21};
    ClientToScreen(window_, &client);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, client.x);
    EXPECT_EQ(cursor.y, client.y);
    EXPECT_EQ(GET_X_LPARAM(got[4].lParam), client.x);  // wheel positions are screen positions
    EXPECT_NE(GetAsyncKeyState(VK_RBUTTON) & 0x8000, 0);
}

TEST_F(SdlInput, WindowEventsBecomeSizeCloseAndPaint)
{
    recorder_.Clear();
    // The size change is sent directly, so it is recorded and the client rectangle takes the new
    // size. The close is posted and appears in the queue.
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    const std::vector<MSG> got = MessageRecorder::TakeWaiting();
    EXPECT_EQ(recorder_.Messages(), std::vector<UINT>{WM_SIZE});
    EXPECT_EQ(recorder_.Received()[0].lParam, MAKELPARAM(400, 300));
    RECT client;
    GetClientRect(window_, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, static_cast<UINT>(WM_CLOSE));

    ValidateRect(window_, nullptr);
    // After validation, an expose event makes WM_PAINT available again.
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
}

struct MapCase {
    UINT code;
    UINT mapType;
    UINT expected;
};

TEST(VirtualKeys, MapVirtualKey)
{
    // MAPVK_VSC_TO_VK gives the shared Shift key, while MAPVK_VSC_TO_VK_EX tells left from right,
    // with the 0xE0 prefix marking right Control. MAPVK_VK_TO_CHAR gives the unshifted character,
    // or 0 for a key without one. An unknown scan code or map type gives 0.
    const MapCase cases[] = {
        {VK_RETURN, MAPVK_VK_TO_VSC, 0x1C},
        {VK_UP, MAPVK_VK_TO_VSC, 0x48},
        {VK_F3, MAPVK_VK_TO_VSC, 0x3D},
        {VK_RSHIFT, MAPVK_VK_TO_VSC, 0x36},
        {'R', MAPVK_VK_TO_VSC, 0x13},
        {0x1C, MAPVK_VSC_TO_VK, VK_RETURN},
        {0x48, MAPVK_VSC_TO_VK, VK_UP},
        {0x2A, MAPVK_VSC_TO_VK, VK_SHIFT},
        {0x36, MAPVK_VSC_TO_VK_EX, VK_RSHIFT},
        {0xE01D, MAPVK_VSC_TO_VK_EX, VK_RCONTROL},
        {0x1D, MAPVK_VSC_TO_VK_EX, VK_LCONTROL},
        {'A', MAPVK_VK_TO_CHAR, 'A'},
        {VK_NUMPAD7, MAPVK_VK_TO_CHAR, '7'},
        {VK_OEM_COMMA, MAPVK_VK_TO_CHAR, ','},
        {VK_F1, MAPVK_VK_TO_CHAR, 0},
        {0x7F, MAPVK_VSC_TO_VK, 0},
        {VK_RETURN, 9, 0},
    };
    for (const MapCase& c : cases) {
        EXPECT_EQ(MapVirtualKeyA(c.code, c.mapType), c.expected) << std::hex << c.code << " type " << c.mapType;
    }
}

TEST(VirtualKeys, KeyboardSettingsAreWindowsDefaults)
{
    // Both outputs start at 99 to show they are written. The reported values are a delay of 1 and
    // a speed of 31, and an unknown action is refused.
    UINT delay = 99;
    DWORD speed = 99;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0));
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0));
    EXPECT_EQ(delay, 1u);
    EXPECT_EQ(speed, 31u);
    EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, &speed, 0));
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
}

}  // namespace
