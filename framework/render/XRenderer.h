// The contract of the renderer back-end, registered as "Renderer": the screen
// and its display mode, textures, transforms, lights, vertex buffers of
// meshes, 2D and 3D primitives, text and screenshots. The back-end calls and
// implements it by slot, so the order of the operations must not change.
//
// Pixel formats are ImageFormat numbers, except in Initialize, which takes bits
// per pixel. Colours are 32-bit ARGB. Numbers the callers pass as 0 (or -1)
// without a meaning of their own are the renderer's to interpret.
#pragma once

#include "Common/Grafik/context/ContextDescriptor.h"
#include "Common/Grafik/mesh/IMesh.h"
#include "Common/Grafik/math/Matrix4.h"
#include "Common/Grafik/math/Vector3.h"
#include "Common/services/IEnvironment.h"
#include "Common/services/IService.h"
#include "framework/render/DisplayMode.h"
#include "framework/render/TextureRecord.h"
#include "Common/Grafik/mesh/TextureSection.h"
#include "framework/render/Viewport.h"
#include "framework/render/XFont.h"
#include "win32/types.h"

#include <cstdint>

// The light and material records of the renderer's lighting.
struct Light;
struct Material;

class XRenderer : public Osk::IService {
public:
    // Pointer-sized: a renderer may hand out addresses. 0 is no buffer.
    using VertexBuffer = intptr_t;

    enum TransformKind : int {
        kWorldTransform = 0,
        kProjectionTransform = 1,
        kViewTransform = 2,
    };

    virtual void DestroyTexture(TextureRecord* texture) = 0;
    // During Initialize the renderer sets its objects for the project's Image,
    // ImageSection, Font and Mesh assets into the service "AssetLoader".
    virtual bool Initialize(int width, int height, int bitsPerPixel, HWND window, bool fullscreen,
                            Osk::IEnvironment* environment) = 0;
    // Before the library is unloaded.
    virtual void Release() = 0;
    // Once, before the assets and the back-ends are released.
    virtual void Shutdown() = 0;
    // After a window resize; the default font is fetched anew.
    virtual void Resize() = 0;
    virtual void SetTransform(int kind, const Matrix4& matrix) = 0;
    // False skips the frame's drawing and presenting.
    virtual bool BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Either rectangle may be null.
    virtual void Present(const RECT* source, const RECT* destination) = 0;
    virtual bool SetMode(const DisplayMode& mode) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetState(uint32_t state, uint32_t value, uint32_t stage) = 0;
    virtual void SetViewport(const Viewport& viewport) = 0;
    virtual void GetViewport(Viewport& viewport) const = 0;
    // The screen size in pixels and its pixel format.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual uint32_t Depth() const = 0;
    // The first call of each display pass.
    virtual void StartDisplay(int first, int second) = 0;
    // Null when the texture cannot be made.
    virtual TextureRecord* CreateTexture(int width, int height, uint32_t format, int option1, int option2) = 0;
    // Null unsets the stage's texture.
    virtual void SetTexture(int stage, TextureRecord* texture) = 0;
    virtual void CopyToTexture(TextureRecord* texture, const Osk::Graphic::ContextDescriptor& source, int x, int y) = 0;
    virtual void SetLight(int index, const Light& light) = 0;
    virtual void SetMaterial(const Material& material) = 0;
    virtual VertexBuffer CreateVertexBuffer(Mesh::IMesh* mesh, int vertexFormat) = 0;
    virtual void DestroyVertexBuffer(VertexBuffer buffer) = 0;
    // Buffer 0 draws nothing.
    virtual void RenderVertexBuffer(VertexBuffer buffer, int first, int count) = 0;
    virtual XFont* DefaultFont() = 0;
    virtual void PrintTextScaled(XFont* font, int x, int y, const char* text, float scaleX, float scaleY,
                                 uint32_t colour, int option1, int option2, int option3, float z) = 0;
    virtual void PrintText(XFont* font, int x, int y, const char* text, uint32_t colour, float z) = 0;
    virtual void RenderRect(const POINT& from, const POINT& to, uint32_t colour, int option, float z) = 0;
    virtual void RenderLine(const POINT& from, const POINT& delta, uint32_t colour, float z) = 0;
    virtual void RenderBox(int x, int y, int width, int height, uint32_t colour, int option1, int option2, int option3,
                           float z) = 0;
    virtual void RenderQuad3D(const Vector3& topLeft, const Vector3& topRight, const Vector3& bottomLeft,
                              const Vector3& bottomRight, const TextureSection* section, uint32_t colour, int option1,
                              int option2, int option3, int option4) = 0;
    // A width or height of -1 draws the section at its own size.
    virtual void RenderTextureSection(int x, int y, const TextureSection* section, uint32_t colour, int width,
                                      int height, uint32_t secondColour, float z) = 0;
    // The box from `corner` to `corner` + `extent`.
    virtual void RenderBox3D(const Vector3& corner, const Vector3& extent, uint32_t colour) = 0;
    // Modes 1 to 6.
    virtual void SetRenderMode(int mode) = 0;
    virtual void SaveScreenshot(const char* fileName) = 0;
};
