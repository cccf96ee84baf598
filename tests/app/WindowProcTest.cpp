/*
 * Sends window messages straight to the application's window procedure and checks the answers and
 * their effects. Send wraps SendMessageA to the app's window, and Invalidated asks whether part of
 * the window is waiting to be repainted, which several messages cause. The cases cover the
 * settings channel over WM_COPYDATA, close and destroy, activation, resizing, the Alt+Enter switch
 * between window and fullscreen, painting and messages with fixed answers. Back-end behaviour is
 * chosen through BackEndLog fields before a message is sent.
 */
#include "AppTestSupport.h"

#include <cstring>

namespace {

using Osk::Gamebase::tXFrameEvent;

class WindowProcTest : public AppTest {
protected:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return SendMessageA(App().WindowHandle(), message, wParam, lParam);
    }

    bool Invalidated()
    {
        RECT rect;
        // FALSE asks for the update region without erasing it.
        return GetUpdateRect(App().WindowHandle(), &rect, FALSE) != FALSE;
    }
};

struct CopyDataCase {
    const char* text;  // null: no data
    const char* key;   // null: nothing set
    const char* value;
};

TEST_F(WindowProcTest, SettingsChannel)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 320, 200, "Tarnel", 0, 0, 0));
    // Only text starting with "[set]" and holding an '=' sets a value; the key is everything
    // before the first '=' and may be empty, and the value is the rest, so "a=b=c" sets a to
    // "b=c".
    const CopyDataCase cases[] = {
        {"[set]FX.Volume=50", "FX.Volume", "50"},
        {"[set]=x", "", "x"},
        {"[set]a=b=c", "a", "b=c"},
        {"[set]NoEquals", nullptr, nullptr},
        {"FX.Volume=7", nullptr, nullptr},
        {"[set", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const CopyDataCase& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        // Clears any pending repaint, so Invalidated reports only what this message caused.
        ValidateRect(app.WindowHandle(), nullptr);
        const size_t before = app.Values().size();
        COPYDATASTRUCT data = {};
        data.dwData = 99;
        if (c.text != nullptr) {
            // The size counts the terminating zero.
            data.cbData = static_cast<DWORD>(std::strlen(c.text) + 1);
            data.lpData = const_cast<char*>(c.text);
        }
        // Every case is answered 1, whether or not anything was set.
        EXPECT_EQ(Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
        if (c.key != nullptr) {
            EXPECT_EQ(app.GetVar(c.key), c.value);
            EXPECT_TRUE(Invalidated());
        } else {
            EXPECT_EQ(app.Values().size(), before);
            EXPECT_FALSE(Invalidated());
        }
    }
    // The first case set FX.Volume to 50, which also reaches the effect volume.
    EXPECT_EQ(app.EffectVolume(), 50u);
    // A null COPYDATASTRUCT is answered 1 as well.
    EXPECT_EQ(Send(WM_COPYDATA, 0, 0), 1);
}

TEST_F(WindowProcTest, CloseRequestsTheShutdownAndDestroyEndsTheLoop)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 320, 200, "Tarnel", 0, 0, 0));
    // Subscribes the app to framework events, so the console "quit" below would otherwise request
    // a shutdown.
    app.Listen();
    // Closing only requests the shutdown and answers 0; the window stays.
    EXPECT_EQ(Send(WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(app.shutdownRequested_);
    EXPECT_TRUE(IsWindow(app.WindowHandle()));
    // Cleared so the check after the destroy shows whether the quit line was heard.
    app.shutdownRequested_ = false;

    DestroyWindow(app.WindowHandle());
    EXPECT_EQ(app.exits, 1);
    // The application no longer hears the framework events.
    app.SendEvent(tXFrameEvent(tXFrameEvent::kConsoleLine, "quit", 0, 0));
    EXPECT_FALSE(app.shutdownRequested_);
    MSG message = {};
    // GetMessageA returning 0 means a WM_QUIT was posted when the window was destroyed.
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    // The render frame keeps the old handle.
    EXPECT_NE(app.WindowHandle(), nullptr);
}

TEST_F(WindowProcTest, ActivationUsesTheLowWordOnly)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 320, 200, "Tarnel", 0, 0, 0));
    Send(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(app.IsActive());
    // Inactive while minimised: the high word is not the state.
    Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
    EXPECT_FALSE(app.IsActive());
}

