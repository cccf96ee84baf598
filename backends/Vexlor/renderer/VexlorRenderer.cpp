/*
 * Runs the OpenGL side of the renderer. Initialize makes the context, programs, sampler and
 * off-screen frame, and Shutdown undoes them while a context exists. A frame goes BeginFrame,
 * StartDisplay, primitives collected in the quad batch, EndFrame, then Present, which blits the
 * frame to the window. Changes that alter how waiting quads draw (view or projection, lights,
 * material, viewport, frame size) call Flush first. Two framebuffers share one colour texture, and
 * BindTarget switches between them, doing any depth clear StartDisplay deferred; haveAppliedState_
 * is cleared whenever GL state changes outside the cached draw state.
 */
#include "VexlorRenderer.h"

#include "GlFunctions.h"
#include "MeshBuffer.h"
#include "RendererAssets.h"
#include "VexlorFont.h"
#include "VexlorTexture.h"

#include "Common/Grafik/image/ImageFormat.h"
#include "Common/services/DebugLog.h"
#include "win32/layer.h"

#include <SDL.h>

#include <algorithm>

// The matrices start as identity, so transforms are defined even before Initialize.
VexlorRenderer::VexlorRenderer()
{
    world_.SetIdentity();
    view_.SetIdentity();
    projection_.SetIdentity();
}

VexlorRenderer::~VexlorRenderer() { Shutdown(); }

bool VexlorRenderer::Initialize(int width, int height, int bitsPerPixel, HWND window, bool fullscreen,
                                Osk::IEnvironment* services)
{
    // A repeated Initialize first tears down the earlier context and everything made in it.
    Shutdown();
    if (width <= 0 || height <= 0) {
        DebugLog("Vexlor::Initialize refuses a screen of %dx%d", width, height);
        return false;
    }
    window_ = win32layer::SdlWindowOf(window);
    if (window_ == nullptr) {
        DebugLog("Vexlor::Initialize the window has no display");
        return false;
    }
    // The attributes must be set before the context is made. SDL makes the new context current,
    // which gl.Load and the program builds below rely on.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        DebugLog("Vexlor::Initialize no OpenGL 3.3 core context: %s", SDL_GetError());
        // Clearing the window keeps a failed start from holding on to it; there is nothing GL to
        // delete yet.
        window_ = nullptr;
        return false;
    }
    win32layer::DropWindowPixels(window);
    width_ = width;
    height_ = height;
    if (!gl.Load() || !CreatePrograms()) {
        Shutdown();
        return false;
    }
    // An unknown depth falls back to 32-bit X8R8G8B8.
    format_ = FormatFromDepth(bitsPerPixel);
    if (format_ == NoImageFormat) {
        format_ = X8R8G8B8;
    }
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    batch_.Create();
    // A sampler bound to unit 0 overrides the filtering and wrap parameters of any texture sampled
    // there.
    gl.GenSamplers(1, &sampler_);
    gl.BindSampler(0, sampler_);
    if (!CreateFramebuffer()) {
        Shutdown();
        return false;
    }
    environment_ = services;
    // The draw-state cache is marked stale, so the first flush sets every GL state.
    states_.Reset();
    haveAppliedState_ = false;
    world_.SetIdentity();
    view_.SetIdentity();
    projection_.SetIdentity();
    ResetViewport();
    SDL_GL_SetSwapInterval(states_.VerticalSync() ? 1 : 0);
    // Full screen is entered only once the frame exists, because SetMode may rebuild it at the
    // mode's size.
    if (fullscreen) {
        DisplayMode mode;
        mode.Set(uint32_t(width), uint32_t(height), format_, true);
        SetMode(mode);
    }
    assets_ = std::make_unique<RendererAssets>(*this);
    assets_->Attach(environment_);
    return true;
}

void VexlorRenderer::Release() { Shutdown(); }

