#include "FrameTimes.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace win32layer {

void FrameTimes::FrameShown()
{
    // Opened at the first frame; written through at every frame, so that the
    // lines are complete however the program ends.
    static std::FILE* file = [] {
        const char* path = std::getenv("TARNEL_FRAME_TIMES");
        return path != nullptr && *path != '\0' ? std::fopen(path, "w") : nullptr;
    }();
    if (file == nullptr) {
        return;
    }
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(file);
}

}  // namespace win32layer