TEST_F(WindowProcTest, ResizeWithARenderer)
{
    TestApp& app = StartedApp();
    FrameEventRecorder events;
    app.AddListener(&events);
    // The back-end reports the new size, which becomes the frame's display mode.
    BackEndLog::Instance().width = 1024;
    BackEndLog::Instance().height = 768;
    Send(WM_SIZE, 0, MAKELPARAM(1024, 768));
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.Resize"), 1);
    EXPECT_EQ(app.Frame().displayMode.width, 1024u);
    EXPECT_EQ(app.Frame().displayMode.height, 768u);
    EXPECT_EQ(events.types, std::vector<int>{tXFrameEvent::kWindowResized});
    // The end of a size or move resizes the renderer once more.
    Send(WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.Resize"), 2);
    app.RemoveListener(&events);
}

TEST_F(WindowProcTest, ResizeWithoutARendererSendsNothing)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 320, 200, "Tarnel", 0, 0, 0));
    FrameEventRecorder events;
    app.AddListener(&events);
    Send(WM_SIZE, 0, MAKELPARAM(640, 480));
    EXPECT_TRUE(events.types.empty());
    // Without a renderer the display mode keeps the created width.
    EXPECT_EQ(app.Frame().displayMode.width, 320u);
    app.RemoveListener(&events);
}

struct FullscreenCase {
    bool setMode;
    std::vector<int> events;
    const char* modeCall;
};

TEST_F(WindowProcTest, AltEnterSwitchesTheRendererMode)
{
    // When the back-end refuses the mode, SetMode is still called once, only the before event is
    // sent and the renderer stays windowed.
    const FullscreenCase cases[] = {
        {true,
         {tXFrameEvent::kBeforeFullscreenSwitch, tXFrameEvent::kAfterFullscreenSwitch},
         "Renderer.SetMode 800 600 6 1"},
        {false, {tXFrameEvent::kBeforeFullscreenSwitch}, "Renderer.SetMode 800 600 6 1"},
    };
    TestApp& app = StartedApp();
    FrameEventRecorder events;
    app.AddListener(&events);
    for (const FullscreenCase& c : cases) {
        SCOPED_TRACE(c.setMode);
        BackEndLog::Instance().Reset();
        BackEndLog::Instance().setMode = c.setMode;
        events.types.clear();
        // Alt+Enter is handled here and answered 0.
        EXPECT_EQ(Send(WM_SYSCHAR, 13, 0), 0);
        EXPECT_EQ(events.types, c.events);
        EXPECT_EQ(BackEndLog::Instance().Count(c.modeCall), 1);
        EXPECT_EQ(app.Renderer()->IsFullscreen(), c.setMode);
    }
    // Back to a window: the window takes the client size again.
    BackEndLog::Instance().Reset();
    // The back-end now reports fullscreen, so the same key switches back with fullscreen 0 and
    // sends both events.
    BackEndLog::Instance().fullscreen = true;
    events.types.clear();
    Send(WM_SYSCHAR, 13, 0);
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.SetMode 800 600 6 0"), 1);
    EXPECT_EQ(events.types.size(), 2u);
    app.RemoveListener(&events);
}

TEST_F(WindowProcTest, AltEnterWithoutARendererIsLeftToTheDefault)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 320, 200, "Tarnel", 0, 0, 0));
    FrameEventRecorder events;
    app.AddListener(&events);
    // Without a renderer the message goes to the default handling and no event is sent.
    Send(WM_SYSCHAR, 13, 0);
    EXPECT_TRUE(events.types.empty());
    app.RemoveListener(&events);
}

TEST_F(WindowProcTest, PaintWithARendererDrawsAFrame)
{
    TestApp& app = StartedApp();
    InvalidateRect(app.WindowHandle(), nullptr, FALSE);
    Send(WM_PAINT, 0, 0);
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.EndFrame"), 1);
    // Drawing the frame also validates the window.
    EXPECT_FALSE(Invalidated());
}

TEST_F(WindowProcTest, TheMessagesWithFixedAnswers)
{
    TestApp& app = StartedApp();
    // Erasing is reported as done, no big icon is given, and the cursor over the client area is
    // set by the app.
    EXPECT_EQ(Send(WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(Send(WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(app.WindowHandle()), MAKELPARAM(HTCLIENT, 0)), 1);
}

}  // namespace
