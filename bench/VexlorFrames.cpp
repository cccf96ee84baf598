// Frames of the renderer back-end on the machine's OpenGL (Mesa's software
// rasteriser under SDL's offscreen driver), measured against the floor of an
// empty frame (clear and present) in the same run: a 2D frame of 2000
// texture sections (32 and 8 pixels square) over 4 textures at 800x600, and
// a 3D frame of a 64x64 tile mesh with 300 upright quads. Run with
// SDL_VIDEODRIVER=offscreen; the draw_calls counter gives the calls a frame.
// Time is wall time; CPU is the whole process's, the rasteriser's threads
// included: on a shared machine the wall time follows the cores it is given,
// the CPU time follows the work the frame costs.
#include "GlFunctions.h"
#include "RendererWindow.h"

#include "Common/Grafik/mesh/XMesh.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One window and renderer for the whole run.
VexlorRenderer& Renderer()
{
    static RendererWindow* window = new RendererWindow("VexlorBench", 800, 600);
    return window->renderer;
}

void Finish(VexlorRenderer& renderer, benchmark::State& state)
{
    renderer.EndFrame();
    state.counters["draw_calls"] = renderer.DrawCalls();
    renderer.Present(nullptr, nullptr);
}

void BM_EmptyFrame(benchmark::State& state)
{
    VexlorRenderer& renderer = Renderer();
    state.SetLabel(reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
    for (auto _ : state) {
        renderer.BeginFrame();
        renderer.StartDisplay(1, 1);
        Finish(renderer, state);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Sections2D(benchmark::State& state)
{
    VexlorRenderer& renderer = Renderer();
    // Drawn size in pixels: the time grows with the pixels covered when the
    // rasteriser, not the renderer, is what limits the frame.
    const int size = int(state.range(0));
    TextureSection sections[4];
    for (TextureSection& section : sections) {
        section.texture = renderer.CreateTexture(64, 64, A8R8G8B8, 0, 0);
        section.width = section.height = 32;
        section.u1 = section.v1 = 0.5f;
    }
    for (auto _ : state) {
        renderer.BeginFrame();
        renderer.StartDisplay(1, 1);
        renderer.SetRenderMode(3);
        // 500 sections of each texture in turn, as a tile layer draws them.
        for (int i = 0; i < 2000; ++i) {
            renderer.RenderTextureSection((i * 37) % 768, (i * 53) % 568, &sections[i / 500], 0xFFFFFFFF, size, size,
                                          0xFFFFFFFF, 0.0f);
        }
        Finish(renderer, state);
    }
    for (TextureSection& section : sections) {
        renderer.DestroyTexture(section.texture);
    }
}
BENCHMARK(BM_Sections2D)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_TileMesh3D(benchmark::State& state)
{
    VexlorRenderer& renderer = Renderer();
    XMesh mesh;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float fx = float(x);
            const float fy = float(y);
            mesh.AddQuad(Vector3(fx, fy + 1, 0), 0, 0, Vector3(fx + 1, fy + 1, 0), 1, 0, Vector3(fx, fy, 0), 0, 1,
                         Vector3(fx + 1, fy, 0), 1, 1);
        }
    }
    mesh.CalculateNormals();
    const XRenderer::VertexBuffer buffer = renderer.CreateVertexBuffer(&mesh, 0x152);
    TextureRecord* texture = renderer.CreateTexture(256, 256, A8R8G8B8, 0, 0);
    TextureSection sprite;
    sprite.texture = texture;
    sprite.width = sprite.height = 32;
    sprite.u1 = sprite.v1 = 0.125f;
    Matrix4 view;
    view.SetLookAt(Vector3(32, -8, 20), Vector3(32, 24, 0), Vector3(0, -1, 3));
    Matrix4 projection;
    projection.SetPerspective(90, 1.3333334f, 0.01f, 100);
    for (auto _ : state) {
        renderer.BeginFrame();
        renderer.StartDisplay(1, 1);
        Matrix4 world;
        world.SetIdentity();
        renderer.SetTransform(XRenderer::kWorldTransform, world);
        renderer.SetTransform(XRenderer::kViewTransform, view);
        renderer.SetTransform(XRenderer::kProjectionTransform, projection);
        renderer.SetRenderMode(1);
        renderer.SetState(RenderStates::kLightingOff, 0, 0);
        renderer.SetTexture(0, texture);
        renderer.RenderVertexBuffer(buffer, 0, 0);
        renderer.SetState(RenderStates::kLightingOff, 1, 0);
        renderer.SetRenderMode(3);
        // Objects set their own world transform, as the level's objects do.
        for (int i = 0; i < 300; ++i) {
            world.SetTranslation(float(i % 30) * 2.0f, float(i / 30) * 6.0f, 0.0f);
            renderer.SetTransform(XRenderer::kWorldTransform, world);
            renderer.RenderQuad3D(Vector3(-0.5f, 0, 1), Vector3(0.5f, 0, 1), Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0),
                                  &sprite, 0xFFFFFFFF, 0, 0, 0, -1);
        }
        Finish(renderer, state);
    }
    renderer.DestroyVertexBuffer(buffer);
    renderer.DestroyTexture(texture);
}
BENCHMARK(BM_TileMesh3D)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
