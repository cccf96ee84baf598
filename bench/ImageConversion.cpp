// Pixel format conversion of a 1024 x 1024 buffer for the pairs the drawing
// context's area copy and the image readers use most; and ARGB32 to RGB24 and
// back on 2048 x 2048 against a plain byte loop, timed alternately, printing
// the ratio.
#include "Common/Grafik/image/ImageData.h"

#include "PairTiming.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Osk::Graphic::ImageData;

// Converts a 1024 x 1024 image from source to target format on each pass. keyFlag and the key
// 0x00FF00FF go to ConvertInto unchanged, and its result goes to DoNotOptimize so the call cannot
// be dropped.
void Convert(benchmark::State& state, ImageFormat source, ImageFormat target, uint8_t keyFlag)
{
    ImageData from;
    ImageData to;
    if (!from.CreateData(1024, 1024, source) || !to.CreateData(1024, 1024, target)) {
        state.SkipWithError("no memory");
        return;
    }
    // The source bytes follow i x 7, so they vary from pixel to pixel.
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
// The same conversion as above with keyFlag set.
BENCHMARK_CAPTURE(Convert, RGB24ToARGB32Keyed, R8G8B8, A8R8G8B8, 1);
BENCHMARK_CAPTURE(Convert, XRGB32ToR565, X8R8G8B8, R5G6B5, 0);
BENCHMARK_CAPTURE(Convert, R565ToX1555, R5G6B5, X1R5G5B5, 0);
BENCHMARK_CAPTURE(Convert, Palette8ToXRGB32, Palette8, X8R8G8B8, 0);
BENCHMARK_CAPTURE(Convert, Palette4ToXRGB32, Palette4, X8R8G8B8, 0);

constexpr int kSide = 2048;

// The plain loops: 4 bytes to 3 dropping the alpha, 3 to 4 adding an opaque one.
void ARGB32ToRGB24Loop(const uint8_t* s, uint8_t* t, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i) {
        t[3 * i] = s[4 * i];
        t[3 * i + 1] = s[4 * i + 1];
        t[3 * i + 2] = s[4 * i + 2];
    }
}

void RGB24ToARGB32Loop(const uint8_t* s, uint8_t* t, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i) {
        t[4 * i] = s[3 * i];
        t[4 * i + 1] = s[3 * i + 1];
        t[4 * i + 2] = s[3 * i + 2];
        t[4 * i + 3] = 0xFF;
    }
}

// Times ConvertInto against the given loop on the same source bytes, then requires the converted
// image to equal the loop's output byte for byte. A loop must therefore write the target format's
// exact byte layout, and a mismatch marks the run as an error.
void AgainstByteLoop(benchmark::State& state, ImageFormat source, ImageFormat target,
                     void (*loop)(const uint8_t*, uint8_t*, size_t))
{
    ImageData from;
    ImageData to;
    if (!from.CreateData(kSide, kSide, source) || !to.CreateData(kSide, kSide, target)) {
        state.SkipWithError("no memory");
        return;
    }
    for (int64_t i = 0; i < from.DataSize(); ++i) {
        from.Data()[i] = uint8_t(i * 7);
    }
    // Sized like the target image, so it compares with it whole.
    std::vector<uint8_t> plain(size_t(to.DataSize()));
    PairTiming::Run(
        state,
        [&] {
            // The conversion's own result is returned to PairTiming.
            const bool converted = from.ConvertInto(&to, 0, 0);
            benchmark::ClobberMemory();
            return converted;
        },
        [&] {
            loop(from.Data(), plain.data(), size_t(kSide) * kSide);
            benchmark::ClobberMemory();
            return true;
        });
    if (std::vector<uint8_t>(to.Data(), to.Data() + to.DataSize()) != plain) {
        state.SkipWithError("the conversion differs from the plain loop");
    }
}

BENCHMARK_CAPTURE(AgainstByteLoop, ARGB32ToRGB24, A8R8G8B8, R8G8B8, ARGB32ToRGB24Loop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AgainstByteLoop, RGB24ToARGB32, R8G8B8, A8R8G8B8, RGB24ToARGB32Loop)->Unit(benchmark::kMillisecond);

}  // namespace
