/*
 * Loads, starts, switches and releases the renderer back-end. LoadRenderer first tears down the
 * current renderer (service, object, library and name), then loads the named one, registers it as
 * "Renderer" and announces the change. StartRenderer sizes the window, initialises the renderer
 * and takes back its actual size. SwitchRenderer falls back to the previously loaded library when
 * the new one fails to load or start.
 */
#include "framework/app/CXFrameApp.h"

#include "Common/Grafik/image/ImageFormat.h"
#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "win32/user32.h"

bool CXFrameApp::LoadRenderer(const char* libraryName)
{
    Osk::IEnvironment& registry = Osk::Service::Environment::Instance();
    registry.RemoveService("Renderer");
    if (renderer_ != nullptr) {
        renderer_->Release();
    }
    renderer_ = nullptr;
    FreeLoadedLibrary(rendererLibrary_);
    loadedRendererName_.clear();
    // A null name leaves no renderer, still notifies listeners and returns false. Otherwise the
    // result is true even when loading failed, so callers must check renderer_.
    if (libraryName == nullptr) {
        SendEvent(FrameEvent(FrameEvent::kRendererChanged, 0, 0));
        return false;
    }
    renderer_ = static_cast<XRenderer*>(LoadInterface(libraryName, rendererLibrary_));
    if (renderer_ != nullptr) {
        registry.SetService("Renderer", renderer_);
        loadedRendererName_ = libraryName;
    }
    SendEvent(FrameEvent(FrameEvent::kRendererChanged, 0, 0));
    if (renderer_ != nullptr) {
        Osk::tRenderFrameEvent::Size size;
        size.width = renderer_->Width();
        size.height = renderer_->Height();
        renderFrame_.SendEvent(Osk::tRenderFrameEvent(Osk::tRenderFrameEvent::kNewRenderSize, 0, size));
    }
    return true;
}

bool CXFrameApp::LoadPlugins()
{
    DisplayMode& mode = renderFrame_.displayMode;
    // A display mode that was never set (width 0) becomes 640x480 with the format for depth 16.
    if (mode.width == 0) {
        mode.Set(640, 480, static_cast<uint32_t>(FormatFromDepth(16)), false);
    }
    Framework::LoadPlugins();
    if (rendererLibraryName_.empty()) {
        rendererLibraryName_ = kDefaultRendererLibrary;
    }
    LoadRenderer(rendererLibraryName_.c_str());
    // If any back-end is missing, the error box is shown and startup stops before the renderer is
    // initialised.
    if (renderer_ == nullptr || input_ == nullptr || sound_ == nullptr) {
        ShowErrorBox("An error occurred. Please rerun the setup.", "Initialisation Error!");
        return false;
    }
    return StartRenderer();
}

bool CXFrameApp::StartRenderer()
{
    DisplayMode& mode = renderFrame_.displayMode;
    // The window is sized to the mode before Initialize. Afterwards the mode takes the renderer's
    // own width and height, which may differ.
    const int bits = FormatStorageBits(mode.format);
    DisplayMode sized;
    sized.Set(mode.width, mode.height, static_cast<uint32_t>(bits), mode.fullscreen);
    SetDisplayMode(sized);
    if (!renderer_->Initialize(static_cast<int>(mode.width), static_cast<int>(mode.height), bits, WindowHandle(),
                               mode.fullscreen, &Osk::Service::Environment::Instance())) {
        DebugLog("RenderClass Initialize failed");
        return false;
    }
    mode.width = static_cast<uint32_t>(renderer_->Width());
    mode.height = static_cast<uint32_t>(renderer_->Height());
    displayer_->SetSizes(POINT{renderer_->Width(), renderer_->Height()}, displayer_->GuiSize());
    return true;
}

void CXFrameApp::ShowErrorBox(const char* text, const char* caption)
{
    MessageBoxA(WindowHandle(), text, caption, MB_OK);
}

void CXFrameApp::ReleasePlugins()
{
    if (renderer_ != nullptr) {
        ReleaseBackEnd(renderer_, "Renderer", rendererLibrary_);
        loadedRendererName_.clear();
    }
    Framework::ReleasePlugins();
}

// The old renderer gives its asset objects back in Shutdown; the new one
// fills the asset loader in Initialize. Framework event 1 after that tells
// the listeners (the split textures among them) that the renderer's objects
// are new.
void CXFrameApp::SwitchRenderer(const std::string& libraryName)
{
    const std::string oldName = loadedRendererName_;
    if (renderer_ != nullptr) {
        renderer_->Shutdown();
    }
    // The cached font came from the old renderer and must not be used with the new one.
    defaultFont_ = nullptr;
    LoadRenderer(libraryName.c_str());
    if (renderer_ != nullptr && StartRenderer()) {
        SendEvent(FrameEvent(FrameEvent::kRendererChanged, 0, 0));
        Print("Renderer %s loaded", libraryName.c_str());
        return;
    }
    Print("Renderer %s could not be started, %s is loaded again", libraryName.c_str(), oldName.c_str());
    // With no earlier renderer to return to, the failed one is unloaded and no renderer remains.
    if (oldName.empty()) {
        LoadRenderer(nullptr);
        return;
    }
    LoadRenderer(oldName.c_str());
    if (renderer_ != nullptr && StartRenderer()) {
        SendEvent(FrameEvent(FrameEvent::kRendererChanged, 0, 0));
    }
}
