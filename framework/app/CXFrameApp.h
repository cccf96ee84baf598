// The application: one object holding the main window, the services every
// other part finds by name, the back-ends, the state stack, the console and
// the main loop. The game derives its application class from it, and one
// instance exists per process. Create makes the window and reads the
// assets; Run starts the game, loops over fixed and variable steps until the
// window is closed, and shuts everything down in order.
#pragma once

#include "Common/Grafik/math/BoundingBox.h"
#include "Common/Grafik/mesh/TextureSection.h"
#include "Common/events/EventListener.h"
#include "Common/services/DebugService.h"
#include "Common/services/IGlobalEventListener.h"
#include "framework/app/Console.h"
#include "framework/app/Framework.h"
#include "framework/app/SubclassManager.h"
#include "framework/assets/AnimationPosition.h"
#include "framework/assets/FrameList.h"
#include "framework/assets/Spline.h"
#include "framework/render/XRenderer.h"
#include "framework/sound/XSound.h"
#include "framework/states/GUIGameStateManager.h"
#include "gui/display/GUIComponentDisplayer.h"
#include "gui/loader/Loader.h"
#include "win32/user32/messages.h"

#include <cstdint>
#include <string>

class CXFrameApp : public Console,
                   public EventListener<Osk::Gamebase::tXFrameEvent>,
                   public IGlobalEventListener,
                   public Osk::Gamebase::Framework {
public:
    using FrameEvent = Osk::Gamebase::tXFrameEvent;
    using StateStack = GUIGameStateManager<XRenderer>;

    // The length of one fixed step: single-precision 0.05 widened.
    static constexpr double kFixedStep = static_cast<double>(0.05f);
    static constexpr int kMaxFixedSteps = 25;
    // A frame longer than this is taken as a pause and given no time.
    static constexpr float kMaxElapsed = 10.0f;
    static constexpr const char* kWindowClassName = "XFrameWndClass";

    CXFrameApp();
    ~CXFrameApp() override;
    CXFrameApp(const CXFrameApp&) = delete;
    CXFrameApp& operator=(const CXFrameApp&) = delete;

    virtual bool InitInstance() { return true; }
    virtual void ExitInstance() {}
    // Start-up, main loop, shutdown; the exit code.
    virtual int Run();
    virtual void DisplayFrame(XRenderer* renderer);
    virtual void UpdateFrame(float elapsedSeconds) = 0;
    // Once per fixed step.
    virtual void UpdateFixed() {}
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Registers "XFrameWndClass" and makes the centred main window with a
    // client area of width x height, then reads the assets. False without a
    // window.
    bool Create(DWORD style, int width, int height, const char* title, int splashBitmapId, int iconId, int menuId);
    // The splash bitmap stretched over the client area, or "loading..." on black.
    void ShowSplash();
    // The loop shuts down at the end of the current pass; `exitCode` becomes
    // the result of Run.
    void RequestShutdown(int exitCode);
    // The framework events; false, so that every listener hears each one.
    bool ProcessEvent(const FrameEvent& event) override;
    void ProcessGlobalEvent(const GlobalEvent& event) override;
    bool IsActive() const { return active_; }
    HWND WindowHandle() const { return renderFrame_.mainWindow; }
    StateStack& States() { return states_; }

    // The renderer library: the current renderer is released and unloaded
    // first. A name that loads nothing leaves no renderer; the result is
    // false only without a name. The renderer is not initialised here.
    bool LoadRenderer(const char* libraryName) override;
    // The back-ends and the renderer started in the display mode (640 x 480
    // R5G6B5 windowed when none is set). False, with the start-up error box,
    // when the renderer or the input is missing, or when the renderer fails
    // to start.
    bool LoadPlugins() override;
    void ReleasePlugins() override;
    XRenderer* Renderer() const { return renderer_; }

    // The software cursor at the mouse position, when it is on and shown.
    void DrawMouseCursor(const POINT& mouse);
    void Present();
    // Both clocks to now.
    void ResetTimer();

    static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ToggleFullscreen();
    // {width, height, bits per pixel}: the renderer's full-screen mode, or
    // the window centred with that client size.
    void SetDisplayMode(const DisplayMode& mode);
    void SetMouseCursor(const TextureSection& section, const POINT& hotspot, uint32_t colour);
    void ShowCursor(bool show);
    void UpdateCursor(HCURSOR cursor);
    // In client coordinates; an empty rectangle releases the mouse.
    void ClipCursorToRect(const RECT& rect);

    void ToggleConsole();
    void DrawConsole();
    void CacheDefaultFont();
    void PrintText(int x, int y, const char* text, uint32_t colour);
    bool IsConsoleOpen() const { return consoleOpen_; }
    const std::string& ConsoleInput() const { return consoleInput_; }

    // The assets by name through the service "AssetLoader"; a missing loader
    // or asset gives an empty result and a log line.
    TextureSection Section(const std::string& name) const;
    TextureRecord* Texture(const std::string& name) const;
    XFont* Font(const std::string& name) const;
    XSound::SoundHandle Sound(const std::string& name) const;
    XRenderer::VertexBuffer VertexBuffer(const std::string& name) const;
    ::Mesh::IMesh* Mesh(const std::string& name) const;
    BoundingBox MeshBounds(const std::string& name) const;
    Vantor::Asset::Spline Spline(const std::string& name) const;
    Vantor::Asset::FrameList Animation(const std::string& name) const;
    Vantor::Asset::AnimationPosition AnimationPos(const std::string& name) const;
    int TilesetCount(const std::string& tileset) const;
    int TileFlags(const std::string& tileset, int n) const;
    std::string TileName(const std::string& tileset, int n) const;
    TextureSection Tile(const std::string& tileset, int n) const;
    using Framework::Sound;

    // Moves a tile animation on by `milliseconds`; the image section it then
    // shows, "" for an unknown animation or one without frames.
    std::string AdvanceAnimation(Vantor::Asset::AnimationPosition& position, float milliseconds) const;
    std::string AnimationFrameName(const Vantor::Asset::AnimationPosition& position) const;
    void UpdateTileAnimations(float elapsedSeconds);
    // The GUI from the project's "GUIComponent" group with its text table,
    // and the tile animations set back to their first frames.
    void SetupGUIFromAssets();
    GUIComponentDisplayer* Displayer() const { return displayer_; }

protected:
    // One pass of the main loop; false when the loop ends.
    bool RunPass();
    // The frame of one pass: time, fixed steps, input, screenshot, variable
    // step, events and display.
    void RunFrame();
    // The display step, shared with WM_PAINT; nothing when BeginFrame fails.
    void DisplayStep();
    void Shutdown();
    // "/log:a,b" switches the channels on for the viewer, "/logtofile:a,b"
    // for the viewer and the file.
    void ApplyLogArguments();
    void ResizeRenderer();
    void PaintWindow();
    void SetFromCopyData(const COPYDATASTRUCT* data);
    void ConsoleCharacter(unsigned char character);
    void ExecuteConsoleLine(const std::string& line);
    // "SwitchRenderer <name>": the whole change, or the old renderer again.
    void SwitchRenderer(const std::string& libraryName);
    // The new renderer started in the current display mode.
    bool StartRenderer();
    void DrawConsoleGDI();
    LRESULT MainAppHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnRenderFrameSizeChanged(int type);
    void Invalidate() const;
    // The start-up error box; a seam for the tests, which cannot click it away.
    virtual void ShowErrorBox(const char* text, const char* caption);

    GUIComponentDisplayer* displayer_ = &GUIComponentDisplayer::Instance();  // not owned
    GUI::Loader guiLoader_{displayer_};
    StateStack states_;
    std::string windowClassName_ = kWindowClassName;
    int32_t eventChangeState_ = 0;
    int32_t eventPushState_ = 0;
    int32_t eventPopState_ = 0;
    int32_t eventPopAnyState_ = 0;
    int32_t eventShutDown_ = 0;
    DebugService debugService_;
    double lastFrameTime_ = 0.0;
    double lastFixedTime_ = 0.0;
    double fixedStep_ = kFixedStep;
    int exitCode_ = 0;
    int screenshotCounter_ = 0;
    std::string consoleInput_;
    bool active_ = false;
    SubclassManager subclassManager_;
    int iconId_ = 0;
    int splashBitmapId_ = 0;
    TextureSection cursorSection_;
    XFont* defaultFont_ = nullptr;
    POINT cursorHotspot_ = {0, 0};
    RECT cursorClip_ = {0, 0, 0, 0};
    bool consoleOpen_ = false;
    bool shutdownRequested_ = false;
    HMENU menu_ = nullptr;
    HINSTANCE instance_ = nullptr;
    XRenderer* renderer_ = nullptr;
    HCURSOR cursor_ = nullptr;
    bool cursorShown_ = true;
    bool softwareCursor_ = false;
    RECT presentSource_ = {0, 0, 0, 0};
    RECT presentDestination_ = {0, 0, 0, 0};
    uint32_t cursorColour_ = 0xFFFFFFFF;
    // The library the current renderer came from, for SwitchRenderer's way back.
    std::string loadedRendererName_;

private:
    static CXFrameApp*& ApplicationPointer();
    void OnGUIAssetsLoaded(uint32_t kind, const std::string& serviceName, const std::string& text,
                           Osk::IService* service);
    Vantor::Asset::IAssetLoader* AssetLoader() const;
    Osk::IEnvironment::Listener registryListener_;
};
