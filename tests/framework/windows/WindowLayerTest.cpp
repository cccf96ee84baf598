/*
 * Tests the layer that binds CWnd objects to native windows. An object being created waits in a
 * per-process slot, whose address is published in an environment variable. When the new window
 * appears, the layer's CBT hook binds it to the object and installs CWndHelper::WndProc. That
 * procedure hands messages to the object's WindowProc, whose default passes them on to the
 * previous procedure. Attach subclasses an existing window instead, and detaching, rebinding or
 * destroying restores the previous procedure. Further tests cover the helper's published address,
 * the message pump's offer to bound parents, Win32 wrappers, resource module lookup and a child
 * process that inherits a stale slot address.
 */
#include "ChildProcess.h"
#include "LogCapture.h"
#include "MessageRecorder.h"
#include "framework/windows/CWnd.h"
#include "framework/windows/CWndHelper.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;

// A window object that notes every message its WindowProc receives and can
// take messages before they are dispatched.
class RecordingWnd : public CWnd {
public:
    // Messages in the order WindowProc received them; tests clear this list to look at one step at
    // a time.
    std::vector<UINT> seen;
    // When set, PreTranslateMessage claims WM_USER + 7, so the pump does not dispatch it.
    bool takeMessages = false;
    int attachedCalls = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    bool PreTranslateMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT*) override
    {
        // Returning true tells the pump the message was handled here; only this one message is
        // taken, so all other traffic still flows.
        return takeMessages && message == WM_USER + 7;
    }

    // Counted to check that Attach calls it only when the object really subclasses the window.
    void OnAttached() override { ++attachedCalls; }

    bool Saw(UINT message) const { return std::find(seen.begin(), seen.end(), message) != seen.end(); }
};

// Reads the installed window procedure, to tell the layer's WndProc from the class's own.
WNDPROC ProcedureOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

const RECT kRect{40, 30, 360, 270};

