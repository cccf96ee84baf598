// Loading one large PNG through the image-format manager against decoding
// it straight with libpng's simplified API into a BGR buffer. The third
// benchmark times both in turn and reports the manager's time over the
// direct time as "ratio".
#include "Common/Grafik/formats/ImageFormatManager.h"

#include "PairTiming.h"

#include "tests/support/PngFixture.h"
#include "win32/layer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Picture size: each row string holds 3 bytes per pixel, so 1600 pixels make 4800 bytes a row.
constexpr uint32_t kWidth = 1600;
constexpr uint32_t kHeight = 1200;

// A colour picture with gradients and some noise, written once per process.
class LargePng {
public:
    // Builds the whole picture in memory and writes it to a path that includes the process id,
    // under TMPDIR or /tmp when TMPDIR is unset, so separate processes never share one file.
    LargePng()
    {
        const char* folder = std::getenv("TMPDIR");
        linuxPath_ =
            std::string(folder != nullptr ? folder : "/tmp") + "/tarnel-bench-" + std::to_string(getpid()) + ".png";
        // Both forms are kept: the manager is given the Windows form from the layer, while libpng
        // opens the Linux path directly.
        windowsPath_ = win32layer::ToWindowsPath(linuxPath_);
        testsupport::PngPicture picture;
        picture.width = kWidth;
        picture.height = kHeight;
        uint32_t noise = 12345;
        for (uint32_t y = 0; y < kHeight; ++y) {
            std::string row(kWidth * 3, '\0');
            for (uint32_t x = 0; x < kWidth; ++x) {
                // A linear congruential step; uint32_t arithmetic wraps modulo 2^32, and the top
                // four bits (noise >> 28, 0 to 15) add the noise to the third channel.
                noise = noise * 1103515245 + 12345;
                // Gradient from 0 to 254 across the row, for example x = 800 gives 800 * 255 /
                // 1600 = 127.
                row[3 * x] = char(x * 255 / kWidth);
                row[3 * x + 1] = char(y * 255 / kHeight);
                // The sum can pass 255, for example (1599 + 1199) / 8 = 349, and the char cast
                // keeps only its low 8 bits.
                row[3 * x + 2] = char((x + y) / 8 + (noise >> 28));
            }
            picture.rows.push_back(row);
        }
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the first load.
        std::ofstream(linuxPath_, std::ios::binary) << testsupport::EncodePng(picture);
    }
    // Runs at process exit because the only instance is the function-local static.
    ~LargePng() { std::remove(linuxPath_.c_str()); }

    const std::string& LinuxPath() const { return linuxPath_; }
    const std::string& WindowsPath() const { return windowsPath_; }

private:
    std::string linuxPath_;
    std::string windowsPath_;
};

const LargePng& Picture()
{
    // Built on the first call only, and destroyed at exit, which removes the file.
    static const LargePng picture;
    return picture;
}

bool LoadThroughManager()
{
    const std::unique_ptr<Osk::Graphic::ImageData> image(
        GetImageFormatManager()->LoadData(Picture().WindowsPath().c_str()));
    benchmark::DoNotOptimize(image.get());
    return image != nullptr;
}

// Like the manager, hands out a new buffer for every picture.
bool LoadDirectly()
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, Picture().LinuxPath().c_str()) == 0) {
        return false;
    }
    // Setting the format after the header is read makes libpng convert whatever the file holds
    // into 3-byte BGR.
    image.format = PNG_FORMAT_BGR;
    // With the BGR format this is 1600 * 1200 * 3 = 5 760 000 bytes.
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // A null background, a row stride of 0 (the packed default) and a null colour map.
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    benchmark::DoNotOptimize(pixels.data());
    return read;
}

void BM_LoadPngThroughManager(benchmark::State& state)
{
    // Creates the file before the loop, so the encoding and write fall outside the timed
    // iterations.
    Picture();
    for (auto _ : state) {
        if (!LoadThroughManager()) {
            state.SkipWithError("the manager could not load the picture");
            return;
        }
    }
}
BENCHMARK(BM_LoadPngThroughManager)->Unit(benchmark::kMillisecond);

void BM_LoadPngDirectly(benchmark::State& state)
{
    Picture();
    for (auto _ : state) {
        if (!LoadDirectly()) {
            state.SkipWithError("libpng could not read the picture");
            return;
        }
    }
}
BENCHMARK(BM_LoadPngDirectly)->Unit(benchmark::kMillisecond);

void BM_ManagerOverDirect(benchmark::State& state)
{
    Picture();
    // Loads through the manager, then directly, in every iteration; ratio is the manager's time
    // over the direct time.
    PairTiming::Run(state, LoadThroughManager, LoadDirectly);
}
BENCHMARK(BM_ManagerOverDirect)->Unit(benchmark::kMillisecond);

}  // namespace
