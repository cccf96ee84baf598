// The renderer back-end "Vexlor.dll": XRenderer on OpenGL 3.3 core in the
// layer's SDL window. Frames are drawn into an off-screen framebuffer of the
// renderer's size and shown by Present; 2D and 3D primitives are quads that
// collect in one batch until the draw state changes; meshes live in GPU
// buffers; text comes from FreeType glyph atlases.
//
// State numbers (SetState (state, value, stage)); a render mode sets the
// states marked (mode), which SetState then changes one by one:
//   0  texture addressing: 1 clamp to the edge (start), 0 repeat
//   1  depth: 0 depth test and depth writes for 3D primitives (start), 1 off;
//      2D primitives never use depth
//   2  lighting of 3D primitives: 0 lit by the lights and the material, with
//      the vertex colour as the diffuse material; 1 unlit (start)
//   3  (mode) blending: 0 on with the factors of states 5 and 6, 1 off
//   5  (mode) source blend factor, 6 (mode) destination blend factor:
//      0 zero, 1 one, 2 source colour, 3 1 - source colour, 4 source alpha,
//      5 1 - source alpha, 6 destination alpha, 7 1 - destination alpha,
//      8 destination colour, 9 1 - destination colour
//   13 (mode) alpha test: a pixel is drawn when its alpha (0..255) compares
//      with state 14 as 0 never, 1 less, 2 equal, 3 less or equal, 4 greater,
//      5 not equal, 6 greater or equal, 7 always
//   14 alpha test reference 0..255 (start 8): the menu pulses its titles
//      through it under mode 6
//   16 ambient light colour, ARGB (start 0)
//   22 magnification and 23 minification filter: 25 nearest, 26 linear
//      (start); 24 mip filter: accepted, textures have one level only.
//      Batches whose texels fall one to one on their pixels are sampled
//      nearest under either, which gives the same colours at less cost
//   25 light switch: stage = light 0 to 7, value 0 on, 1 off (start off)
//   40 vertical sync: 1 on (start), 0 off (tests and benchmarks)
// Other numbers are ignored.
//
// Render modes (SetRenderMode): which texture, blending and alpha test the
// following primitives get:
//   1 opaque: texture x colour, no blending (backgrounds, the level mesh)
//   2 opaque colour: the texture is not used (solid boxes)
//   3 blended: texture x colour over what is there (sprites, shadows, console)
//   4 blended colour: the texture is not used (translucent boxes)
//   5 added: texture x colour added to what is there
//   6 GUI: as 3, and pixels below the alpha reference of state 14 are left out
// Text always blends its glyphs, also under modes 1 and 2. 2D primitives
// (boxes, lines, texture sections, text) are in screen pixels from the top
// left, clipped to the viewport; 3D ones (RenderQuad3D, RenderBox3D, vertex
// buffers) go through the world, view and projection transforms.
//
// Lighting: directional lights (type 3) light by their direction, other types
// add only their ambient colour; specular colours are not drawn. A lit colour
// is emissive + material ambient x (state 16 + the lights' ambient) + the
// vertex colour x the sum of the lights' diffuse x cos(angle to the light).
//
// Vertex format of CreateVertexBuffer: bits 0x002 position, 0x010 normal,
// 0x040 corner colour, 0x100 texture coordinates; the level passes 0x152.
#pragma once

#include "DrawState.h"
#include "QuadBatch.h"
#include "RenderStates.h"
#include "ShaderProgram.h"

#include "framework/render/XRenderer.h"

#include "Common/Grafik/math/Vector2.h"
#include "Common/services/ServiceImpl.h"

#include <memory>
#include <unordered_set>
#include <vector>

struct SDL_Window;
class VexlorFont;
struct VexlorTexture;
class MeshBuffer;
class RendererAssets;

class VexlorRenderer : public Osk::Service::ServiceImpl<XRenderer> {
public:
    VexlorRenderer();
    ~VexlorRenderer() override;

