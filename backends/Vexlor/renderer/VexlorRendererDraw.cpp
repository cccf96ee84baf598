// The drawing side of the renderer: the batch and its draw states, and the
// 2D, 3D and text primitives.
#include "VexlorRenderer.h"

#include "GlFunctions.h"
#include "MeshBuffer.h"
#include "VexlorFont.h"
#include "VexlorTexture.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed directly by a DrawState's sourceFactor and destinationFactor, so factor 0 is GL_ZERO, 4
// is GL_SRC_ALPHA and 5 is GL_ONE_MINUS_SRC_ALPHA; a factor must stay within the table's ten
// entries, 0 to 9.
const GLenum kBlendFactors[] = {
    GL_ZERO,      GL_ONE,
    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
};

// Only kNearest gives GL_NEAREST; any other filter number gives linear filtering.
GLint Filter(uint8_t number) { return number == RenderStates::kNearest ? GL_NEAREST : GL_LINEAR; }

// UVs in the batch's corner order (top left, top right, bottom left, bottom right), spanning the
// whole texture.
const Vector2 kWholeTexture[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};

// Takes the first three corners only, the fourth plays no part: the across edge (corner 1 minus
// corner 0) crossed with the down edge (corner 2 minus corner 0), normalised.
Vector3 FaceNormal(const Vector3 corners[4])
{
    const Vector3 across = corners[1] - corners[0];
    const Vector3 down = corners[2] - corners[0];
    return across.Cross(down).Normalized();
}

}  // namespace

// Gives a GL name only for records this renderer created and still holds in textures_; null or
// foreign records give 0, which draws untextured. The cast pointer is dereferenced only after the
// membership test passes.
uint32_t VexlorRenderer::TextureName(const TextureRecord* texture) const
{
    auto* own = static_cast<VexlorTexture*>(const_cast<TextureRecord*>(texture));
    return texture != nullptr && textures_.count(own) != 0 ? own->name : 0;
}

// Linear search of the owned fonts; a font made elsewhere gives null, and the text calls then draw
// nothing.
VexlorFont* VexlorRenderer::OwnFont(XFont* font) const
{
    for (const std::unique_ptr<VexlorFont>& own : fonts_) {
        if (own.get() == font) {
            return own.get();
        }
    }
    return nullptr;
}

void VexlorRenderer::Flush()
{
    // An empty batch makes no GL calls and adds nothing to drawCalls_.
    if (batch_.Empty()) {
        return;
    }
    // The world matrix is the identity because WorldQuad transforms positions before they are
    // batched, and screen quads get their pixel mapping in ApplyDrawState.
    Matrix4 identity;
    identity.SetIdentity();
    DrawState state = batchState_;
    // When every quad in the batch maps texels one to one onto pixels, filtering is forced to
    // nearest so the texels land unblurred; untextured batches keep their filters.
    if (batchExact_ && state.texture != 0) {
        state.magnification = state.minification = RenderStates::kNearest;
    }
    ApplyDrawState(state, identity);
    batch_.Draw();
    ++drawCalls_;
}

void VexlorRenderer::Prepare(const DrawState& state)
{
    // Pending quads are drawn before the state changes or when the batch has no room, so one batch
    // always holds a single state and drawing order is kept.
    if (!(state == batchState_) || batch_.Full()) {
        Flush();
        batchState_ = state;
    }
}

void VexlorRenderer::AddQuad(const DrawState& state, const BatchVertex corners[4], bool exact)
{
    Prepare(state);
    // A fresh batch takes this quad's flag; otherwise the batch stays exact only while every quad
    // added to it is exact.
    batchExact_ = (batch_.Empty() || batchExact_) && exact;
    batch_.Add(corners);
}

// True when the quad maps texels one to one onto pixels: the top left UV sits on a whole texel,
// and the two edges step exactly width and height texels along the two texture axes. Example: a
// 256 x 256 texture with uvs[0] (0.25, 0.5) and uvs[1] (0.375, 0.5) gives left 64, top 128,
// acrossU 32 and acrossV 0, so a 32 pixel wide quad passes across.
bool VexlorRenderer::TexelExact(const TextureRecord& texture, const Vector2 uvs[4], int width, int height)
{
    const float texelsWide = float(texture.width);
    const float texelsHigh = float(texture.height);
    // In texels: the top left corner, and the steps across and down the quad.
    const float left = uvs[0].x * texelsWide;
    const float top = uvs[0].y * texelsHigh;
    const float acrossU = (uvs[1].x - uvs[0].x) * texelsWide;
    const float acrossV = (uvs[1].y - uvs[0].y) * texelsHigh;
    const float downU = (uvs[2].x - uvs[0].x) * texelsWide;
    const float downV = (uvs[2].y - uvs[0].y) * texelsHigh;
    // The tolerance is in texels, not in UV units.
    constexpr float kTolerance = 1e-3f;
    const auto whole = [](float value) { return std::fabs(value - std::round(value)) < kTolerance; };
    // One texel a pixel along one texture axis, none along the other.
    const auto step = [](float along, float other, int pixels) {
        // Taking fabs of the step lets mirrored sections, whose UVs run backwards, still count as
        // exact.
        return std::fabs(std::fabs(along) - float(pixels)) < kTolerance && std::fabs(other) < kTolerance;
    };
    if (!whole(left) || !whole(top)) {
        return false;
    }
    const bool upright = step(acrossU, acrossV, width) && step(downV, downU, height);
    // The across edge runs along V and the down edge along U: a section turned a quarter turn.
    const bool turned = step(acrossV, acrossU, width) && step(downU, downV, height);
    return upright || turned;
}