class WindowLayer : public ::testing::Test {
protected:
    void TearDown() override
    {
        MSG msg;
        // Messages posted during a test, WM_QUIT included, are removed so they cannot reach the
        // next test's pump.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    bool CreateOn(CWnd& wnd, DWORD style = WS_POPUP)
    {
        return wnd.Create(MessageRecorder::kClassName, "Bound", style, kRect, nullptr, nullptr, nullptr);
    }

    MessageRecorder recorder;
};

TEST_F(WindowLayer, ObjectBoundAtCreationReceivesNcCreateThroughItsOwnProcedure)
{
    // A plain window of the same class gives the class procedure that the bound window must chain
    // to.
    const WNDPROC classProcedure = ProcedureOf(recorder.Create("Plain", WS_POPUP));
    RecordingWnd wnd;
    ASSERT_TRUE(CreateOn(wnd));
    ASSERT_NE(wnd.Handle(), nullptr);
    ASSERT_FALSE(wnd.seen.empty());
    // WM_NCCREATE is a window's first message, so seeing it proves the object was bound inside the
    // creation hook, before any message arrived.
    EXPECT_EQ(wnd.seen.front(), UINT(WM_NCCREATE));
    EXPECT_TRUE(wnd.Saw(WM_CREATE));
    // Passed on to the class procedure, which saw them in the same order.
    const std::vector<UINT> passedOn = recorder.MessagesOf(wnd.Handle());
    ASSERT_FALSE(passedOn.empty());
    EXPECT_EQ(passedOn.front(), UINT(WM_NCCREATE));
    // The handle maps back to the object, the layer's procedure is installed and the class
    // procedure is kept as the previous one.
    EXPECT_EQ(CWnd::FromHandle(wnd.Handle()), &wnd);
    EXPECT_EQ(ProcedureOf(wnd.Handle()), &CWndHelper::WndProc);
    EXPECT_EQ(wnd.PreviousProc(), classProcedure);
    // A window made by Create is owned by the object, not attached; IsAttached is true only after
    // Attach.
    EXPECT_FALSE(wnd.IsAttached());
    // The slot must be empty once Create returns, or the thread's next window would be bound to
    // this object.
    EXPECT_EQ(*CWndHelper::CreatingWndSlot(), nullptr);

    wnd.seen.clear();
    // CurrentMessage keeps the last message's parameters, which stay readable after SendMessage
    // returns.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 1, 5, 6), 0);
    EXPECT_EQ(wnd.seen, std::vector<UINT>{WM_USER + 1});
    EXPECT_EQ(wnd.CurrentMessage().wParam, WPARAM(5));
    EXPECT_EQ(wnd.CurrentMessage().lParam, LPARAM(6));
}

TEST_F(WindowLayer, WindowCreatedWithNoObjectPendingIsLeftAlone)
{
    const HWND window = recorder.Create("Plain", WS_POPUP);
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
    // With no object pending, the hook leaves the window's procedure and mapping untouched.
    EXPECT_NE(ProcedureOf(window), &CWndHelper::WndProc);
}

TEST_F(WindowLayer, SlotIsPublishedAsDecimalAddressAndSharedWithModulesThatFindIt)
{
    CWnd** slot = CWndHelper::CreatingWndSlot();
    char text[260] = {};
    // The variable holds the slot's address as a signed decimal integer, in the same form PRIdPTR
    // prints.
    ASSERT_GT(GetEnvironmentVariableA("OskCWnd-CreatingWnd", text, sizeof text), 0u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%" PRIdPTR, reinterpret_cast<intptr_t>(slot));
    EXPECT_STREQ(text, expected);
    EXPECT_EQ(CWndHelper::CreatingWndSlot(), slot);

    // A module that comes second finds the first one's slot in the variable.
    CWnd* firstModuleSlot = nullptr;
    // A changed value makes CreatingWndSlot return that address, as it does for a module loaded
    // second in the process.
    std::snprintf(text, sizeof text, "%" PRIdPTR, reinterpret_cast<intptr_t>(&firstModuleSlot));
    ASSERT_TRUE(SetEnvironmentVariableA("OskCWnd-CreatingWnd", text));
    EXPECT_EQ(CWndHelper::CreatingWndSlot(), &firstModuleSlot);
    // Restored so that later tests use this module's own slot again.
    ASSERT_TRUE(SetEnvironmentVariableA("OskCWnd-CreatingWnd", expected));
    EXPECT_EQ(CWndHelper::CreatingWndSlot(), slot);
}

TEST_F(WindowLayer, HelperAddressIsPublishedWholeInTheProcessMapping)
{
    CWndHelper* helper = CWndHelper::Instance();
    ASSERT_NE(helper, nullptr);
    char name[260];
    // The mapping name carries the current process id in lower-case hex.
    std::snprintf(name, sizeof name, "OSK_CWND_HELPER_%x", static_cast<unsigned>(GetCurrentProcessId()));
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    ASSERT_NE(mapping, nullptr);
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    ASSERT_NE(view, nullptr);
    CWndHelper* published = nullptr;
    // The first pointer-sized bytes of the view hold the helper's address.
    std::memcpy(&published, view, sizeof published);
    EXPECT_EQ(published, helper);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    // Reading the mapping does not change which helper Instance returns.
    EXPECT_EQ(CWndHelper::Instance(), helper);
}

// Stands in for the hook of a second module, installed after the layer's.
std::vector<std::string> hookCalls;
// Global because the hook procedure needs it for CallNextHookEx.
HHOOK secondHook = nullptr;

LRESULT CALLBACK SecondModuleHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        // Notes whether an object still waited in the slot, and whether the new window was already
        // bound, when this hook ran.
        const bool pending = *CWndHelper::CreatingWndSlot() != nullptr;
        const bool bound = CWnd::FromHandle(reinterpret_cast<HWND>(wParam)) != nullptr;
        hookCalls.push_back(std::string("second") + (pending ? " pending" : "") + (bound ? " bound" : ""));
    }
    // Passing the call on is what lets the layer's older hook run and bind the window.
    return CallNextHookEx(secondHook, code, wParam, lParam);
}