    void DestroyTexture(TextureRecord* texture) override;
    bool Initialize(int width, int height, int bitsPerPixel, HWND window, bool fullscreen,
                    Osk::IEnvironment* environment) override;
    void Release() override;
    void Shutdown() override;
    void Resize() override;
    void SetTransform(int kind, const Matrix4& matrix) override;
    bool BeginFrame() override;
    void EndFrame() override;
    void Present(const RECT* source, const RECT* destination) override;
    bool SetMode(const DisplayMode& mode) override;
    bool IsFullscreen() const override { return fullscreen_; }
    void SetState(uint32_t state, uint32_t value, uint32_t stage) override;
    void SetViewport(const Viewport& viewport) override;
    void GetViewport(Viewport& viewport) const override { viewport = viewport_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    uint32_t Depth() const override { return format_; }
    // Clears the colour (first non-zero) and the depth (second non-zero).
    void StartDisplay(int first, int second) override;
    TextureRecord* CreateTexture(int width, int height, uint32_t format, int option1, int option2) override;
    void SetTexture(int stage, TextureRecord* texture) override;
    void CopyToTexture(TextureRecord* texture, const Osk::Graphic::ContextDescriptor& source, int x, int y) override;
    void SetLight(int index, const Light& light) override;
    void SetMaterial(const Material& material) override;
    VertexBuffer CreateVertexBuffer(Mesh::IMesh* mesh, int vertexFormat) override;
    void DestroyVertexBuffer(VertexBuffer buffer) override;
    void RenderVertexBuffer(VertexBuffer buffer, int first, int count) override;
    XFont* DefaultFont() override;
    void PrintTextScaled(XFont* font, int x, int y, const char* text, float scaleX, float scaleY, uint32_t colour,
                         int option1, int option2, int option3, float z) override;
    void PrintText(XFont* font, int x, int y, const char* text, uint32_t colour, float z) override;
    // Outline of the rectangle between the corners; option non-zero fills it.
    void RenderRect(const POINT& from, const POINT& to, uint32_t colour, int option, float z) override;
    void RenderLine(const POINT& from, const POINT& delta, uint32_t colour, float z) override;
    void RenderBox(int x, int y, int width, int height, uint32_t colour, int option1, int option2, int option3,
                   float z) override;
    void RenderQuad3D(const Vector3& topLeft, const Vector3& topRight, const Vector3& bottomLeft,
                      const Vector3& bottomRight, const TextureSection* section, uint32_t colour, int option1,
                      int option2, int option3, int option4) override;
    // The second colour is not used: sections are tinted with the first.
    void RenderTextureSection(int x, int y, const TextureSection* section, uint32_t colour, int width, int height,
                              uint32_t secondColour, float z) override;
    void RenderBox3D(const Vector3& corner, const Vector3& extent, uint32_t colour) override;
    void SetRenderMode(int mode) override;
    void SaveScreenshot(const char* fileName) override;

    // Writes pixels of any format into a texture this renderer made.
    void WriteTexture(TextureRecord* texture, const Osk::Graphic::ImageData& source, int x, int y);
    // A font of a TrueType file at a pixel size, owned by the renderer until
    // Shutdown; null with a log line when it cannot be made.
    VexlorFont* CreateFont(const char* fileName, int pixelSize);
    void DestroyFont(VexlorFont* font);
    // Draw calls since the last BeginFrame.
    int DrawCalls() const { return drawCalls_; }
    bool Initialized() const { return context_ != nullptr; }

private:
    // Draws the waiting quads and empties the batch.
    void Flush();
    // Makes `state` the batch's state, drawing what was collected under another.
    void Prepare(const DrawState& state);
    // `world` is the world transform of world-space vertices; batched quads
    // are already in world space and pass the identity.
    void ApplyDrawState(const DrawState& state, const Matrix4& world);
    // `exact` tells that the quad's texels fall one to one on its pixels.
    void AddQuad(const DrawState& state, const BatchVertex corners[4], bool exact = false);
    // A 2D quad of plain colour or of the texture's (u, v) corners.
    void ScreenQuad(float x, float y, float width, float height, uint32_t colour, const DrawState& state,
                    const Vector2* uvs, bool exact = false);
    // Whether corners of (u, v) put one texel of the texture on each pixel of
    // a width x height quad at whole pixels, texel centres on pixel centres:
    // then linear filtering gives the very colours of nearest sampling.
    static bool TexelExact(const TextureRecord& texture, const Vector2 uvs[4], int width, int height);
    // Corners through the world transform on the way into the batch, so that
    // objects with transforms of their own still share draw calls.
    void WorldQuad(const Vector3 corners[4], uint32_t colour, const DrawState& state, const Vector2* uvs);
    // The GL name of a texture this renderer made, else 0.
    uint32_t TextureName(const TextureRecord* texture) const;
    VexlorFont* OwnFont(XFont* font) const;
    // Off-screen colour and depth of the renderer's size.
    bool CreateFramebuffer();
    void DestroyFramebuffer();
    // Binds the framebuffer with or without depth for the next draw.
    void BindTarget(bool depth);
    void ResetViewport();
    bool CreatePrograms();
    void DestroyPrograms();
    // The program that draws a state's pixels with the least work.
    const ShaderProgram& ProgramFor(const DrawState& state) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Osk::IEnvironment* environment_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint32_t format_ = 0;
    bool fullscreen_ = false;
    int maxTextureSize_ = 0;

    // Two framebuffers on one colour texture: the frame's own without depth,
    // where 2D and undepthed 3D draw (the rasteriser fills such a target far
    // faster), and one with the depth buffer for depth-tested 3D.
    uint32_t framebuffer_ = 0;
    uint32_t depthFramebuffer_ = 0;
    uint32_t colourTexture_ = 0;
    uint32_t depthBuffer_ = 0;
    bool depthBound_ = false;
    // A depth clear asked for by StartDisplay, done when depth is first used,
    // within the scissor rectangle it was asked under.
    bool depthClearPending_ = false;
    int depthClearArea_[4] = {};
    uint32_t sampler_ = 0;
    // By draw state: bit 0 textured, bit 1 alpha-tested.
    ShaderProgram programs_[4];
    QuadBatch batch_;
    DrawState batchState_;
    // Every quad of the batch is texel-exact: it is sampled nearest, which the
    // rasteriser does at a fraction of the cost of linear filtering.
    bool batchExact_ = true;
    bool haveAppliedState_ = false;
    DrawState appliedState_;
    RenderStates states_;
    Viewport viewport_;
    Matrix4 world_;
    Matrix4 view_;
    Matrix4 projection_;
    TextureRecord* stageTexture_ = nullptr;
    int drawCalls_ = 0;

    // What the renderer handed out; pointers coming back are checked against
    // these before they are used, so a stale or foreign one does nothing.
    std::unordered_set<VexlorTexture*> textures_;
    std::unordered_set<MeshBuffer*> meshBuffers_;
    std::vector<std::unique_ptr<VexlorFont>> fonts_;
    VexlorFont* defaultFont_ = nullptr;
    std::unique_ptr<RendererAssets> assets_;
};
