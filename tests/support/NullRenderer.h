// A renderer that draws nothing: every operation succeeds at once, the screen
// is 800 x 600 at format 6, and nothing is made (no textures, no buffers, no
// font). Test and benchmark renderers derive from it and override only what
// they record or answer differently.
#pragma once

#include "Common/services/ServiceImpl.h"
#include "framework/render/XRenderer.h"

// Every method here keeps no state and changes none of its arguments, so calls may come in any
// order and any number of times, including Shutdown before Initialize. The calls that report
// success answer true and IsFullscreen answers false. The makers hand back nullptr or 0, and the
// matching set, render and destroy calls accept those handles and do nothing with them. Code under
// test must therefore cope with null textures, a zero buffer and a null default font.
class NullRenderer : public Osk::Service::ServiceImpl<XRenderer> {
public:
    void DestroyTexture(TextureRecord*) override {}
    bool Initialize(int, int, int, HWND, bool, Osk::IEnvironment*) override { return true; }
    void Release() override {}
    void Shutdown() override {}
    void Resize() override {}
    void SetTransform(int, const Matrix4&) override {}
    bool BeginFrame() override { return true; }
    void EndFrame() override {}
    void Present(const RECT*, const RECT*) override {}
    bool SetMode(const DisplayMode&) override { return true; }
    bool IsFullscreen() const override { return false; }
    void SetState(uint32_t, uint32_t, uint32_t) override {}
    void SetViewport(const Viewport&) override {}
    // The viewport passed in is left as the caller filled it, so a caller that reads it back must
    // have set it first.
    void GetViewport(Viewport&) const override {}
    int Width() const override { return 800; }
    int Height() const override { return 600; }
    uint32_t Depth() const override { return 6; }
    void StartDisplay(int, int) override {}
    TextureRecord* CreateTexture(int, int, uint32_t, int, int) override { return nullptr; }
    void SetTexture(int, TextureRecord*) override {}
    void CopyToTexture(TextureRecord*, const Osk::Graphic::ContextDescriptor&, int, int) override {}
    void SetLight(int, const Light&) override {}
    void SetMaterial(const Material&) override {}
    // Zero is the only buffer handle ever given out, so every mesh gets the same one.
    VertexBuffer CreateVertexBuffer(Mesh::IMesh*, int) override { return 0; }
    void DestroyVertexBuffer(VertexBuffer) override {}
    void RenderVertexBuffer(VertexBuffer, int, int) override {}
    XFont* DefaultFont() override { return nullptr; }
    void PrintTextScaled(XFont*, int, int, const char*, float, float, uint32_t, int, int, int, float) override {}
    void PrintText(XFont*, int, int, const char*, uint32_t, float) override {}
    void RenderRect(const POINT&, const POINT&, uint32_t, int, float) override {}
    void RenderLine(const POINT&, const POINT&, uint32_t, float) override {}
    void RenderBox(int, int, int, int, uint32_t, int, int, int, float) override {}
    void RenderQuad3D(const Vector3&, const Vector3&, const Vector3&, const Vector3&, const TextureSection*, uint32_t,
                      int, int, int, int) override
    {}
    void RenderTextureSection(int, int, const TextureSection*, uint32_t, int, int, uint32_t, float) override {}
    void RenderBox3D(const Vector3&, const Vector3&, uint32_t) override {}
    void SetRenderMode(int) override {}
    void SaveScreenshot(const char*) override {}
};