// Matrices, lighting and the alpha test are set on every call, since the world matrix and view can
// change between calls with the same state; only the texture, sampler, blend and depth settings
// are skipped when the state equals the last one applied.
void VexlorRenderer::ApplyDrawState(const DrawState& state, const Matrix4& world)
{
    BindTarget(state.depth);
    const ShaderProgram& program = ProgramFor(state);
    program.Use();
    if (state.world) {
        const Matrix4 viewProjection = Matrix4::Multiply(view_, projection_);
        program.SetMatrices(world.m, viewProjection.m);
    } else {
        // Screen pixels from the top left, mapped onto the viewport.
        const float width = float(std::max(viewport_.width, 1));
        const float height = float(std::max(viewport_.height, 1));
        Matrix4 identity;
        identity.SetIdentity();
        Matrix4 screen;
        screen.SetIdentity();
        // Pixel x maps to x times 2 / width plus m[12], so the viewport's left edge lands on -1;
        // with viewport x 100 and width 800, pixel 100 gives 0.25 - 1 - 0.25 = -1. The negative y
        // scale makes y grow downward, the viewport's top edge landing on +1.
        screen.m[0] = 2.0f / width;
        screen.m[5] = -2.0f / height;
        screen.m[12] = -1.0f - 2.0f * float(viewport_.x) / width;
        screen.m[13] = 1.0f + 2.0f * float(viewport_.y) / height;
        program.SetMatrices(identity.m, screen.m);
    }
    program.SetLighting(state.lighting, states_.Lighting());
    program.SetAlphaTest(state.alphaFunction, state.alphaReference);
    // The resource code clears haveAppliedState_ whenever it binds or deletes a texture, so the
    // next draw binds again instead of trusting the cache.
    if (haveAppliedState_ && appliedState_ == state) {
        return;
    }
    gl.BindTexture(GL_TEXTURE_2D, state.texture);
    gl.SamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, Filter(state.magnification));
    gl.SamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, Filter(state.minification));
    const GLint wrap = state.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.SamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, wrap);
    gl.SamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, wrap);
    if (state.blend) {
        gl.Enable(GL_BLEND);
        // Both factors index kBlendFactors.
        gl.BlendFunc(kBlendFactors[state.sourceFactor], kBlendFactors[state.destinationFactor]);
    } else {
        gl.Disable(GL_BLEND);
    }
    if (state.depth) {
        gl.Enable(GL_DEPTH_TEST);
        // LEQUAL lets a quad at the same depth as an earlier one still pass.
        gl.DepthFunc(GL_LEQUAL);
        gl.DepthMask(GL_TRUE);
    } else {
        gl.Disable(GL_DEPTH_TEST);
        // Screen drawing neither tests nor writes depth, so 2D overlays leave the depth buffer as
        // the 3D drawing left it.
        gl.DepthMask(GL_FALSE);
    }
    appliedState_ = state;
    haveAppliedState_ = true;
}

// Corners go top left, top right, bottom left, bottom right, the same order as uvs, which must
// hold four entries. Nothing is drawn without a context or for a zero or negative size.
void VexlorRenderer::ScreenQuad(float x, float y, float width, float height, uint32_t colour, const DrawState& state,
                                const Vector2* uvs, bool exact)
{
    if (context_ == nullptr || width <= 0.0f || height <= 0.0f) {
        return;
    }
    const float xs[4] = {x, x + width, x, x + width};
    const float ys[4] = {y, y, y + height, y + height};
    BatchVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].x = xs[i];
        corners[i].y = ys[i];
        corners[i].SetColour(colour);
        corners[i].u = uvs[i].x;
        corners[i].v = uvs[i].y;
    }
    AddQuad(state, corners, exact);
}