void VexlorRenderer::Shutdown()
{
    // Without a context nothing is held, so a second Shutdown, or one after a failed Initialize,
    // does nothing.
    if (context_ == nullptr) {
        return;
    }
    // The context is made current so that the deletions below reach its objects.
    SDL_GL_MakeCurrent(window_, context_);
    if (assets_ != nullptr) {
        // Assets are detached before the textures, buffers and fonts are deleted.
        assets_->Detach();
        assets_.reset();
    }
    batch_.Destroy();
    for (MeshBuffer* buffer : meshBuffers_) {
        delete buffer;
    }
    meshBuffers_.clear();
    for (VexlorTexture* texture : textures_) {
        gl.DeleteTextures(1, &texture->name);
        delete texture;
    }
    textures_.clear();
    fonts_.clear();
    defaultFont_ = nullptr;
    stageTexture_ = nullptr;
    DestroyFramebuffer();
    if (sampler_ != 0) {
        gl.DeleteSamplers(1, &sampler_);
        sampler_ = 0;
    }
    DestroyPrograms();
    // The window returns to windowed mode before the context goes.
    if (fullscreen_) {
        SDL_SetWindowFullscreen(window_, 0);
    }
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    window_ = nullptr;
    environment_ = nullptr;
    width_ = height_ = 0;
    format_ = 0;
    fullscreen_ = false;
}

