// One 50 Hz tick of a 64 x 64 level with 4 layers and 300 objects, and the
// level mesh of the same level, against a reference run: one pass of every
// object's box over every other's, the brute-force scan that a tick repeats
// for the few objects that other objects can block.
#include "tests/support/BlankGameHost.h"

#include "Common/Grafik/math/IntBox.h"
#include "Common/io/MemoryStream.h"
#include "game/level/GameHost.h"
#include "game/level/KindRegistry.h"
#include "game/level/Level.h"
#include "game/objects/GameObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using BenchHost = BlankGameHost;

constexpr int kSide = 64;

// Walls round the edge and scattered inside, three more layers of sparse
// walls, and 300 units: scenery, carrots, traps, fires, moving saws and
// platforms, arrow traps and the player.
std::string LevelText()
{
    std::string text = "l=64,64\n";
    struct Group {
        const char* kind;
        int count;
    };
    const Group groups[] = {{"carrot", 100}, {"tree", 60},       {"fence", 40},     {"spiketrap", 30}, {"fire", 30},
                            {"saw-s", 20},   {"platform-s", 10}, {"arrowtrapr", 9}, {"player", 1}};
    int placed = 0;
    for (const Group& group : groups) {
        for (int i = 0; i < group.count; ++i, ++placed) {
            const int cx = 2 + (placed * 7) % (kSide - 4);
            const int cy = 2 + (placed * 13 / 3) % (kSide - 4);
            text += "o=" + std::string(group.kind) + "," + std::to_string(cx) + "," + std::to_string(cy) + "\n";
        }
    }
    for (int layer = 0; layer < 4; ++layer) {
        if (layer > 0) {
            text += "##\n";
        }
        for (int y = 0; y < kSide; ++y) {
            std::string row = "#";
            for (int x = 0; x < kSide; ++x) {
                const bool edge = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
                const bool inner = layer == 0 ? (x * 7 + y * 3) % 29 == 0 : (x + y * layer) % 11 == 0;
                row += edge || inner ? 'w' : ' ';
            }
            text += row + "\n";
        }
    }
    return text;
}

void LoadLevel(Level& level)
{
    const std::string text = LevelText();
    MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 1);
    level.LoadFromStream(stream);
}

void LevelTick(benchmark::State& state)
{
    BenchHost host;
    Level level(host);
    LoadLevel(level);
    // Past the first second the saws, platforms and arrows move steadily.
    for (int tick = 0; tick < 50; ++tick) {
        level.Update(Level::kTickSeconds);
    }
    for (auto _ : state) {
        level.Update(Level::kTickSeconds);
    }
    state.counters["objects"] = static_cast<double>(level.objects.size());
}
BENCHMARK(LevelTick)->Unit(benchmark::kMicrosecond);

void LevelBuildMesh(benchmark::State& state)
{
    BenchHost host;
    Level level(host);
    LoadLevel(level);
    for (auto _ : state) {
        level.BuildMesh();
    }
}
BENCHMARK(LevelBuildMesh)->Unit(benchmark::kMicrosecond);

void ReferenceBoxScan(benchmark::State& state)
{
    std::vector<IntBox> boxes(300);
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].Set(static_cast<int>(i * 37 % 2048), static_cast<int>(i * 91 % 2048), 0, 20, 20, 20);
    }
    for (auto _ : state) {
        int overlaps = 0;
        for (const IntBox& a : boxes) {
            for (const IntBox& b : boxes) {
                overlaps += a.Intersects(b) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(overlaps);
    }
}
BENCHMARK(ReferenceBoxScan)->Unit(benchmark::kMicrosecond);

}  // namespace