TEST_F(WindowLayer, HooksOfTwoModulesChainNewestFirst)
{
    hookCalls.clear();
    // Installed last, so Windows calls it before the layer's hook on this thread.
    secondHook = SetWindowsHookExA(WH_CBT, SecondModuleHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(secondHook, nullptr);
    RecordingWnd wnd;
    const bool created = CreateOn(wnd);
    // Unhooked before the assertion, so a failed Create that makes ASSERT return early cannot
    // leave the hook installed for later tests.
    UnhookWindowsHookEx(secondHook);
    ASSERT_TRUE(created);
    // The newer hook ran first, while the object still waited in the slot,
    // and passed on to the layer's, which bound it.
    EXPECT_EQ(hookCalls, std::vector<std::string>{"second pending"});
    EXPECT_EQ(CWnd::FromHandle(wnd.Handle()), &wnd);
}

TEST_F(WindowLayer, FailedCreationLeavesNoPendingObject)
{
    RecordingWnd wnd;
    // An unknown class makes creation fail before any window exists, and the object must still
    // come out of the slot.
    EXPECT_FALSE(wnd.Create("NoSuchClass", "Lost", WS_POPUP, kRect, nullptr, nullptr, nullptr));
    EXPECT_EQ(wnd.Handle(), nullptr);
    EXPECT_EQ(*CWndHelper::CreatingWndSlot(), nullptr);
    // The next window of the thread is not bound to the object.
    const HWND next = recorder.Create("Next", WS_POPUP);
    EXPECT_EQ(CWnd::FromHandle(next), nullptr);
    EXPECT_EQ(wnd.Handle(), nullptr);
    // The object got no message from the window created next.
    EXPECT_TRUE(wnd.seen.empty());

    RecordingWnd dialog;
    // A dialog from an unusable template fails the same way, though the object is still marked as
    // a dialog.
    EXPECT_FALSE(dialog.CreateDialogIndirect("template", nullptr, nullptr));
    EXPECT_TRUE(dialog.IsDialog());
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(*CWndHelper::CreatingWndSlot(), nullptr);
}

TEST_F(WindowLayer, CreationRefusedByTheWindowUnbindsTheObject)
{
    // The class procedure refuses WM_NCCREATE, so creation fails after the object was bound and
    // saw that message; the layer must then unbind it and empty the slot.
    recorder.Answer(WM_NCCREATE, FALSE);
    RecordingWnd wnd;
    EXPECT_FALSE(CreateOn(wnd));
    EXPECT_TRUE(wnd.Saw(WM_NCCREATE));
    EXPECT_EQ(wnd.Handle(), nullptr);
    EXPECT_EQ(*CWndHelper::CreatingWndSlot(), nullptr);
}

TEST_F(WindowLayer, SecondCreateLogsAndReleasesTheFirstWindow)
{
    LogCapture capture;
    RecordingWnd wnd;
    ASSERT_TRUE(CreateOn(wnd));
    const HWND first = wnd.Handle();
    const WNDPROC classProcedure = wnd.PreviousProc();
    // Creating again on a live object logs the override line and takes the new window. The old
    // window is released, not destroyed.
    ASSERT_TRUE(CreateOn(wnd));
    const HWND second = wnd.Handle();
    EXPECT_NE(second, first);
    EXPECT_TRUE(capture.Contains("OVERRIDE HWND!!!!\n"));
    // The first window lives on without the object.
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(CWnd::FromHandle(first), nullptr);
    // Released means the class procedure is back and the handle maps to no object, so the old
    // window's messages no longer reach wnd.
    EXPECT_EQ(ProcedureOf(first), classProcedure);
    EXPECT_EQ(CWnd::FromHandle(second), &wnd);
    wnd.seen.clear();
    SendMessageA(first, WM_USER + 2, 0, 0);
    EXPECT_TRUE(wnd.seen.empty());
    // The released window belongs to no object, so the test destroys it itself.
    DestroyWindow(first);
}

TEST_F(WindowLayer, AttachSubclassesAndRebindingReleasesTheFormerWindow)
{
    const HWND one = recorder.Create("One", WS_POPUP);
    const HWND two = recorder.Create("Two", WS_POPUP);
    const WNDPROC classProcedure = ProcedureOf(one);
    RecordingWnd wnd;
    // Attach subclasses a window it did not create and calls OnAttached once.
    ASSERT_TRUE(wnd.Attach(one));
    EXPECT_TRUE(wnd.IsAttached());
    EXPECT_EQ(wnd.attachedCalls, 1);
    EXPECT_EQ(ProcedureOf(one), &CWndHelper::WndProc);
    EXPECT_EQ(CWnd::FromHandle(one), &wnd);
    SendMessageA(one, WM_USER + 3, 0, 0);
    EXPECT_TRUE(wnd.Saw(WM_USER + 3));

    // Attaching to a second window first releases the first one, restoring its procedure and
    // mapping.
    ASSERT_TRUE(wnd.Attach(two));
    EXPECT_EQ(ProcedureOf(one), classProcedure);
    EXPECT_EQ(CWnd::FromHandle(one), nullptr);
    EXPECT_EQ(CWnd::FromHandle(two), &wnd);

    // Detach hands the handle back and undoes the subclassing.
    EXPECT_EQ(wnd.Detach(), two);
    EXPECT_EQ(wnd.Handle(), nullptr);
    EXPECT_FALSE(wnd.IsAttached());
    EXPECT_EQ(ProcedureOf(two), classProcedure);
    EXPECT_EQ(CWnd::FromHandle(two), nullptr);
}

TEST_F(WindowLayer, AttachToAWindowHeldByAnotherObjectOnlyTakesTheHandle)
{
    const HWND window = recorder.Create("Held", WS_POPUP);
    RecordingWnd holder;
    ASSERT_TRUE(holder.Attach(window));
    RecordingWnd other;
    // Succeeds, but only stores the handle, because the window already belongs to holder: there is
    // no subclassing and no OnAttached.
    EXPECT_TRUE(other.Attach(window));
    EXPECT_EQ(other.Handle(), window);
    EXPECT_FALSE(other.IsAttached());
    EXPECT_EQ(other.attachedCalls, 0);
    EXPECT_EQ(CWnd::FromHandle(window), &holder);
    // With nothing attached, Detach returns null and holder keeps its binding.
    EXPECT_EQ(other.Detach(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(window), &holder);
}

TEST_F(WindowLayer, DetachOfACreatedObjectChangesNothing)
{
    RecordingWnd wnd;
    ASSERT_TRUE(CreateOn(wnd));
    const HWND window = wnd.Handle();
    // Detach acts only on attached windows; a created window stays bound and owned.
    EXPECT_EQ(wnd.Detach(), nullptr);
    EXPECT_EQ(wnd.Handle(), window);
    EXPECT_EQ(CWnd::FromHandle(window), &wnd);
    EXPECT_EQ(ProcedureOf(window), &CWndHelper::WndProc);
}

TEST_F(WindowLayer, DestroyingTheWindowUnbindsTheObject)
{
    RecordingWnd wnd;
    ASSERT_TRUE(CreateOn(wnd));
    const HWND window = wnd.Handle();
    // Destroying the window from outside clears the object's handle and mapping, and WM_NCDESTROY
    // is the last message the object sees.
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(wnd.Saw(WM_DESTROY));
    ASSERT_FALSE(wnd.seen.empty());
    EXPECT_EQ(wnd.seen.back(), UINT(WM_NCDESTROY));
    EXPECT_EQ(wnd.Handle(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
}

TEST_F(WindowLayer, DestroyingACreatingObjectDestroysItsWindowAnAttachedOneStays)
{
    HWND created = nullptr;
    {
        // A CWnd that created its window destroys it in its destructor; the recorder sees the
        // destruction through WM_NCDESTROY.
        CWnd wnd;
        ASSERT_TRUE(CreateOn(wnd));
        created = wnd.Handle();
    }
    EXPECT_FALSE(IsWindow(created));
    EXPECT_EQ(CWnd::FromHandle(created), nullptr);
    const std::vector<UINT> last = recorder.MessagesOf(created);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), UINT(WM_NCDESTROY));

    const HWND attached = recorder.Create("Stays", WS_POPUP);
    const WNDPROC classProcedure = ProcedureOf(attached);
    {
        // An attached window outlives its object, whose destructor only restores the class
        // procedure.
        CWnd wnd;
        ASSERT_TRUE(wnd.Attach(attached));
    }
    EXPECT_TRUE(IsWindow(attached));
    EXPECT_EQ(CWnd::FromHandle(attached), nullptr);
    EXPECT_EQ(ProcedureOf(attached), classProcedure);
}

TEST_F(WindowLayer, PumpDispatchesOffersToBoundParentsAndEndsOnQuit)
{
    RecordingWnd parent;
    ASSERT_TRUE(CreateOn(parent, WS_OVERLAPPEDWINDOW));
    // The child uses the recorder's class, so its dispatched messages show up in the recorder.
    const HWND child = recorder.Create("Child", WS_CHILD, parent.Handle(), 0, 0, 50, 20);
    ASSERT_NE(child, nullptr);

    parent.seen.clear();
    PostMessageA(parent.Handle(), WM_USER + 4, 0, 0);
    // One dispatched message makes PumpMessage return 1.
    EXPECT_EQ(CWndHelper::PumpMessage(), 1);
    EXPECT_TRUE(parent.Saw(WM_USER + 4));

    // The child's message goes up to the bound parent, which takes it.
    parent.takeMessages = true;
    recorder.Clear();
    // The child itself is not bound. The pump offers its message to the bound parent's
    // PreTranslateMessage, and when that returns true the child never receives it.
    PostMessageA(child, WM_USER + 7, 0, 0);
    EXPECT_EQ(CWndHelper::PumpMessage(), 1);
    EXPECT_TRUE(recorder.MessagesOf(child).empty());
    parent.takeMessages = false;
    // With the flag cleared, the same message reaches the child as usual.
    PostMessageA(child, WM_USER + 7, 0, 0);
    EXPECT_EQ(CWndHelper::PumpMessage(), 1);
    EXPECT_EQ(recorder.MessagesOf(child), std::vector<UINT>{WM_USER + 7});

    PostQuitMessage(3);
    // WM_QUIT ends the pump with 0.
    EXPECT_EQ(CWndHelper::PumpMessage(), 0);
}

TEST_F(WindowLayer, EndModalWithTheFlagClearDoesNothing)
{
    RecordingWnd wnd;
    ASSERT_TRUE(CreateOn(wnd));
    // Without the modal flag, EndModal stores no result and posts no WM_NULL.
    wnd.EndModal(9);
    EXPECT_EQ(wnd.ModalResult(), 0);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, wnd.Handle(), WM_NULL, WM_NULL, PM_REMOVE));
}

