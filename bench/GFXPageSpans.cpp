// Horizontal spans of the drawing page, filled a block at a time, against the
// same span drawn pixel by pixel.
#include "Common/Grafik/pages/GFXPage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A page that draws into its own vector, four rows of LineOffset bytes, with data_ pointed at that
// storage.
class BenchPage : public Osk::Graphic::GFXPage {
public:
    explicit BenchPage(uint8_t depth)
    {
        Init(nullptr, 1024, 4, depth);
        pixels_.assign(size_t(LineOffset()) * 4, 0);
        data_ = pixels_.data();
    }

private:
    std::vector<uint8_t> pixels_;
};

void SpanByBlocks(benchmark::State& state)
{
    BenchPage page(static_cast<uint8_t>(state.range(0)));
    for (auto _ : state) {
        // Fills x 1 to 1022 on row 2, the same 1022 pixels SpanByPixels sets one at a time, so the
        // item rates of the two compare directly.
        page.HLine(1, 1022, 2, 0x5A5A5A, true);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1022);
}

void SpanByPixels(benchmark::State& state)
{
    BenchPage page(static_cast<uint8_t>(state.range(0)));
    for (auto _ : state) {
        for (int32_t x = 1; x <= 1022; ++x) {
            page.PutPixel(x, 2, 0x5A5A5A, true);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1022);
}

}  // namespace

// The argument is the depth handed to BenchPage and Init.
BENCHMARK(SpanByBlocks)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(SpanByPixels)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Arg(24)->Arg(32);
