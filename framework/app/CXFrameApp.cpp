/*
 * Runs the application frame. The constructor publishes the frame's own services into the
 * environment registry and registers five App.* events with the global EventQueue; the destructor
 * removes all of these again. Create registers a window class and creates a centered window whose
 * client area has the requested size, then loads assets. Run parses arguments and settings, shows
 * a splash, calls InitInstance and then repeats RunPass while the window exists. Global events
 * drive the state stack or request shutdown, while frame events copy the renderer's size into
 * renderFrame_.
 */
#include "framework/app/CXFrameApp.h"

#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/core/Timer.h"
#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "Common/services/EventQueue.h"
#include "Common/text/StringHelpers.h"
#include "win32/gdi32.h"
#include "win32/kernel32.h"
#include "win32/user32.h"

namespace {

// The same file under UserDataPath is loaded in Run and saved again in Shutdown.
const char* const kConfigurationFile = "vantor.cfg";

Osk::IEnvironment& Registry() { return Osk::Service::Environment::Instance(); }

// Each piece that ends at a separator, then the rest when the text is not empty.
std::vector<std::string> SplitString(const std::string& text, char separator)
{
    // Trace: "a,b," gives "a", "b" and "". A lone "," gives two empty pieces, while an empty text
    // gives none.
    std::vector<std::string> pieces;
    size_t start = 0;
    size_t found = 0;
    while ((found = text.find(separator, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    if (!text.empty()) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

}  // namespace

// A function-local static that callers assign through the returned reference. The destructor and
// Run's failure path reset it to null.
CXFrameApp*& CXFrameApp::ApplicationPointer()
{
    static CXFrameApp* application = nullptr;
    return application;
}

CXFrameApp::CXFrameApp()
{
    cursorSection_.Set(nullptr, 0, 0, -1, -1, 0);
    cursor_ = LoadCursorA(nullptr, IDC_ARROW);

    Osk::IEnvironment& registry = Registry();
    // The listener is added before any service is set.
    registryListener_ = Osk::IEnvironment::Listener::Bind(this, &CXFrameApp::OnGUIAssetsLoaded);
    registry.AddListener(registryListener_);
    // These six names must match the list that the destructor removes.
    registry.SetService("GlobalRegistry", static_cast<LocalRegistry*>(this));
    registry.SetService("GlobalQueue", static_cast<IEventQueue*>(&EventQueue::Instance()));
    registry.SetService("ImageLoader", GetImageFormatManager());
    registry.SetService("SubclassManager", &subclassManager_);
    registry.SetService("Logger", &debugService_);
    registry.SetService("WindowFrame", &renderFrame_);

    EventQueue& queue = EventQueue::Instance();
    // The ids are kept so ProcessGlobalEvent can compare against them and the destructor can
    // unregister each one.
    eventChangeState_ = queue.RegisterEvent("App.ChangeState");
    eventPushState_ = queue.RegisterEvent("App.PushState");
    eventPopState_ = queue.RegisterEvent("App.PopState");
    eventPopAnyState_ = queue.RegisterEvent("App.PopAnyState");
    eventShutDown_ = queue.RegisterEvent("App.ShutDown");
    displayer_->SetFramework(this);
    queue.AddListener(static_cast<IGlobalEventListener*>(this));

    instance_ = GetModuleHandleA(nullptr);
}

CXFrameApp::~CXFrameApp()
{
    displayer_->Background().Release();
    if (displayer_->AppFramework() == this) {
        displayer_->SetFramework(nullptr);
    }
    EventQueue& queue = EventQueue::Instance();
    queue.RemoveListener(static_cast<IGlobalEventListener*>(this));
    queue.UnregisterEvent(eventChangeState_);
    queue.UnregisterEvent(eventPushState_);
    queue.UnregisterEvent(eventPopState_);
    queue.UnregisterEvent(eventPopAnyState_);
    queue.UnregisterEvent(eventShutDown_);

    Osk::IEnvironment& registry = Registry();
    for (const char* name :
         {"GlobalRegistry", "GlobalQueue", "ImageLoader", "SubclassManager", "Logger", "WindowFrame"}) {
        registry.RemoveService(name);
    }
    registry.RemoveListener(registryListener_);
    if (ApplicationPointer() == this) {
        ApplicationPointer() = nullptr;
    }
}

bool CXFrameApp::Create(DWORD style, int width, int height, const char* title, int splashBitmapId, int iconId,
                        int menuId)
{
    splashBitmapId_ = splashBitmapId;
    iconId_ = iconId;
    // WS_CAPTION is always added. AdjustWindowRectEx then grows the rect so the client area, not
    // the outer window, is width by height, and it counts a menu bar when menuId is nonzero.
    style |= WS_CAPTION;
    RECT rect = {0, 0, width, height};
    AdjustWindowRectEx(&rect, style, menuId != 0, WS_EX_WINDOWEDGE);

    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &CXFrameApp::StaticWndProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(iconId));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszMenuName = menuId != 0 ? MAKEINTRESOURCEA(menuId) : nullptr;
    windowClass.lpszClassName = windowClassName_.c_str();
    // A failed class registration returns before any menu is loaded or window created.
    if (RegisterClassA(&windowClass) == 0) {
        return false;
    }
    if (menuId != 0) {
        menu_ = LoadMenuA(instance_, MAKEINTRESOURCEA(menuId));
    }
    const int windowWidth = rect.right - rect.left;
    const int windowHeight = rect.bottom - rect.top;
    // Centers the outer window. For example, a 1920-pixel screen and an adjusted width of 816 give
    // x = (1920 - 816) / 2 = 552.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - windowWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - windowHeight) / 2;
    renderFrame_.displayMode.width = static_cast<uint32_t>(width);
    renderFrame_.displayMode.height = static_cast<uint32_t>(height);

    HWND const window = CreateWindowExA(0, windowClassName_.c_str(), title, style, x, y, windowWidth, windowHeight,
                                        nullptr, menu_, instance_, this);
    renderFrame_.mainWindow = window;
    if (window != nullptr) {
        // The MainApp handler exists only with a window. On failure the menu is destroyed and
        // cleared, so Run later sees no window and no menu.
        subclassManager_.AddHandler("MainApp", ISubclassManager::Handler::Bind(this, &CXFrameApp::MainAppHandler));
    } else {
        if (menu_ != nullptr) {
            DestroyMenu(menu_);
        }
        menu_ = nullptr;
    }
    // Assets load and the GUI is set up whether or not the window was created.
    LoadAssets();
    SetupGUIFromAssets();
    return window != nullptr;
}

LRESULT CXFrameApp::MainAppHandler(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

void CXFrameApp::ShowSplash()
{
    HWND const window = WindowHandle();
    if (window == nullptr) {
        return;
    }
    RECT client = {};
    GetClientRect(window, &client);
    // A splash bitmap is stretched over the whole client area. Without one, the client area is
    // filled black and "loading..." is drawn centered in white.
    if (splashBitmapId_ != 0) {
        HBITMAP const bitmap = LoadBitmapA(instance_, MAKEINTRESOURCEA(splashBitmapId_));
        if (bitmap != nullptr) {
            BITMAP info = {};
            GetObjectA(bitmap, sizeof info, &info);
            HDC const dc = GetDC(window);
            HDC const memory = CreateCompatibleDC(dc);
            HGDIOBJ const old = SelectObject(memory, bitmap);
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, memory, 0, 0, info.bmWidth,
                       info.bmHeight, SRCCOPY);
            // The original object is selected back into the memory DC before that DC and the
            // bitmap are deleted.
            SelectObject(memory, old);
            DeleteDC(memory);
            ReleaseDC(window, dc);
            DeleteObject(bitmap);
        }
    } else {
        HDC const dc = GetDC(window);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, "loading...", -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        ReleaseDC(window, dc);
    }
    // The window is still waiting for its first WM_PAINT, which would fill
    // the picture black again: it stays until the first frame instead.
    ValidateRect(window, nullptr);
    UpdateWindow(window);
}

void CXFrameApp::RequestShutdown(int exitCode)
{
    exitCode_ = exitCode;
    shutdownRequested_ = true;
}

int CXFrameApp::Run()
{
    // Without a window nothing of the game may start: the back-ends would
    // be given no window and the loop would never run.
    if (WindowHandle() == nullptr) {
        DebugLogError("XFrameApp::Run No main window, Create failed");
        return exitCode_;
    }
    ParseCommandLine();
    LoadSettingsFile(UserDataPath(kConfigurationFile));
    ApplyLogArguments();
    ShowSplash();
    Print("XFrameApp Vantor 1.0 InitInstance done");
    Framework::AddListener(static_cast<EventListener<FrameEvent>*>(this));
    // On failure, assets are released and each plugin slot is loaded with null before returning
    // exitCode_. No frame loop runs.
    if (!InitInstance()) {
        ReleaseAssets();
        LoadRenderer(nullptr);
        LoadInputPlugin(nullptr);
        LoadSoundPlugin(nullptr);
        LoadMusicPlugin(nullptr);
        ApplicationPointer() = nullptr;
        return exitCode_;
    }
    // Both clocks start at this instant, so the first pass measures from the end of
    // initialization.
    lastFrameTime_ = lastFixedTime_ = Timer(kTimerAbsolute);
    // The loop also stops when the window handle becomes null, as after Shutdown's DestroyWindow.
    while (WindowHandle() != nullptr && RunPass()) {
    }
    if (menu_ != nullptr) {
        DestroyMenu(menu_);
        menu_ = nullptr;
    }
    ReleasePlugins();
    return exitCode_;
}

void CXFrameApp::ApplyLogArguments()
{
    static const char kToViewer[] = "/log:";
    static const char kToFile[] = "/logtofile:";
    for (const std::string& argument : arguments_) {
        const bool toFile = Osk::Strings::StartsWith(argument, kToFile);
        if (!toFile && !Osk::Strings::StartsWith(argument, kToViewer)) {
            continue;
        }
        // Subtracting 1 from sizeof drops the terminator, giving prefixes of 5 and 11 characters.
        // For example, "/logtofile:net,gfx" turns on viewer and file output for net and for gfx.
        const size_t prefix = toFile ? sizeof kToFile - 1 : sizeof kToViewer - 1;
        for (const std::string& channel : SplitString(argument.substr(prefix), ',')) {
            debugService_.SetViewerOutput(channel, true);
            if (toFile) {
                debugService_.SetFileOutput(channel, true);
            }
        }
    }
}

void CXFrameApp::Shutdown()
{
    // The flag is cleared first. States are popped before kShutdown is sent, and settings are
    // saved before the displayer, renderer, plugins and assets are torn down. The window is
    // destroyed last.
    shutdownRequested_ = false;
    states_.PopAllStates();
    SendEvent(FrameEvent(FrameEvent::kShutdown, "", 0, 0));
    SaveSettingsFile(UserDataPath(kConfigurationFile));
    displayer_->DeleteAll(false);
    if (renderer_ != nullptr) {
        renderer_->Shutdown();
    }
    ReleasePlugins();
    ReleaseAssets();
    DestroyWindow(WindowHandle());
}

bool CXFrameApp::ProcessEvent(const FrameEvent& event)
{
    switch (event.type) {
    case FrameEvent::kRendererChanged: {
        // Only a renderer reporting a nonzero width updates the display mode and sends
        // kNewRenderSize, but the window is invalidated in either case.
        const bool sized = renderer_ != nullptr && renderer_->Width() != 0;
        if (sized) {
            renderFrame_.displayMode.width = static_cast<uint32_t>(renderer_->Width());
            renderFrame_.displayMode.height = static_cast<uint32_t>(renderer_->Height());
            renderFrame_.displayMode.fullscreen = renderer_->IsFullscreen();
        }
        Invalidate();
        if (sized) {
            OnRenderFrameSizeChanged(Osk::tRenderFrameEvent::kNewRenderSize);
        }
        break;
    }
    case FrameEvent::kWindowResized:
        if (renderer_ != nullptr && renderer_->Width() != 0) {
            renderFrame_.displayMode.fullscreen = renderer_->IsFullscreen();
            renderFrame_.displayMode.width = static_cast<uint32_t>(renderer_->Width());
            renderFrame_.displayMode.height = static_cast<uint32_t>(renderer_->Height());
            OnRenderFrameSizeChanged(Osk::tRenderFrameEvent::kWindowResized);
        }
        break;
    case FrameEvent::kConsoleLine: ExecuteConsoleLine(event.text); break;
    default: break;
    }
    // Every event returns false.
    return false;
}

void CXFrameApp::OnRenderFrameSizeChanged(int type)
{
    Osk::tRenderFrameEvent::Size size;
    // For kWindowResized the size is left as default-constructed, and only kNewRenderSize carries
    // the renderer's dimensions.
    if (type == Osk::tRenderFrameEvent::kNewRenderSize) {
        size.width = renderer_->Width();
        size.height = renderer_->Height();
    }
    renderFrame_.SendEvent(Osk::tRenderFrameEvent(type, 0, size));
}

void CXFrameApp::ProcessGlobalEvent(const GlobalEvent& event)
{
    if (event.id == eventChangeState_) {
        states_.ChangeStateRequest(event);
    } else if (event.id == eventPushState_) {
        states_.PushStateRequest(event);
    } else if (event.id == eventPopState_) {
        states_.PopStateRequest(event);
    } else if (event.id == eventPopAnyState_) {
        states_.PopAnyStateRequest(event);
    } else if (event.id == eventShutDown_) {
        // param1 becomes the exit code that Run returns.
        RequestShutdown(static_cast<int>(event.param1));
    }
}

void CXFrameApp::Invalidate() const
{
    if (WindowHandle() != nullptr) {
        // FALSE asks Windows not to erase the background before the next paint.
        InvalidateRect(WindowHandle(), nullptr, FALSE);
    }
}