TEST_F(WindowLayer, WindowTextAndStyleWrappers)
{
    RecordingWnd wnd;
    ASSERT_TRUE(CreateOn(wnd));
    // \xE4 is a single byte in the ANSI code page, and the text must come back byte for byte.
    wnd.SetWindowText("Fenster \xE4");
    EXPECT_EQ(wnd.GetWindowText(), "Fenster \xE4");
    // The first argument is removed from the style and the second added, as the pair of calls
    // shows.
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_THICKFRAME));
    EXPECT_NE(wnd.GetStyle() & WS_THICKFRAME, 0);
    EXPECT_TRUE(wnd.ModifyStyle(WS_THICKFRAME, 0));
    EXPECT_EQ(wnd.GetStyle() & WS_THICKFRAME, 0);
    // Moves without resizing, so the width stays kRect's 320.
    wnd.MoveTo(10, 20, true);
    RECT rect{};
    wnd.GetWindowRect(rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right - rect.left, kRect.right - kRect.left);
}

TEST_F(WindowLayer, EnablingActivatingAndDialogControlWrappers)
{
    RecordingWnd wnd;
    ASSERT_TRUE(CreateOn(wnd, WS_POPUP | WS_VISIBLE));
    const HWND control = recorder.Create("Control", WS_CHILD, wnd.Handle(), 0, 0, 10, 10, reinterpret_cast<HMENU>(12));
    EXPECT_TRUE(wnd.IsWindowEnabled());
    // WM_ENABLE is sent only when the state really changes, as the second disable shows.
    wnd.seen.clear();
    EXPECT_FALSE(wnd.EnableWindow(FALSE));  // it was enabled
    EXPECT_EQ(wnd.seen, std::vector<UINT>{WM_ENABLE});
    EXPECT_FALSE(wnd.IsWindowEnabled());
    EXPECT_NE(wnd.GetStyle() & WS_DISABLED, 0);
    EXPECT_TRUE(wnd.EnableWindow(FALSE));  // already disabled: no message
    EXPECT_EQ(wnd.seen.size(), 1u);
    EXPECT_TRUE(wnd.EnableWindow(TRUE));
    EXPECT_TRUE(wnd.IsWindowEnabled());

    EXPECT_TRUE(wnd.SetForegroundWindow());
    EXPECT_EQ(CWnd::GetForegroundWindow(), wnd.Handle());
    EXPECT_EQ(CWnd::GetActiveWindow(), wnd.Handle());
    // SetActiveWindow returns the previously active window, which is already this one.
    EXPECT_EQ(wnd.SetActiveWindow(), wnd.Handle());
    EXPECT_TRUE(wnd.BringWindowToTop());
    // Locking, then unlocking with false, both succeed.
    EXPECT_TRUE(wnd.LockWindowUpdate());
    EXPECT_TRUE(wnd.LockWindowUpdate(false));

    // The dialog-item wrappers find the control by id 12, passed as its menu handle. Id 13 has no
    // control, so setting its text fails and sending to it returns 0.
    EXPECT_TRUE(wnd.SetDlgItemTextA(12, std::string("Knopf")));
    char text[16];
    GetWindowTextA(control, text, sizeof text);
    EXPECT_STREQ(text, "Knopf");
    EXPECT_EQ(wnd.SendDlgItemMessageA(12, WM_GETTEXTLENGTH), 5);
    EXPECT_FALSE(wnd.SetDlgItemTextA(13, "none"));
    EXPECT_EQ(wnd.SendDlgItemMessageA(13, WM_GETTEXTLENGTH), 0);
}