// Positions are transformed by world_ here, so quads under different world matrices can share one
// batch drawn with an identity world. The one normal from FaceNormal goes on all four corners,
// giving flat shading.
void VexlorRenderer::WorldQuad(const Vector3 positions[4], uint32_t colour, const DrawState& state, const Vector2* uvs)
{
    if (context_ == nullptr) {
        return;
    }
    Vector3 world[4];
    for (int i = 0; i < 4; ++i) {
        world_.TransformCoord(positions[i], world[i]);
    }
    const Vector3 normal = FaceNormal(world);
    BatchVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].x = world[i].x;
        corners[i].y = world[i].y;
        corners[i].z = world[i].z;
        corners[i].SetColour(colour);
        corners[i].u = uvs[i].x;
        corners[i].v = uvs[i].y;
        corners[i].nx = normal.x;
        corners[i].ny = normal.y;
        corners[i].nz = normal.z;
    }
    AddQuad(state, corners);
}

void VexlorRenderer::RenderBox(int x, int y, int width, int height, uint32_t colour, int, int, int, float)
{
    // The stage texture is stretched across the box, or the box is untextured when the stage
    // texture is null or not owned; the trailing arguments are ignored.
    const DrawState state = states_.For(RenderStates::kScreen, TextureName(stageTexture_));
    ScreenQuad(float(x), float(y), float(width), float(height), colour, state, kWholeTexture);
}

void VexlorRenderer::RenderRect(const POINT& from, const POINT& to, uint32_t colour, int option, float z)
{
    const int left = std::min(from.x, to.x);
    const int top = std::min(from.y, to.y);
    const int width = std::abs(to.x - from.x);
    const int height = std::abs(to.y - from.y);
    // A nonzero option or a side of 2 pixels or less gives a solid box, since an outline that thin
    // has no inside to leave open.
    if (option != 0 || width <= 2 || height <= 2) {
        RenderBox(left, top, width, height, colour, 0, 0, 0, z);
        return;
    }
    // Top and bottom rows take the full width and the sides are shortened by two, so no corner
    // pixel is drawn twice, which blending would make darker. From (10, 10) to (20, 15): rows 10
    // and 14 over x 10 to 19, and columns 10 and 19 over y 11 to 13.
    RenderBox(left, top, width, 1, colour, 0, 0, 0, z);
    RenderBox(left, top + height - 1, width, 1, colour, 0, 0, 0, z);
    RenderBox(left, top + 1, 1, height - 2, colour, 0, 0, 0, z);
    RenderBox(left + width - 1, top + 1, 1, height - 2, colour, 0, 0, 0, z);
}

void VexlorRenderer::RenderLine(const POINT& from, const POINT& delta, uint32_t colour, float)
{
    if (context_ == nullptr) {
        return;
    }
    const DrawState state = states_.For(RenderStates::kScreen, 0);
    const float length = std::sqrt(float(delta.x) * float(delta.x) + float(delta.y) * float(delta.y));
    // A zero delta still marks the start pixel.
    if (length == 0.0f) {
        ScreenQuad(float(from.x), float(from.y), 1.0f, 1.0f, colour, state, kWholeTexture);
        return;
    }
    // A quad one pixel wide along the line through the pixel centres; the
    // end point itself is left out, as GDI's lines leave it.
    const float nx = -float(delta.y) / length * 0.5f;
    const float ny = float(delta.x) / length * 0.5f;
    const float x0 = float(from.x) + 0.5f;
    const float y0 = float(from.y) + 0.5f;
    const float x1 = x0 + float(delta.x);
    const float y1 = y0 + float(delta.y);
    const float xs[4] = {x0 + nx, x1 + nx, x0 - nx, x1 - nx};
    const float ys[4] = {y0 + ny, y1 + ny, y0 - ny, y1 - ny};
    BatchVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].x = xs[i];
        corners[i].y = ys[i];
        corners[i].SetColour(colour);
    }
    // Texture 0 in the state, so the line is untextured.
    AddQuad(state, corners);
}

void VexlorRenderer::RenderTextureSection(int x, int y, const TextureSection* section, uint32_t colour, int width,
                                          int height, uint32_t, float)
{
    if (section == nullptr) {
        return;
    }
    // -1 for width or height means the section's own display size.
    if (width == -1) {
        width = section->DisplayWidth();
    }
    if (height == -1) {
        height = section->DisplayHeight();
    }
    Vector2 uvs[4];
    section->CornerUVs(uvs);
    const DrawState state = states_.For(RenderStates::kScreen, TextureName(section->texture));
    // Only a texture this renderer owns can be exact; a section on a foreign texture is drawn
    // untextured with whole-texture UVs.
    const bool exact = state.texture != 0 && TexelExact(*section->texture, uvs, width, height);
    ScreenQuad(float(x), float(y), float(width), float(height), colour, state, state.texture != 0 ? uvs : kWholeTexture,
               exact);
}

