// Pixel format conversion of a 1024 x 1024 buffer for the pairs the drawing
// context's area copy and the image readers use most.
#include "Common/Grafik/image/ImageData.h"

#include <benchmark/benchmark.h>

namespace {

using Osk::Graphic::ImageData;

void Convert(benchmark::State& state, ImageFormat source, ImageFormat target, uint8_t keyFlag)
{
    ImageData from;
    ImageData to;
    if (!from.CreateData(1024, 1024, source) || !to.CreateData(1024, 1024, target)) {
        state.SkipWithError("no memory");
        return;
    }
    for (int64_t i = 0; i < from.DataSize(); ++i) {
        from.Data()[i] = uint8_t(i * 7);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.ConvertInto(&to, keyFlag, 0x00FF00FF));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}

BENCHMARK_CAPTURE(Convert, RGB24ToARGB32, R8G8B8, A8R8G8B8, 0);
BENCHMARK_CAPTURE(Convert, RGB24ToARGB32Keyed, R8G8B8, A8R8G8B8, 1);
BENCHMARK_CAPTURE(Convert, XRGB32ToR565, X8R8G8B8, R5G6B5, 0);
BENCHMARK_CAPTURE(Convert, R565ToX1555, R5G6B5, X1R5G5B5, 0);
BENCHMARK_CAPTURE(Convert, Palette8ToXRGB32, Palette8, X8R8G8B8, 0);
BENCHMARK_CAPTURE(Convert, Palette4ToXRGB32, Palette4, X8R8G8B8, 0);

}  // namespace
