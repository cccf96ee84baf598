/*
 * Checks window creation, destruction and CBT hooks through MessageRecorder, which creates windows
 * and lists the messages and hook calls they receive. Parameterised cases compare the exact
 * creation order for top-level and child windows. Other tests check what CREATESTRUCTA carries,
 * refusals by the window procedure, class registration errors and class atoms. The hook-chain
 * fixture keeps its hook handles in globals shared with the hook procedures, and those procedures
 * record their names in hookCalls, so tests can check call order, cancellation and unhooking.
 */
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::HookRecord;
using testsupport::MessageRecorder;

// One creation case: the style to create with, whether a parent is made first, and the expected
// list, in which HookRecord entries stand among the message numbers.
struct CreationCase {
    const char* name;
    DWORD style;
    bool child;
    std::vector<UINT> expected;
};

class CreationOrder : public ::testing::TestWithParam<CreationCase> {};

TEST_P(CreationOrder, HooksFirstThenTheCreationMessages)
{
    MessageRecorder recorder;
    // A parent exists only in child cases and is made before recording starts; Clear then drops
    // its messages, so the list holds only the new window's.
    const HWND parent = GetParam().child ? recorder.Create("Parent", WS_OVERLAPPED) : nullptr;
    recorder.RecordHooks();
    recorder.Clear();
    const HWND window = recorder.Create("Created", GetParam().style, parent);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(recorder.Messages(), GetParam().expected);
    EXPECT_EQ(recorder.Received().front().window, window);  // the hook is told the new handle
}

// The cases differ as their lists show: only top-level windows get WM_GETMINMAXINFO, only visible
// ones get WM_SHOWWINDOW, and only the visible top-level window is activated and focused.
INSTANTIATE_TEST_SUITE_P(
    Windows, CreationOrder,
    ::testing::Values(
        CreationCase{"visibleTopLevel",
                     WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                     false,
                     {HookRecord(HCBT_CREATEWND), WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATE,
                      WM_SETFOCUS, WM_SIZE, WM_MOVE}},
        CreationCase{"hiddenTopLevel",
                     WS_OVERLAPPEDWINDOW,
                     false,
                     {HookRecord(HCBT_CREATEWND), WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}},
        CreationCase{"visibleChild",
                     WS_CHILD | WS_VISIBLE,
                     true,
                     {HookRecord(HCBT_CREATEWND), WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_SIZE, WM_MOVE}}),
    [](const ::testing::TestParamInfo<CreationCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(WindowDestruction, DeactivatesThenDestroysChildrenInsideTheParent)
{
    MessageRecorder recorder;
    const HWND parent = recorder.Create("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = recorder.Create("Child", WS_CHILD | WS_VISIBLE, parent);
    ASSERT_EQ(GetActiveWindow(), parent);
    recorder.RecordHooks();
    recorder.Clear();
    EXPECT_TRUE(DestroyWindow(parent));
    const std::vector<testsupport::RecordedMessage>& got = recorder.Received();
    // The parent is deactivated and loses focus before its WM_DESTROY. The child is destroyed
    // completely between the parent's WM_DESTROY and WM_NCDESTROY, and the parent's WM_NCDESTROY
    // comes last.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {parent, HookRecord(HCBT_DESTROYWND)}, {parent, WM_ACTIVATE}, {parent, WM_KILLFOCUS}, {parent, WM_DESTROY},
        {child, HookRecord(HCBT_DESTROYWND)},  {child, WM_DESTROY},   {child, WM_NCDESTROY},  {parent, WM_NCDESTROY}};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].window, expected[i].first) << i;
        EXPECT_EQ(got[i].message, expected[i].second) << i;
    }
    EXPECT_EQ(LOWORD(got[1].wParam), WA_INACTIVE);
    EXPECT_EQ(got[2].wParam, 0u);  // the focus goes to no window
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindow(child));
}

// What WM_NCCREATE and WM_CREATE carried, noted while they are handled.
struct SeenCreate {
    UINT message;
    void* params;
    int width;
    std::string name;
};
// Global and filled by NotingCreateProcedure, so the test clears it just before creating the
// window.
std::vector<SeenCreate> seenCreates;

