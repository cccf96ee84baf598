/*
 * Checks window geometry and resources. Parameterised frame cases compare AdjustWindowRectEx with
 * the client area of a real window of the adjusted size. Other tests check that a visible
 * top-level window is backed by an SDL window the size of its client area, and that SetWindowPos
 * and display-mode changes drive that SDL window. Screen metrics are checked against SDL's desktop
 * mode. The Resources tests cover cursors, icons read from icons/<id>.bmp beside the executable,
 * menus, system colours, cursor clipping and a message box written to standard error.
 */
#include "MessageRecorder.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;

// One frame case: the style, the extended style and whether a menu is counted, with the outer
// rectangle expected for an 800 x 600 client area.
struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    BOOL menu;
    RECT expected;  // for a client area of (0, 0, 800, 600)
};

class WindowFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WindowFrames, AdjustedRectangleAndClientAreaAgree)
{
    const FrameCase& frame = GetParam();
    RECT rect{0, 0, 800, 600};
    ASSERT_TRUE(AdjustWindowRectEx(&rect, frame.style, frame.menu, frame.exStyle));
    EXPECT_EQ(rect.left, frame.expected.left);
    EXPECT_EQ(rect.top, frame.expected.top);
    EXPECT_EQ(rect.right, frame.expected.right);
    EXPECT_EQ(rect.bottom, frame.expected.bottom);

    // A window of that size has the client area asked for.
    if (!frame.menu) {
        // The window is created without a menu, so a menu case would not get the client area its
        // rectangle was adjusted for; that is why menu cases are skipped.
        MessageRecorder recorder;
        const HWND window =
            CreateWindowExA(frame.exStyle, MessageRecorder::kClassName, "Frame", frame.style, 40, 30,
                            rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 800);
        EXPECT_EQ(client.bottom, 600);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // The client origin sits inside the frame by the negated left and top; for example,
        // overlapped at (40, 30) puts client (0, 0) at screen (44, 56).
        EXPECT_EQ(origin.x, 40 - frame.expected.left);
        EXPECT_EQ(origin.y, 30 - frame.expected.top);
        ScreenToClient(window, &origin);
        EXPECT_EQ(origin.x, 0);
        EXPECT_EQ(origin.y, 0);
        DestroyWindow(window);
    }
}

// The frames add to the 800 x 600 client as follows. Overlapped adds 4 on each side and 26 at the
// top, which is 22 for SM_CYCAPTION plus its border. A menu adds 20 more at the top.
// WS_EX_CLIENTEDGE adds 2 to a 1-pixel border.
INSTANTIATE_TEST_SUITE_P(
    Styles, WindowFrames,
    ::testing::Values(
        // The game's window: WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU with the caption added.
        FrameCase{"gameWindow", 0x00480000 | WS_CAPTION, WS_EX_WINDOWEDGE, FALSE, {-3, -25, 803, 603}},
        FrameCase{"overlapped", WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -26, 804, 604}},
        FrameCase{"withMenu", WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -46, 804, 604}},
        FrameCase{"borderOnly", WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 801, 601}},
        FrameCase{"clientEdge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, FALSE, {-3, -3, 803, 603}},
        FrameCase{"bare", WS_POPUP, 0, FALSE, {0, 0, 800, 600}}),
    [](const ::testing::TestParamInfo<FrameCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(WindowGeometry, SdlWindowIsTheClientArea)
{
    MessageRecorder recorder;
    // The outer size is 408 x 330. Taking away the 8 and 30 that WS_OVERLAPPEDWINDOW's frame uses
    // in the table above leaves 400 x 300, which is the SDL window's size.
    const HWND window = recorder.Create("Sized", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 50, 60, 408, 330);
    SDL_Window* sdlWindow = win32layer::SdlWindowOf(window);
    ASSERT_NE(sdlWindow, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL, 0u) << "a renderer can make its context";

    EXPECT_EQ(win32layer::SdlWindowOf(recorder.Create("Hidden", WS_OVERLAPPED)), nullptr);
    EXPECT_EQ(win32layer::SdlWindowOf(recorder.Create("Child", WS_CHILD | WS_VISIBLE, window)), nullptr);
}

TEST(WindowGeometry, SetWindowPosSendsSizeAndMoveWhenTheyChange)
{
    MessageRecorder recorder;
    const HWND window = recorder.Create("Moved", WS_POPUP | WS_VISIBLE, nullptr, 10, 10, 200, 100);
    recorder.Clear();
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(recorder.Messages().empty());

    // A pure size change sends only WM_SIZE, with width and height packed into lParam, and resizes
    // the SDL window to match; the unchanged call before it sent nothing.
    SetWindowPos(window, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(recorder.Messages(), std::vector<UINT>{WM_SIZE});
    EXPECT_EQ(recorder.Received()[0].lParam, MAKELPARAM(300, 150));
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(win32layer::SdlWindowOf(window), &width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 150);

    recorder.Clear();
    // Same size at a new position sends only WM_MOVE. A WS_POPUP window has no frame, so its
    // rectangle is the position plus the size: bottom is 80 + 150 = 230.
    MoveWindow(window, 70, 80, 300, 150, TRUE);
    EXPECT_EQ(recorder.Messages(), std::vector<UINT>{WM_MOVE});
    EXPECT_EQ(recorder.Received()[0].lParam, MAKELPARAM(70, 80));
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 70);
    EXPECT_EQ(rect.bottom, 230);
}

TEST(WindowGeometry, ScreenMetricsComeFromTheDisplay)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);  // starts SDL's video
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), desktop.h);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 22);
}