TEST_F(WindowLayer, TimerFocusCaptureStateParentTabOrderAndRegionWrappers)
{
    RecordingWnd wnd;
    ASSERT_TRUE(CreateOn(wnd, WS_POPUP | WS_VISIBLE));
    const HWND dialog = recorder.Create("Dialog", WS_POPUP);
    const HWND control = recorder.Create("Control", WS_CHILD | WS_VISIBLE | WS_TABSTOP, dialog, 0, 0, 10, 10);

    // The layer's test clock makes the timer come due by advancing time instead of waiting; the
    // system clock is restored afterwards.
    win32layer::UseTestClock(1000000000ull);
    // SetTimer returns the id it was given.
    EXPECT_EQ(wnd.SetTimer(5, 10), 5u);
    win32layer::AdvanceTestClock(10000000ull);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, wnd.Handle(), WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_TRUE(wnd.KillTimer(5));
    // A timer that was already killed cannot be killed again.
    EXPECT_FALSE(wnd.KillTimer(5));
    win32layer::UseSystemClock();

    wnd.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), wnd.Handle());
    // SetCapture returns the window that held capture before, here none.
    EXPECT_EQ(wnd.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), wnd.Handle());
    ReleaseCapture();

    EXPECT_FALSE(wnd.IsIconic());
    EXPECT_FALSE(wnd.IsZoomed());
    // IsZoomed and IsIconic follow the WS_MAXIMIZE and WS_MINIMIZE style bits.
    wnd.ModifyStyle(0, WS_MAXIMIZE);
    EXPECT_TRUE(wnd.IsZoomed());
    wnd.ModifyStyle(WS_MAXIMIZE, WS_MINIMIZE);
    EXPECT_TRUE(wnd.IsIconic());
    wnd.ModifyStyle(WS_MINIMIZE, 0);

    // Made a control of the dialog, the object's window is where Tab starts.
    EXPECT_EQ(wnd.SetParent(dialog), nullptr);
    EXPECT_EQ(wnd.GetParentHandle(), dialog);
    // As a tab-stop child the window joins the dialog's Tab cycle together with control, one after
    // the other.
    wnd.ModifyStyle(WS_POPUP, WS_CHILD | WS_TABSTOP);
    EXPECT_EQ(wnd.GetNextDlgTabItem(dialog), control);
    EXPECT_EQ(GetNextDlgTabItem(dialog, control, FALSE), wnd.Handle());

    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // With no region set, GetWindowRgn reports ERROR; after the 5 x 5 rectangle, the copy is a
    // SIMPLEREGION. The window owns the region once it is set, so the test does not delete it.
    EXPECT_EQ(wnd.GetWindowRgn(copy), ERROR);
    EXPECT_NE(wnd.SetWindowRgn(CreateRectRgn(0, 0, 5, 5), FALSE), 0);
    EXPECT_EQ(wnd.GetWindowRgn(copy), SIMPLEREGION);
    DeleteObject(copy);
}