LRESULT CALLBACK NotingCreateProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE || message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The name is copied into a std::string so the check does not rely on the CREATESTRUCTA
        // pointer after the message.
        seenCreates.push_back(SeenCreate{message, create->lpCreateParams, create->cx, create->lpszName});
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(WindowCreation, CreateParamsReachCreationMessages)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = NotingCreateProcedure;
    windowClass.lpszClassName = "NotingCreate";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    seenCreates.clear();
    int marker = 0;
    // Position (1, 2), size 300 x 200, and the address of marker as the creation parameter, which
    // both creation messages must carry unchanged.
    const HWND window =
        CreateWindowExA(0, "NotingCreate", "Params", 0, 1, 2, 300, 200, nullptr, nullptr, nullptr, &marker);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(seenCreates.size(), 2u);
    for (const SeenCreate& seen : seenCreates) {
        EXPECT_EQ(seen.params, &marker);
        EXPECT_EQ(seen.width, 300);
        EXPECT_EQ(seen.name, "Params");
    }
    EXPECT_EQ(seenCreates[0].message, static_cast<UINT>(WM_NCCREATE));
    DestroyWindow(window);
    UnregisterClassA("NotingCreate", nullptr);
}

TEST(WindowCreation, RefusedByNcCreateOrCreate)
{
    for (UINT refusing : {static_cast<UINT>(WM_NCCREATE), static_cast<UINT>(WM_CREATE)}) {
        MessageRecorder recorder;
        // Answering FALSE to WM_NCCREATE or -1 to WM_CREATE refuses creation, which then returns
        // null and leaves no window with that title. A fresh recorder on each pass keeps the two
        // refusals apart.
        recorder.Answer(refusing, refusing == WM_NCCREATE ? FALSE : -1);
        EXPECT_EQ(recorder.Create("Refused", WS_OVERLAPPED), nullptr) << refusing;
        EXPECT_EQ(FindWindowA(nullptr, "Refused"), nullptr) << refusing;
    }
}

TEST(WindowCreation, ChildStyleWithoutParentFails)
{
    MessageRecorder recorder;
    EXPECT_EQ(recorder.Create("Orphan", WS_CHILD), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
}

TEST(WindowCreation, ClassRegistrationFailures)
{
    WNDCLASSA noProcedure{};
    noProcedure.lpszClassName = "NoProcedure";
    // A class without a window procedure is refused with atom 0, and so is a WNDCLASSEXA whose
    // cbSize is that of the smaller WNDCLASSA.
    EXPECT_EQ(RegisterClassA(&noProcedure), 0);
    WNDCLASSEXA wrongSize{};
    wrongSize.cbSize = sizeof(WNDCLASSA);
    wrongSize.lpfnWndProc = DefWindowProcA;
    wrongSize.lpszClassName = "WrongSize";
    EXPECT_EQ(RegisterClassExA(&wrongSize), 0);

    MessageRecorder recorder;
    const HWND window = recorder.Create("Holder", WS_OVERLAPPED);
    EXPECT_FALSE(UnregisterClassA(MessageRecorder::kClassName, nullptr));  // a window of it exists
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(window);
}

TEST(WindowCreation, ClassAtomNamesTheClass)
{
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = "AtomClass";
    const ATOM atom = RegisterClassExA(&description);
    ASSERT_NE(atom, 0);
    // MAKEINTATOM turns the atom returned by registration into a class name that both creation and
    // unregistering accept.
    const HWND window =
        CreateWindowExA(0, MAKEINTATOM(atom), "By atom", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA(MAKEINTATOM(atom), nullptr));
}

// Hooks of the chain, each recording its name and passing on.
std::vector<std::string> hookCalls;
// Kept for the hook procedures, which pass them to CallNextHookEx. When newerAnswer is non-zero,
// NewerHook answers itself without passing on.
HHOOK olderHook = nullptr;
HHOOK newerHook = nullptr;
LRESULT newerAnswer = 0;

LRESULT CALLBACK OlderHook(int code, WPARAM wParam, LPARAM lParam)
{
    hookCalls.push_back("older");
    return CallNextHookEx(olderHook, code, wParam, lParam);
}

LRESULT CALLBACK NewerHook(int code, WPARAM wParam, LPARAM lParam)
{
    hookCalls.push_back("newer");
    // A non-zero CBT answer refuses the operation, and returning here means the older hook is
    // never called.
    if (newerAnswer != 0) {
        return newerAnswer;
    }
    return CallNextHookEx(newerHook, code, wParam, lParam);
}

class HookChainTest : public ::testing::Test {
protected:
    // Resets the shared state before each test. The older hook is installed for this thread only
    // and the newer one for every thread (0); the newer one, installed later, is called first.
    void SetUp() override
    {
        hookCalls.clear();
        newerAnswer = 0;
        olderHook = SetWindowsHookExA(WH_CBT, OlderHook, nullptr, GetCurrentThreadId());
        newerHook = SetWindowsHookExA(WH_CBT, NewerHook, nullptr, 0);
        ASSERT_NE(olderHook, nullptr);
        ASSERT_NE(newerHook, nullptr);
    }
    // In UnhookedHookIsNoLongerCalled, newerHook is already removed, so the second unhook here
    // just fails.
    void TearDown() override
    {
        UnhookWindowsHookEx(olderHook);
        UnhookWindowsHookEx(newerHook);
    }
};

TEST_F(HookChainTest, NewestFirstAndPassedOn)
{
    MessageRecorder recorder;
    recorder.Create("Hooked", WS_OVERLAPPED);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"newer", "older"}));
}

