// The drawing context's area blend (CopyAreaAlpha) of 800 x 600 pixels at 32
// bits with alpha 128, against a scalar loop that blends the same bytes the
// same way; timed alternately, printing the ratio.
#include "Common/Grafik/context/ContextDescriptor.h"

#include "PairTiming.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Osk::Graphic::ContextDescriptor;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kAlpha = 128;

// Each colour byte (alpha x s + (255 - alpha) x t) / 255; the fourth byte of
// the target stays.
void ReferenceBlend(const uint8_t* source, uint8_t* target, size_t pixels, int alpha)
{
    for (size_t i = 0; i < pixels; ++i) {
        for (int c = 0; c < 3; ++c) {
            const uint32_t s = source[4 * i + c];
            const uint32_t t = target[4 * i + c];
            target[4 * i + c] = uint8_t((uint32_t(alpha) * s + uint32_t(255 - alpha) * t) / 255);
        }
    }
}

void BlendAgainstScalarLoop(benchmark::State& state)
{
    ContextDescriptor source;
    ContextDescriptor target;
    if (!source.CreateData(kWidth, kHeight, X8R8G8B8) || !target.CreateData(kWidth, kHeight, X8R8G8B8)) {
        state.SkipWithError("no memory");
        return;
    }
    for (int64_t i = 0; i < source.DataSize(); ++i) {
        source.Data()[i] = uint8_t(i * 7);
        target.Data()[i] = uint8_t(i * 13);
    }
    std::vector<uint8_t> plain(target.Data(), target.Data() + target.DataSize());
    // Known to the compiler only at run time, as it is to the context.
    int alpha = kAlpha;
    benchmark::DoNotOptimize(alpha);
    PairTiming::Run(
        state,
        [&] {
            source.CopyAreaAlpha(0, 0, kWidth, kHeight, 0, 0, alpha, &target);
            benchmark::ClobberMemory();
            return true;
        },
        [&] {
            ReferenceBlend(source.Data(), plain.data(), size_t(kWidth) * kHeight, alpha);
            benchmark::ClobberMemory();
            return true;
        });
    if (std::vector<uint8_t>(target.Data(), target.Data() + target.DataSize()) != plain) {
        state.SkipWithError("the blend differs from the scalar loop");
    }
}
BENCHMARK(BlendAgainstScalarLoop)->Unit(benchmark::kMillisecond);

}  // namespace
