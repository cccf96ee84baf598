// The GUI's own cost of one drawing pass: 500 skinned components (20 panels
// of 24 buttons with 3D borders, backgrounds and a tiled skin) drawn on a
// renderer that only counts its calls. The reference makes the same number
// of renderer calls straight, so the ratio of the two is what the displayer
// adds per call: the walk, the clips and the border and tiling arithmetic.
#include "../tests/support/NullRenderer.h"
#include "gui/components/GUIComponent.h"
#include "gui/display/GUIComponentDisplayer.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kPanels = 20;
constexpr int kButtons = 24;

class CountingRenderer : public NullRenderer {
public:
    int64_t calls = 0;

    void SetState(uint32_t, uint32_t, uint32_t) override { ++calls; }
    void SetViewport(const Viewport& next) override
    {
        viewport_ = next;
        ++calls;
    }
    void GetViewport(Viewport& out) const override { out = viewport_; }
    int Width() const override { return 1024; }
    int Height() const override { return 768; }
    void SetTexture(int, TextureRecord*) override { ++calls; }
    void PrintTextScaled(XFont*, int, int, const char*, float, float, uint32_t, int, int, int, float) override
    {
        ++calls;
    }
    void PrintText(XFont*, int, int, const char*, uint32_t, float) override { ++calls; }
    void RenderBox(int x, int, int, int, uint32_t, int, int, int, float) override
    {
        sum_ += x;
        ++calls;
    }
    void RenderTextureSection(int x, int, const TextureSection*, uint32_t, int, int, uint32_t, float) override
    {
        sum_ += x;
        ++calls;
    }
    void SetRenderMode(int) override { ++calls; }

private:
    Viewport viewport_;
    int64_t sum_ = 0;
};

TextureRecord texture;

TextureSection Section(int width, int height)
{
    TextureSection section;
    section.texture = &texture;
    section.width = width;
    section.height = height;
    section.u1 = section.v1 = 1.0f;
    return section;
}

// Panels with a skinned, tiled raised edge; buttons with the 3D border and a
// filled background.
void BuildTree(GUIComponentDisplayer& displayer)
{
    const TextureSection corner = Section(4, 4);
    const TextureSection side = Section(8, 4);
    const TextureSection upright = Section(4, 8);
    for (int p = 0; p < kPanels; ++p) {
        auto* panel = new GUIComponent((p % 5) * 200, (p / 5) * 190, 196, 186, p);
        for (int i : {0, 2, 5, 7}) {
            panel->SetSection(i, &corner);
        }
        panel->SetSection(1, &side);
        panel->SetSection(6, &side);
        panel->SetSection(3, &upright);
        panel->SetSection(4, &upright);
        panel->ModifyEdge(0x24, 0);
        displayer.Add(panel);
        for (int b = 0; b < kButtons; ++b) {
            auto* button = new GUIComponent((b % 4) * 46 + 2, (b / 4) * 29 + 2, 44, 27, 100 + b);
            button->ModifyEdge(0x4, 0);
            panel->Add(button);
        }
    }
}

void BM_DrawingPassOf500Components(benchmark::State& state)
{
    GUIComponentDisplayer displayer;
    CountingRenderer renderer;
    displayer.SetRenderer(&renderer);
    BuildTree(displayer);
    for (auto _ : state) {
        displayer.DisplayAll();
    }
    state.counters["renderer_calls"] = static_cast<double>(renderer.calls) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kPanels * (kButtons + 1));
    displayer.DeleteAll(false);
    displayer.FlushDeleted(true);
}
BENCHMARK(BM_DrawingPassOf500Components);

// The renderer calls of one pass made in a plain loop: what the pass would
// cost with no GUI in front of the renderer.
void BM_ReferenceRendererCalls(benchmark::State& state)
{
    GUIComponentDisplayer displayer;
    CountingRenderer counted;
    displayer.SetRenderer(&counted);
    BuildTree(displayer);
    displayer.DisplayAll();
    const int64_t perPass = counted.calls;
    displayer.DeleteAll(false);
    displayer.FlushDeleted(true);

    CountingRenderer renderer;
    XRenderer* target = &renderer;
    // Hidden from the optimiser, so that the calls stay virtual calls.
    benchmark::DoNotOptimize(target);
    const TextureSection section = Section(8, 4);
    for (auto _ : state) {
        for (int64_t i = 0; i < perPass; i += 2) {
            target->RenderBox(static_cast<int>(i), 0, 4, 4, 0xFF000000u, 0, 0, 0, 0.0f);
            target->RenderTextureSection(static_cast<int>(i), 0, &section, 0xFFFFFFFFu, -1, -1, 0xFFFFFFFFu, 0.0f);
        }
        benchmark::ClobberMemory();
    }
    state.counters["renderer_calls"] = static_cast<double>(perPass);
}
BENCHMARK(BM_ReferenceRendererCalls);

}  // namespace
