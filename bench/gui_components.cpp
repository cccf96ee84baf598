// The GUI tree's per-frame work on 1000 components in 10 levels: the update
// of every component, and a mouse move routed from the root down to the
// deepest component (each level holds the path child first and 99 siblings
// after it, so every hit test looks at all of them). The reference walks the
// same rectangles as plain structs, the least a hit test down the levels can
// cost; the goal is a move well under a microsecond per level.
#include "gui/components/AbstractComponentDisplayer.h"
#include "gui/components/Component.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using GUI::Component;
using GUI::ComponentEvent;

constexpr int kLevels = 10;
constexpr int kSiblings = 99;

class Root : public GUI::AbstractComponentDisplayer<Component> {
public:
    Root() { clientRect_.Set(0, 0, 4000, 4000); }
    // The container's own routing, and no drawing.
    bool ProcessEvent(const GUI::ComponentEvent& event) override { return ComponentContainer::ProcessEvent(event); }
    using ComponentContainer::ProcessEvent;
    void SetClipRect(int, int, int, int) override {}
    void SetOffset(int, int) override {}
    void SaveClip() override {}
};

// Level k is a 1000 - 20k square at (5, 5) in its parent's client area; its
// siblings are 4 by 4 squares along the far edge, away from the mouse.
void BuildTree(Root& root)
{
    GUI::ComponentContainer* parent = &root;
    for (int level = 0; level < kLevels; ++level) {
        const int size = 1000 - 20 * level;
        Component* const path = new Component(5, 5, size, size, level);
        parent->Add(path);
        for (int sibling = 0; sibling < kSiblings; ++sibling) {
            parent->Add(new Component(900 - 20 * level, sibling * 5, 4, 4, 1000 + sibling));
        }
        parent = path;
    }
}

struct PlainRect {
    int x, y, width, height;
};

struct PlainLevel {
    std::vector<PlainRect> children;  // the path child first
};

void BM_MouseMoveThroughTenLevels(benchmark::State& state)
{
    Root root;
    BuildTree(root);
    ComponentEvent move(ComponentEvent::kMouseMoved, nullptr);
    int step = 0;
    for (auto _ : state) {
        move.x = 100 + (step & 1);
        move.y = 100;
        ++step;
        benchmark::DoNotOptimize(root.ProcessEvent(move));
    }
    state.counters["ns_per_level"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLevels,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MouseMoveThroughTenLevels);

void BM_UpdateThousandComponents(benchmark::State& state)
{
    Root root;
    BuildTree(root);
    for (auto _ : state) {
        root.Update(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * kLevels * (kSiblings + 1));
}
BENCHMARK(BM_UpdateThousandComponents);

void BM_ReferenceHitWalk(benchmark::State& state)
{
    std::vector<PlainLevel> levels(kLevels);
    for (int level = 0; level < kLevels; ++level) {
        const int size = 1000 - 20 * level;
        levels[level].children.push_back({5, 5, size, size});
        for (int sibling = 0; sibling < kSiblings; ++sibling) {
            levels[level].children.push_back({900 - 20 * level, sibling * 5, 4, 4});
        }
    }
    int step = 0;
    for (auto _ : state) {
        int x = 100 + (step & 1);
        int y = 100;
        ++step;
        int hits = 0;
        for (const PlainLevel& level : levels) {
            for (size_t i = level.children.size(); i-- > 0;) {
                const PlainRect& rect = level.children[i];
                if (x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height) {
                    x -= rect.x + 1;
                    y -= rect.y + 1;
                    ++hits;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ReferenceHitWalk);

}  // namespace