TEST_F(WindowLayer, NewestResourceModuleIsPreferredOverTheProgram)
{
    HMODULE program = GetModuleHandleA(nullptr);
    // Resource 5 is registered on the program only, and resource 6 nowhere, so looking up 6 gives
    // null.
    win32layer::AddTestResource(program, RT_RCDATA, MAKEINTRESOURCEA(5), 0, "program");
    EXPECT_EQ(CWndHelper::FindResourceModule(MAKEINTRESOURCEA(5), RT_RCDATA), program);
    EXPECT_EQ(CWndHelper::FindResourceModule(MAKEINTRESOURCEA(6), RT_RCDATA), nullptr);
    win32layer::SetLibraryFolder(PROBE_LIBRARY_DIR);
    // Loaded from the folder given at build time; the folder is reset afterwards so later loads
    // are not redirected.
    HMODULE probe = CWndHelper::LoadResourceModule("Probe.dll");
    win32layer::SetLibraryFolder("");
    ASSERT_NE(probe, nullptr);
    win32layer::AddTestResource(probe, RT_RCDATA, MAKEINTRESOURCEA(5), 0, "probe");
    // The newest loaded resource module is searched before the program, and freeing it makes the
    // program's resource found again.
    EXPECT_EQ(CWndHelper::FindResourceModule(MAKEINTRESOURCEA(5), RT_RCDATA), probe);
    EXPECT_TRUE(CWndHelper::FreeResourceModule(probe));
    EXPECT_EQ(CWndHelper::FindResourceModule(MAKEINTRESOURCEA(5), RT_RCDATA), program);
    // Test resources are global to the layer, so they are removed for the other tests.
    win32layer::RemoveTestResources();
}

// A program started by one that uses the layer inherits its environment,
// and with it an address that means nothing in the new process.
TEST(WindowLayerChild, SlotInheritedFromTheStartingProcessIsNotUsed)
{
    // This address is meaningful only in this process. The child inherits it, and in a second run
    // a made-up value, through its environment.
    CWnd* parentSlot = nullptr;
    char inherited[64];
    std::snprintf(inherited, sizeof inherited, "OskCWnd-CreatingWnd=%" PRIdPTR,
                  reinterpret_cast<intptr_t>(&parentSlot));
    for (const std::string& value : {std::string(inherited), std::string("OskCWnd-CreatingWnd=4096")}) {
        testsupport::ChildProcess child(WINDOW_LAYER_PROBE, {}, {value});
        ASSERT_TRUE(child.Started());
        EXPECT_TRUE(child.WaitForOutput("end\n", 20000)) << child.Output();
        // Both times the child creates, binds and sees WM_NCCREATE normally, so it did not use the
        // inherited value as its slot.
        EXPECT_EQ(child.Output(), "created:1 bound:1 ncCreate:1\nend\n") << value;
    }
}

}  // namespace