TEST(WindowGeometry, PopupCoveringTheScreenGoesFullScreen)
{
    DEVMODEA current{};
    current.dmSize = sizeof current;
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &current));
    DEVMODEA unknown = current;
    unknown.dmPelsWidth = 123;
    unknown.dmPelsHeight = 45;
    // A size other than the current one (123 x 45) is refused with DISP_CHANGE_BADMODE; the
    // current mode is accepted and becomes the screen size.
    EXPECT_EQ(ChangeDisplaySettingsA(&unknown, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    EXPECT_EQ(ChangeDisplaySettingsA(&current, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(screenWidth, static_cast<int>(current.dmPelsWidth));

    MessageRecorder recorder;
    const HWND window = recorder.Create("Full", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 10, 10, 640, 480);
    SDL_Window* sdlWindow = win32layer::SdlWindowOf(window);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN, 0u);
    // Full screen needs both the frameless WS_POPUP style, applied through SWP_FRAMECHANGED, and a
    // rectangle that covers the screen; the framed window above is not full screen.
    SetWindowLongPtrA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(window, HWND_TOP, 0, 0, screenWidth, screenHeight, SWP_FRAMECHANGED);
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN, 0u);

    // Resetting the mode with null and giving the frame back leaves full screen again.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    SetWindowLongPtrA(window, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowPos(window, HWND_TOP, 10, 10, 640, 480, SWP_FRAMECHANGED);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST(Resources, CursorsIconsMenusAndColours)
{
    const auto programInstance = reinterpret_cast<HINSTANCE>(0x400000);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_NE(arrow, nullptr);
    // A second load of the arrow gives the same handle. An unknown id, or the program instance in
    // place of null, gives null.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursorA(nullptr, IDC_HAND), arrow);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(LoadCursorA(programInstance, MAKEINTRESOURCEA(32512)), nullptr);

    // SetCursor returns the previous cursor, which is restored afterwards. ShowCursor returns the
    // new display count: -1 after one hide, then 0 after one show.
    const HCURSOR before = SetCursor(arrow);
    EXPECT_EQ(SetCursor(nullptr), arrow);
    EXPECT_EQ(GetCursor(), nullptr);
    SetCursor(before);
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);

    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(LoadIconA(programInstance, MAKEINTRESOURCEA(106)), nullptr);  // no icons/106.bmp
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_FALSE(DestroyMenu(nullptr));

    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 120, 215));
    EXPECT_EQ(GetSysColor(COLOR_MENUBAR), RGB(240, 240, 240));
    // Indexes outside the known colours, here 31 and -1, give 0.
    EXPECT_EQ(GetSysColor(31), 0u);
    EXPECT_EQ(GetSysColor(-1), 0u);
}

// The program's icon is a picture beside the program: icons/<id>.bmp.
TEST(Resources, ProgramIconComesFromItsPicture)
{
    char program[4096];
    // readlink does not end the path with a NUL, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    ASSERT_GT(length, 0);
    const std::string path(program, static_cast<size_t>(length));
    const std::string folder = path.substr(0, path.find_last_of('/')) + "/icons";
    mkdir(folder.c_str(), 0755);
    const std::string picture = folder + "/4242.bmp";
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_EQ(SDL_SaveBMP(image, picture.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(image);

    const auto programInstance = reinterpret_cast<HINSTANCE>(0x400000);
    const HICON icon = LoadIconA(programInstance, MAKEINTRESOURCEA(4242));
    // The picture and folder are removed before the asserts, because a failing assert returns
    // early and would leave them behind.
    std::remove(picture.c_str());
    rmdir(folder.c_str());
    ASSERT_NE(icon, nullptr);
    // A second load gives the same handle even though the picture is now gone.
    EXPECT_EQ(LoadIconA(programInstance, MAKEINTRESOURCEA(4242)), icon);

    MessageRecorder recorder;
    const HWND window = recorder.Create("Iconic", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // WM_SETICON answers with the previous big icon, none here, and WM_GETICON gives back the new
    // one.
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
}

TEST(Resources, ClipCursorHoldsTheCursorInside)
{
    const RECT clip{100, 100, 200, 150};
    ClipCursor(&clip);
    SetCursorPos(500, 20);
    POINT cursor;
    GetCursorPos(&cursor);
    // The clip rectangle's right and bottom are exclusive, so x 500 is held to 199 while y 20 is
    // raised to the top, 100; GetClipCursor still reports right as 200.
    EXPECT_EQ(cursor.x, 199);
    EXPECT_EQ(cursor.y, 100);
    RECT got;
    GetClipCursor(&got);
    EXPECT_EQ(got.right, 200);
    ClipCursor(nullptr);
    SetCursorPos(500, 20);
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 500);
}

TEST(Resources, MessageBoxWithoutADisplayWritesToStandardError)
{
    ::testing::internal::CaptureStderr();
    // Without a display, the box is written to standard error as "caption: text" and answers IDOK.
    EXPECT_EQ(MessageBoxA(nullptr, "An error occurred. Please rerun the setup.", "Initialisation Error!", MB_OK), IDOK);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Initialisation Error!: An error occurred. Please rerun the setup."), std::string::npos);
}

}  // namespace