TEST_F(HookChainTest, NonZeroAnswerCancelsTheWindowBeforeAnyMessage)
{
    newerAnswer = 1;
    MessageRecorder recorder;
    EXPECT_EQ(recorder.Create("Cancelled", WS_OVERLAPPED | WS_VISIBLE), nullptr);
    EXPECT_TRUE(recorder.Received().empty());
    // The refusal comes before WM_GETMINMAXINFO or any other message, and the older hook is never
    // reached.
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"newer"}));
}

TEST_F(HookChainTest, NonZeroAnswerKeepsAWindowFromDestruction)
{
    MessageRecorder recorder;
    const HWND window = recorder.Create("Kept", WS_OVERLAPPED);
    newerAnswer = 1;
    recorder.Clear();
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(recorder.Received().empty());
    // Reset so that later attempts to destroy the window are not refused.
    newerAnswer = 0;
}

TEST_F(HookChainTest, UnhookedHookIsNoLongerCalled)
{
    EXPECT_TRUE(UnhookWindowsHookEx(newerHook));
    EXPECT_FALSE(UnhookWindowsHookEx(newerHook));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
    MessageRecorder recorder;
    recorder.Create("After", WS_OVERLAPPED);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"older"}));
}

// Windows ignores the handle given to CallNextHookEx: the chain goes on from the hook that calls it.
HHOOK passingWithoutHandle = nullptr;
LRESULT CALLBACK PassingWithoutHandle(int code, WPARAM wParam, LPARAM lParam)
{
    hookCalls.push_back("anonymous");
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(HookChainTest, NextHookFoundWithoutAHandle)
{
    // Installed last, so it runs first; passing null still reaches the newer hook and then the
    // older one.
    passingWithoutHandle = SetWindowsHookExA(WH_CBT, PassingWithoutHandle, nullptr, 0);
    MessageRecorder recorder;
    recorder.Create("Anonymous", WS_OVERLAPPED);
    UnhookWindowsHookEx(passingWithoutHandle);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"anonymous", "newer", "older"}));
}

TEST(Hooks, OnlyTheCbtHookOfThisThreadIsTaken)
{
    // Each of these is refused: a hook type other than WH_CBT, a thread other than this one, and a
    // null procedure.
    EXPECT_EQ(SetWindowsHookExA(2 /* WH_KEYBOARD */, OlderHook, nullptr, 0), nullptr);
    EXPECT_EQ(SetWindowsHookExA(WH_CBT, OlderHook, nullptr, GetCurrentThreadId() + 1), nullptr);
    EXPECT_EQ(SetWindowsHookExA(WH_CBT, nullptr, nullptr, 0), nullptr);
}

// A hook that removes itself while the chain runs: the hook after it is still called.
HHOOK selfRemoving = nullptr;
LRESULT CALLBACK SelfRemovingHook(int code, WPARAM wParam, LPARAM lParam)
{
    hookCalls.push_back("self");
    // Unhooked before passing on, yet the chain still continues from here. On the second creation
    // this hook is no longer called, leaving only newer and then older.
    UnhookWindowsHookEx(selfRemoving);
    return CallNextHookEx(selfRemoving, code, wParam, lParam);
}

TEST_F(HookChainTest, HookRemovingItselfStillPassesOn)
{
    selfRemoving = SetWindowsHookExA(WH_CBT, SelfRemovingHook, nullptr, 0);
    MessageRecorder recorder;
    recorder.Create("First", WS_OVERLAPPED);
    recorder.Create("Second", WS_OVERLAPPED);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"self", "newer", "older", "newer", "older"}));
}

}  // namespace
