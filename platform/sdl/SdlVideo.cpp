/*
 * Backs each shown top-level window of the layer with an SDL window, which Show creates hidden on
 * first show. Show also stores the window's HWND on the SDL window, and HandleOf reads it back
 * from SDL event window ids. Place copies the window's rectangle and style onto the SDL window. A
 * borderless window at 0,0 that has exactly the screen's size is switched to full screen, using
 * the mode recorded by SetScreenMode or, when none is recorded, the desktop. Present copies the
 * GDI pixel buffer into the window surface. Shared state is the VideoState singleton, which holds
 * the start flags, owner thread, wake event type and recorded mode, and the map of icons given to
 * each window.
 */
#include "SdlVideo.h"

#include "../user32/CursorIconTable.h"
#include "../user32/IconPixels.h"
#include "../user32/WindowFrame.h"
#include "win32/layer.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <thread>

namespace win32layer {

// Wraps the BMP surface from LoadPicture; SetIcon converts a copy of it, so the surface itself
// stays unchanged for later use.
struct IconPicture {
    SDL_Surface* surface;
};

namespace {

// The key under which Show stores the layer's HWND on the SDL window; HandleOf reads it back.
constexpr const char* kHandleKey = "win32.hwnd";

// `tried` makes Start do its work once even when that fails. `running` is atomic because Wake
// reads it from other threads. `owner` is the thread that started video, and `wakeEvent` is the
// user event type that Wake pushes.
struct VideoState {
    bool tried = false;
    std::atomic<bool> running{false};
    std::thread::id owner;
    Uint32 wakeEvent = 0;
    // 0 x 0 while the desktop mode is in force.
    int modeWidth = 0;
    int modeHeight = 0;
    // Reported only by Mode, which reports 0 as 32.
    int modeBits = 0;
    int modeFrequency = 0;
};

// The icon last given to each SDL window.
std::map<HWND, IconImage>& ShownIcons()
{
    static std::map<HWND, IconImage> icons;
    return icons;
}

VideoState& State()
{
    static VideoState* state = new VideoState;  // read by the listener thread until exit
    return *state;
}

// Full-screen windows leave full screen at exit so that a changed display mode
// is given back. SDL itself is not shut down: the GL drivers it loaded would be
// unloaded with allocations still held.
void LeaveFullScreen()
{
    // Registered with atexit by Start, so it runs only when video started.
    for (Window* window : WindowTable::Instance().TopLevelWindows()) {
        if (window->sdlWindow != nullptr) {
            SDL_SetWindowFullscreen(window->sdlWindow, 0);
        }
    }
}

// For example, after SetScreenMode(640, 480, ...) a frameless window with the rectangle
// 0,0,640,480 covers the screen, but with a 1920 x 1080 desktop mode it does not.
bool CoversScreen(const Window& window)
{
    const SIZE screen = SdlVideo::ScreenSize();
    return WindowFrame::HasNoFrame(window) && window.rect.left == 0 && window.rect.top == 0 &&
           window.rect.right == screen.cx && window.rect.bottom == screen.cy;
}

void UpdateFullScreen(Window& window)
{
    const bool wanted = CoversScreen(window);
    const bool now = (SDL_GetWindowFlags(window.sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    const VideoState& state = State();
    // Full screen is changed only on a transition, so placing an already full-screen window again
    // does not switch the mode again.
    if (wanted && !now) {
        if (state.modeWidth != 0) {
            SDL_DisplayMode mode{};
            mode.w = state.modeWidth;
            mode.h = state.modeHeight;
            mode.refresh_rate = state.modeFrequency;
            // The display mode is set before full screen is entered, so the switch uses the
            // recorded size and refresh rate instead of the desktop's.
            SDL_SetWindowDisplayMode(window.sdlWindow, &mode);
            SDL_SetWindowFullscreen(window.sdlWindow, SDL_WINDOW_FULLSCREEN);
        } else {
            SDL_SetWindowFullscreen(window.sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else if (!wanted && now) {
        SDL_SetWindowFullscreen(window.sdlWindow, 0);
    }
}

}  // namespace

bool SdlVideo::Start()
{
    VideoState& state = State();
    if (state.tried) {
        return state.running;
    }
    // Set before SDL is tried, so a failed start returns false on every later call without trying
    // again.
    state.tried = true;
    // The native window framebuffer for GDI pixels: SDL's accelerated one would
    // make a GL context of its own beside the renderer's.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Stops SDL from installing its own interrupt handlers, which would turn Ctrl+C into quit
    // events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "win32 layer: no display (%s); windows are not shown\n", SDL_GetError());
        return false;
    }
    // The OpenGL library stays loaded for the process: SDL would unload it
    // with the last OpenGL window, and the drivers it loaded with it, while
    // they still hold allocations.
    SDL_GL_LoadLibrary(nullptr);
    // A single user event type that Wake pushes; SdlEvents::Next drops it once it has ended the
    // wait.
    state.wakeEvent = SDL_RegisterEvents(1);
    state.owner = std::this_thread::get_id();
    state.running = true;
    std::atexit(LeaveFullScreen);
    return true;
}

bool SdlVideo::Running() { return State().running; }

bool SdlVideo::HasDisplay()
{
    if (!Start()) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void SdlVideo::Wake()
{
    const VideoState& state = State();
    // The owning thread itself is never waiting when it calls this, and before start there is no
    // queue, so the event is pushed only from other threads.
    if (state.running && std::this_thread::get_id() != state.owner) {
        SDL_Event event{};
        event.type = state.wakeEvent;
        SDL_PushEvent(&event);
    }
}

// With a null event pointer, SDL waits without taking the event off the queue, so SdlEvents::Next
// still reads it.
void SdlVideo::WaitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

SIZE SdlVideo::ScreenSize()
{
    const VideoState& state = State();
    if (state.modeWidth != 0) {
        return SIZE{state.modeWidth, state.modeHeight};
    }
    SDL_DisplayMode mode{};
    if (Start() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        return SIZE{mode.w, mode.h};
    }
    // Reached only when no mode is recorded and SDL cannot report the desktop mode.
    return SIZE{1024, 768};
}

bool SdlVideo::HasMode(int width, int height, int bitsPerPixel, int frequency)
{
    if (!Start()) {
        return false;
    }
    // The display's list of modes, and its desktop mode, which some drivers
    // leave out of the list.
    const int count = SDL_GetNumDisplayModes(0);
    // Index -1 checks the desktop mode before the list.
    for (int i = -1; i < count; ++i) {
        SDL_DisplayMode mode{};
        const int found = i < 0 ? SDL_GetDesktopDisplayMode(0, &mode) : SDL_GetDisplayMode(0, i, &mode);
        if (found != 0 || mode.w != width || mode.h != height) {
            continue;
        }
        const int modeBits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        // A bit depth of 0 matches any mode, and 32 also accepts SDL's 24-bit true-colour formats.
        // For example, HasMode(800, 600, 32, 60) matches an 800 x 600 RGB888 mode.
        if (bitsPerPixel != 0 && modeBits != bitsPerPixel && !(bitsPerPixel == 32 && modeBits == 24)) {
            continue;
        }
        // A frequency of 0 or 1 matches any rate, and a mode whose rate SDL reports as 0 (unknown)
        // matches any frequency.
        if (frequency > 1 && mode.refresh_rate != 0 && mode.refresh_rate != frequency) {
            continue;
        }
        return true;
    }
    return false;
}

// Only records the mode; it does not check it against HasMode. ScreenSize changes at once, so
// Place sees the new size. For example, after SetScreenMode(640, 480, 16, 0) a frameless 640 x 480
// window at 0,0 goes full screen at 640 x 480, while 0 x 0 sends every window back to the desktop
// mode.
void SdlVideo::SetScreenMode(int width, int height, int bitsPerPixel, int frequency)
{
    VideoState& state = State();
    state.modeWidth = width;
    state.modeHeight = height;
    state.modeBits = bitsPerPixel;
    state.modeFrequency = frequency;
    for (Window* window : WindowTable::Instance().TopLevelWindows()) {
        if (window->sdlWindow != nullptr) {
            Place(*window);
        }
    }
}

bool SdlVideo::Mode(int index, int* width, int* height, int* bitsPerPixel, int* frequency)
{
    if (!Start()) {
        return false;
    }
    SDL_DisplayMode mode{};
    // A negative index asks for the current mode: the recorded one when there is one, otherwise
    // the desktop's.
    if (index < 0) {
        const VideoState& state = State();
        if (state.modeWidth != 0) {
            *width = state.modeWidth;
            *height = state.modeHeight;
            *bitsPerPixel = state.modeBits != 0 ? state.modeBits : 32;
            *frequency = state.modeFrequency;
            return true;
        }
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            return false;
        }
    } else if (SDL_GetDisplayMode(0, index, &mode) != 0) {
        return false;
    }
    *width = mode.w;
    *height = mode.h;
    // Windows reports true-colour modes as 32 bits per pixel.
    *bitsPerPixel = SDL_BITSPERPIXEL(mode.format) == 24 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    *frequency = mode.refresh_rate;
    return true;
}

void SdlVideo::Show(Window& window)
{
    if (!Start()) {
        return;
    }
    if (window.sdlWindow == nullptr) {
        const POINT origin = WindowFrame::ClientOrigin(window);
        const SIZE size = WindowFrame::ClientSize(window);
        // Created hidden, so the window appears only once its icon and full-screen state are
        // applied. Zero or negative client sizes become 1 pixel.
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if ((window.style & WS_THICKFRAME) != 0) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        if (WindowFrame::HasNoFrame(window)) {
            flags |= SDL_WINDOW_BORDERLESS;
        }
        const std::string title = Latin1ToUtf8(window.title);
        const int width = size.cx > 0 ? size.cx : 1;
        const int height = size.cy > 0 ? size.cy : 1;
        // OpenGL is asked for first so that a GL context can be made on this window later.
        SDL_Window* created =
            SDL_CreateWindow(title.c_str(), origin.x, origin.y, width, height, flags | SDL_WINDOW_OPENGL);
        if (created == nullptr) {  // a driver without OpenGL still shows GDI drawing
            created = SDL_CreateWindow(title.c_str(), origin.x, origin.y, width, height, flags);
        }
        if (created == nullptr) {
            std::fprintf(stderr, "win32 layer: cannot show window \"%s\" (%s)\n", title.c_str(), SDL_GetError());
            return;
        }
        SDL_SetWindowData(created, kHandleKey, window.handle);
        window.sdlWindow = created;
        SetIcon(window, window.icon);
        UpdateFullScreen(window);
    }
    SDL_ShowWindow(window.sdlWindow);
}

void SdlVideo::Hide(Window& window)
{
    if (window.sdlWindow != nullptr) {
        SDL_HideWindow(window.sdlWindow);
    }
}

void SdlVideo::Destroy(Window& window)
{
    // The icon record is removed even for a window that never got an SDL window.
    ShownIcons().erase(window.handle);
    if (window.sdlWindow != nullptr) {
        SDL_DestroyWindow(window.sdlWindow);
        window.sdlWindow = nullptr;
    }
}

void SdlVideo::Minimize(Window& window)
{
    if (window.sdlWindow != nullptr) {
        SDL_MinimizeWindow(window.sdlWindow);
    }
}

bool SdlVideo::IsMinimized(const Window& window)
{
    return window.sdlWindow != nullptr && (SDL_GetWindowFlags(window.sdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlVideo::IsMaximized(const Window& window)
{
    return window.sdlWindow != nullptr && (SDL_GetWindowFlags(window.sdlWindow) & SDL_WINDOW_MAXIMIZED) != 0;
}

void SdlVideo::Place(Window& window)
{
    if (window.sdlWindow == nullptr) {
        return;
    }
    // Border and resizability are set again on each call because the window's style may have
    // changed since Show.
    SDL_SetWindowBordered(window.sdlWindow, WindowFrame::HasNoFrame(window) ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowResizable(window.sdlWindow, (window.style & WS_THICKFRAME) != 0 ? SDL_TRUE : SDL_FALSE);
    UpdateFullScreen(window);
    // A full-screen window takes its size from the display, so it is neither resized nor moved.
    if ((SDL_GetWindowFlags(window.sdlWindow) & SDL_WINDOW_FULLSCREEN) == 0) {
        const SIZE size = WindowFrame::ClientSize(window);
        const POINT origin = WindowFrame::ClientOrigin(window);
        SDL_SetWindowSize(window.sdlWindow, size.cx > 0 ? size.cx : 1, size.cy > 0 ? size.cy : 1);
        SDL_SetWindowPosition(window.sdlWindow, origin.x, origin.y);
    }
}

void SdlVideo::SetTitle(const Window& window)
{
    if (window.sdlWindow != nullptr) {
        SDL_SetWindowTitle(window.sdlWindow, Latin1ToUtf8(window.title).c_str());
    }
}

void SdlVideo::SetIcon(const Window& window, HICON icon)
{
    if (window.sdlWindow == nullptr) {
        return;
    }
    SDL_Surface* shown = nullptr;
    IconImage made;
    // A loaded picture is converted into a new ARGB surface. Otherwise IconPixels fills `made`,
    // and the surface points straight at made.argb, which stays alive until the surface is freed
    // below.
    if (const IconPicture* picture = CursorIconTable::Instance().Picture(icon)) {
        shown = SDL_ConvertSurfaceFormat(picture->surface, SDL_PIXELFORMAT_ARGB8888, 0);
    } else if (IconPixels::Of(icon, &made)) {
        shown = SDL_CreateRGBSurfaceWithFormatFrom(made.argb.data(), made.width, made.height, 32, made.width * 4,
                                                   SDL_PIXELFORMAT_ARGB8888);
    }
    if (shown == nullptr) {
        return;
    }
    SDL_SetWindowIcon(window.sdlWindow, shown);
    // SDL keeps no icon to read back: the layer remembers what it gave.
    IconImage& kept = ShownIcons()[window.handle];
    kept.width = shown->w;
    kept.height = shown->h;
    kept.argb.resize(size_t(shown->w) * size_t(shown->h));
    // Rows are copied one at a time because the surface pitch may be wider than width * 4. For
    // example, a 32 x 32 icon takes 32 copies of 128 bytes each.
    for (int y = 0; y < shown->h; ++y) {
        std::memcpy(&kept.argb[size_t(y) * size_t(shown->w)],
                    static_cast<const Uint8*>(shown->pixels) + y * shown->pitch, size_t(shown->w) * 4);
    }
    SDL_FreeSurface(shown);
}

void SdlVideo::Present(const Window& window)
{
    if (window.sdlWindow == nullptr || window.pixels.empty() || SDL_GL_GetCurrentWindow() == window.sdlWindow) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window.sdlWindow);
    if (target == nullptr) {
        return;
    }
    // The source surface wraps the layer's pixel buffer without copying it. The blit goes to 0,0
    // without scaling, so only the part that overlaps the window surface is shown.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(window.pixels.data()), window.pixelsWidth,
                                           window.pixelsHeight, 32, window.pixelsWidth * 4, SDL_PIXELFORMAT_XRGB8888);
    if (source != nullptr) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(window.sdlWindow);
    }
}

HWND SdlVideo::HandleOf(uint32_t sdlWindowId)
{
    // Returns NULL when video is not running, when the id is unknown, or when the window has no
    // stored handle.
    SDL_Window* window = Running() ? SDL_GetWindowFromID(sdlWindowId) : nullptr;
    return window != nullptr ? static_cast<HWND>(SDL_GetWindowData(window, kHandleKey)) : nullptr;
}

IconPicture* SdlVideo::LoadPicture(const std::string& path)
{
    SDL_Surface* surface = SDL_LoadBMP(path.c_str());
    return surface != nullptr ? new IconPicture{surface} : nullptr;
}

void SdlVideo::WarpMouse(const Window& window, int x, int y)
{
    if (window.sdlWindow != nullptr) {
        SDL_WarpMouseInWindow(window.sdlWindow, x, y);
    }
}

void SdlVideo::WarpMouseOnScreen(int x, int y) { SDL_WarpMouseGlobal(x, y); }

void SdlVideo::ConfineMouse(const Window& window, const RECT* clientArea)
{
    if (window.sdlWindow == nullptr) {
        return;
    }
    if (clientArea == nullptr) {
        SDL_SetWindowMouseRect(window.sdlWindow, nullptr);
        return;
    }
    // Converts the RECT corners into SDL's origin and size. For example, {10, 20, 110, 220}
    // becomes x 10, y 20, 100 wide and 200 high.
    const SDL_Rect area{clientArea->left, clientArea->top, clientArea->right - clientArea->left,
                        clientArea->bottom - clientArea->top};
    SDL_SetWindowMouseRect(window.sdlWindow, &area);
}

void SdlVideo::SetCursor(CursorShape shape)
{
    // The order must follow CursorShape, since the shape's value is used as the index; the
    // static_assert checks only the count.
    static constexpr SDL_SystemCursor kCursors[] = {
        SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_IBEAM,    SDL_SYSTEM_CURSOR_WAIT,   SDL_SYSTEM_CURSOR_CROSSHAIR,
        SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZEWE, SDL_SYSTEM_CURSOR_SIZENS,
        SDL_SYSTEM_CURSOR_SIZEALL,  SDL_SYSTEM_CURSOR_NO,       SDL_SYSTEM_CURSOR_HAND,   SDL_SYSTEM_CURSOR_WAITARROW,
    };
    static_assert(std::size(kCursors) == static_cast<size_t>(CursorShape::WaitArrow) + 1);
    // Made on first use and kept: SDL_SetCursor only points at the cursor.
    static SDL_Cursor* made[std::size(kCursors)] = {};
    const size_t index = static_cast<size_t>(shape);
    if (made[index] == nullptr) {
        made[index] = SDL_CreateSystemCursor(kCursors[index]);
    }
    if (made[index] != nullptr) {
        SDL_SetCursor(made[index]);
    }
}

void SdlVideo::CaptureMouse(bool captured)
{
    if (Running()) {
        SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);  // unsupported drivers just refuse
    }
}

void SdlVideo::ShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool SdlVideo::ShowMessageBox(UINT type, const std::string& utf8Title, const std::string& utf8Text, HWND owner)
{
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    // Only the MB_ICON bits pick the box type: error and warning have their own, and every other
    // icon, or none, shows as information.
    const UINT icon = type & 0xF0;
    if (icon == MB_ICONERROR) {
        flags = SDL_MESSAGEBOX_ERROR;
    } else if (icon == MB_ICONWARNING) {
        flags = SDL_MESSAGEBOX_WARNING;
    }
    // An owner that has no SDL window, or is remote, gives a box without a parent window.
    return SDL_ShowSimpleMessageBox(flags, utf8Title.c_str(), utf8Text.c_str(), SdlWindowOf(owner)) == 0;
}

// Returns a copy of the last icon SetIcon gave the window; false when SetIcon never succeeded for
// it or the window was destroyed.
bool ShownWindowIcon(HWND window, int* width, int* height, std::vector<uint32_t>* argb)
{
    const auto found = ShownIcons().find(window);
    if (found == ShownIcons().end()) {
        return false;
    }
    *width = found->second.width;
    *height = found->second.height;
    *argb = found->second.argb;
    return true;
}

// Remote windows count as having no SDL window here, even when their sdlWindow field is set.
SDL_Window* SdlWindowOf(HWND handle)
{
    const Window* window = WindowTable::Instance().Find(handle);
    return window != nullptr && !window->remote ? window->sdlWindow : nullptr;
}

}  // namespace win32layer