bool VexlorRenderer::CreateFramebuffer()
{
    // A texture in the byte order of the window's pixels, BGRA, the order
    // the software rasteriser's fast path for 2D quads works in.
    gl.GenTextures(1, &colourTexture_);
    // MAX_LEVEL 0 declares the texture's only level, the frame itself.
    gl.BindTexture(GL_TEXTURE_2D, colourTexture_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    haveAppliedState_ = false;  // the texture binding changed
    gl.GenRenderbuffers(1, &depthBuffer_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl.GenFramebuffers(1, &depthFramebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // Completeness is read now, while the depth framebuffer is bound; the other framebuffer is
    // checked below.
    const bool depthComplete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The scissor is off so the clear reaches the whole new frame: black, depth 1.0.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.ClearDepth(1.0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.GenFramebuffers(1, &framebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
    // framebuffer_, the one without depth, is left bound, which depthBound_ and the empty pending
    // clear now match.
    depthBound_ = false;
    depthClearPending_ = false;
    // The scissor goes back on because viewports clip through it.
    gl.Enable(GL_SCISSOR_TEST);
    if (!depthComplete || gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        DebugLog("Vexlor: no framebuffer of %dx%d", width_, height_);
        return false;
    }
    return true;
}

void VexlorRenderer::DestroyFramebuffer()
{
    if (framebuffer_ != 0 || depthFramebuffer_ != 0) {
        // The default framebuffer is bound before the deletions. The names are zeroed, so a second
        // call does nothing.
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &framebuffer_);
        gl.DeleteFramebuffers(1, &depthFramebuffer_);
        gl.DeleteTextures(1, &colourTexture_);
        gl.DeleteRenderbuffers(1, &depthBuffer_);
        framebuffer_ = depthFramebuffer_ = colourTexture_ = depthBuffer_ = 0;
        depthBound_ = false;
        depthClearPending_ = false;
    }
}

void VexlorRenderer::BindTarget(bool depth)
{
    // Rebinding only on a change spares each draw a framebuffer switch.
    if (depth == depthBound_) {
        return;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, depth ? depthFramebuffer_ : framebuffer_);
    depthBound_ = depth;
    if (depth && depthClearPending_) {
        GLint scissor[4];
        // The pending clear uses the scissor box saved when it was asked for, then puts back the
        // current one.
        gl.GetIntegerv(GL_SCISSOR_BOX, scissor);
        gl.Scissor(depthClearArea_[0], depthClearArea_[1], depthClearArea_[2], depthClearArea_[3]);
        // Depth writes must be on, or glClear leaves the depth buffer as it is.
        gl.DepthMask(GL_TRUE);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        gl.Scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        depthClearPending_ = false;
        haveAppliedState_ = false;  // the depth mask changed
    }
}

bool VexlorRenderer::CreatePrograms()
{
    for (int i = 0; i < 4; ++i) {
        // Program i is textured when bit 0 is set and alpha-tested when bit 1 is set: 0 plain
        // colour, 1 textured, 2 tested, 3 both.
        if (!programs_[i].Create((i & 1) != 0, (i & 2) != 0)) {
            return false;
        }
    }
    return true;
}

void VexlorRenderer::DestroyPrograms()
{
    for (ShaderProgram& program : programs_) {
        program.Destroy();
    }
}

const ShaderProgram& VexlorRenderer::ProgramFor(const DrawState& state) const
{
    // These are the same bits as in CreatePrograms: a state with a texture and an alpha function
    // other than always picks program 3.
    const bool tested = state.alphaFunction != RenderStates::kAlphaAlways;
    return programs_[(state.texture != 0 ? 1 : 0) | (tested ? 2 : 0)];
}

void VexlorRenderer::ResetViewport()
{
    // Covers the renderer's full width and height.
    Viewport full;
    full.width = width_;
    full.height = height_;
    SetViewport(full);
}

void VexlorRenderer::Resize()
{
    // In full screen the frame keeps the mode's size and Present scales it, so changes to the
    // window's size are ignored.
    if (context_ == nullptr || fullscreen_) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // A zero size, as while minimised, or an unchanged size leaves the frame alone.
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) {
        return;
    }
    // Waiting quads are drawn into the old frame before it is destroyed.
    Flush();
    DestroyFramebuffer();
    width_ = width;
    height_ = height;
    CreateFramebuffer();
    ResetViewport();
}

bool VexlorRenderer::SetMode(const DisplayMode& mode)
{
    if (context_ == nullptr || mode.width == 0 || mode.height == 0) {
        return false;
    }
    // Desktop full screen keeps the display's own resolution; the frame is scaled to it, and the
    // display does not switch mode.
    if (SDL_SetWindowFullscreen(window_, mode.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        DebugLog("Vexlor::SetMode %s fails: %s", mode.fullscreen ? "full screen" : "windowed", SDL_GetError());
        return false;
    }
    fullscreen_ = mode.fullscreen;
    // A mode without a format keeps the current one.
    if (mode.format != NoImageFormat) {
        format_ = mode.format;
    }
    // The frame keeps the mode's size; Present scales it to the window.
    if (int(mode.width) != width_ || int(mode.height) != height_) {
        Flush();
        DestroyFramebuffer();
        width_ = int(mode.width);
        height_ = int(mode.height);
        if (!CreateFramebuffer()) {
            return false;
        }
        ResetViewport();
    }
    return true;
}

void VexlorRenderer::SetTransform(int kind, const Matrix4& matrix)
{
    Matrix4* target = kind == kWorldTransform        ? &world_
                      : kind == kProjectionTransform ? &projection_
                      : kind == kViewTransform       ? &view_
                                                     : nullptr;
    if (target == nullptr) {
        return;
    }
    // Batched quads are in world space already; only the camera moves them.
    if (kind != kWorldTransform && batchState_.world) {
        Flush();
    }
    *target = matrix;
}

bool VexlorRenderer::BeginFrame()
{
    // A minimised window draws nothing, and the caller gets false.
    if (context_ == nullptr || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) {
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The binding is made to match depthBound_ again at the start of each frame.
    gl.BindFramebuffer(GL_FRAMEBUFFER, depthBound_ ? depthFramebuffer_ : framebuffer_);
    drawCalls_ = 0;
    return true;
}

void VexlorRenderer::EndFrame() { Flush(); }

void VexlorRenderer::StartDisplay(int first, int second)
{
    if (context_ == nullptr) {
        return;
    }
    // Waiting quads are drawn before the clear would overwrite them.
    Flush();
    GLbitfield mask = 0;
    if (first != 0) {
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (second != 0) {
        // With depth bound, the clear happens now. DepthMask is forced on for it, so the cached
        // state is marked stale, and any older pending clear is dropped.
        if (depthBound_) {
            mask |= GL_DEPTH_BUFFER_BIT;
            gl.DepthMask(GL_TRUE);
            haveAppliedState_ = false;
            depthClearPending_ = false;
        } else {
            // Frames of 2D only never touch the depth buffer.
            gl.GetIntegerv(GL_SCISSOR_BOX, depthClearArea_);
            // A later BindTarget(true) clears within this scissor box, so a frame of 2D only,
            // which never binds depth, never pays for the clear.
            depthClearPending_ = true;
        }
    }
    if (mask != 0) {
        gl.Clear(mask);
    }
}

void VexlorRenderer::Present(const RECT* source, const RECT* destination)
{
    if (context_ == nullptr) {
        return;
    }
    Flush();
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(window_, &windowWidth, &windowHeight);
    // Without rectangles, the whole frame goes to the whole drawable. A source rectangle with top
    // 100 and bottom 200 in a 480-high frame reads GL rows 280 to 380.
    const RECT whole = {0, 0, width_, height_};
    const RECT window = {0, 0, windowWidth, windowHeight};
    const RECT& from = source != nullptr ? *source : whole;
    const RECT& to = destination != nullptr ? *destination : window;
    // Equal sizes copy pixel for pixel with nearest; any scaling, such as a 640x480 frame on a
    // 1280x960 window, blends with linear.
    const bool sameSize = from.right - from.left == to.right - to.left && from.bottom - from.top == to.bottom - to.top;
    // Blits are clipped by the scissor test, so it is off during the copy.
    gl.Disable(GL_SCISSOR_TEST);
    // The frame is read through framebuffer_, which sees the same colour texture as the depth
    // framebuffer.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Rectangles count from the top, GL from the bottom.
    gl.BlitFramebuffer(from.left, height_ - from.bottom, from.right, height_ - from.top, to.left,
                       windowHeight - to.bottom, to.right, windowHeight - to.top, GL_COLOR_BUFFER_BIT,
                       sameSize ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    win32layer::FramePresented();
    // Afterwards the draw target and the scissor are restored for further drawing.
    gl.BindFramebuffer(GL_FRAMEBUFFER, depthBound_ ? depthFramebuffer_ : framebuffer_);
    gl.Enable(GL_SCISSOR_TEST);
}

void VexlorRenderer::SetState(uint32_t state, uint32_t value, uint32_t stage)
{
    if (state == RenderStates::kAmbient || state == RenderStates::kLightOff) {
        Flush();  // the lighting terms are not part of the draw state
    }
    states_.SetState(state, value, stage);
    // Vertical sync takes effect at once through the swap interval; without a context it stays in
    // states_, and Initialize applies it.
    if (state == RenderStates::kVerticalSync && context_ != nullptr) {
        SDL_GL_SetSwapInterval(states_.VerticalSync() ? 1 : 0);
    }
}

void VexlorRenderer::SetRenderMode(int mode) { states_.SetRenderMode(mode); }

void VexlorRenderer::SetLight(int index, const Light& light)
{
    // Lights and the material are read when a batch is drawn, so waiting quads are drawn first
    // with the old ones.
    Flush();
    states_.SetLight(index, light);
}

void VexlorRenderer::SetMaterial(const Material& material)
{
    Flush();
    states_.SetMaterial(material);
}

void VexlorRenderer::SetViewport(const Viewport& viewport)
{
    // Waiting quads belong to the old viewport and are drawn first. viewport_ is kept even without
    // a context, so GetViewport returns it.
    Flush();
    viewport_ = viewport;
    if (context_ == nullptr) {
        return;
    }
    // Negative sizes become 0. GL counts y from the bottom: in a 600-high frame, a viewport at y =
    // 100 that is 200 high starts at GL y 300.
    const int width = std::max(viewport.width, 0);
    const int height = std::max(viewport.height, 0);
    gl.Viewport(viewport.x, height_ - viewport.y - height, width, height);
    // The scissor equals the viewport, which clips 2D primitives to it.
    gl.Scissor(viewport.x, height_ - viewport.y - height, width, height);
    gl.DepthRange(viewport.minZ, viewport.maxZ);
}

void VexlorRenderer::SetTexture(int stage, TextureRecord* texture)
{
    // Only stage 0 is kept; textures for other stages are ignored.
    if (stage == 0) {
        stageTexture_ = texture;
    }
}