void VexlorRenderer::RenderQuad3D(const Vector3& topLeft, const Vector3& topRight, const Vector3& bottomLeft,
                                  const Vector3& bottomRight, const TextureSection* section, uint32_t colour, int, int,
                                  int, int)
{
    const Vector3 corners[4] = {topLeft, topRight, bottomLeft, bottomRight};
    // Without a section the quad is untextured, with whole-texture UVs.
    Vector2 uvs[4] = {kWholeTexture[0], kWholeTexture[1], kWholeTexture[2], kWholeTexture[3]};
    uint32_t texture = 0;
    if (section != nullptr) {
        section->CornerUVs(uvs);
        texture = TextureName(section->texture);
    }
    WorldQuad(corners, colour, states_.For(RenderStates::kWorld, texture), uvs);
}

void VexlorRenderer::RenderBox3D(const Vector3& corner, const Vector3& extent, uint32_t colour)
{
    const DrawState state = states_.For(RenderStates::kWorld, TextureName(stageTexture_));
    const Vector3 a = corner;
    const Vector3 b = corner + extent;
    // Each face as seen from outside: top left, top right, bottom left, bottom right.
    const Vector3 faces[6][4] = {
        {{a.x, b.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}},  // +y
        {{b.x, a.y, b.z}, {a.x, a.y, b.z}, {b.x, a.y, a.z}, {a.x, a.y, a.z}},  // -y
        {{b.x, b.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}},  // +x
        {{a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, a.z}, {a.x, b.y, a.z}},  // -x
        {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}},  // +z
        {{a.x, b.y, a.z}, {b.x, b.y, a.z}, {a.x, a.y, a.z}, {b.x, a.y, a.z}},  // -z
    };
    // With a positive extent each face's across edge crossed with its down edge points outward: on
    // +y, across is +x and down is -z, and their cross product is +y.
    for (const auto& face : faces) {
        WorldQuad(face, colour, state, kWholeTexture);
    }
}

void VexlorRenderer::RenderVertexBuffer(VertexBuffer buffer, int, int)
{
    auto* mesh = reinterpret_cast<MeshBuffer*>(buffer);
    // The handle is checked against meshBuffers_ before it is dereferenced, so unknown or
    // destroyed handles are ignored.
    if (context_ == nullptr || buffer == 0 || meshBuffers_.count(mesh) == 0) {
        return;
    }
    const DrawState state = states_.For(RenderStates::kWorld, TextureName(stageTexture_));
    // The mesh is drawn at once, outside the batch, so pending quads go first to keep order.
    // world_ is passed as the world matrix because mesh vertices are not transformed beforehand.
    Flush();
    ApplyDrawState(state, world_);
    mesh->Draw();
    ++drawCalls_;
}

void VexlorRenderer::PrintTextScaled(XFont* font, int x, int y, const char* text, float scaleX, float scaleY,
                                     uint32_t colour, int, int, int, float)
{
    VexlorFont* own = OwnFont(font);
    if (own == nullptr || text == nullptr || context_ == nullptr) {
        return;
    }
    const DrawState state = states_.For(RenderStates::kText, TextureName(own->texture));
    const float atlasWidth = float(own->Atlas().Width());
    const float atlasHeight = float(own->Atlas().Height());
    float pen = float(x);
    // The baseline sits the scaled ascent below y, so y is the top of the text line.
    const float baseline = float(y) + float(own->Ascent()) * scaleY;
    for (const char* p = text; *p != '\0'; ++p) {
        // Each byte is read as unsigned, so codes 128 to 255 index glyphs directly.
        const VexlorFont::Glyph& glyph = own->GlyphOf(uint8_t(*p));
        // Glyphs with zero width, such as blanks, only move the pen.
        if (glyph.width > 0) {
            const float u0 = float(glyph.x) / atlasWidth;
            const float u1 = float(glyph.x + glyph.width) / atlasWidth;
            const float v0 = float(glyph.y) / atlasHeight;
            const float v1 = float(glyph.y + glyph.height) / atlasHeight;
            const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
            // Example: pen 10, glyph.left 1, advance 7 and scaleX 2 put the quad at x 12 and move
            // the pen to 24.
            ScreenQuad(pen + float(glyph.left) * scaleX, baseline - float(glyph.top) * scaleY,
                       float(glyph.width) * scaleX, float(glyph.height) * scaleY, colour, state, uvs);
        }
        pen += float(glyph.advance) * scaleX;
    }
}

void VexlorRenderer::PrintText(XFont* font, int x, int y, const char* text, uint32_t colour, float z)
{
    // Unit scale; the unused arguments are passed as zero.
    PrintTextScaled(font, x, y, text, 1.0f, 1.0f, colour, 0, 0, 0, z);
}
