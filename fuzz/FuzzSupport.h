// Shared by the fuzz targets: the check that stops a run, and a scratch file
// that loaders open by its Windows name.
#pragma once

#include "win32/layer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzsupport {

inline void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// A file of this process under $TMPDIR (or /tmp), written anew for each input.
class ScratchFile {
public:
    explicit ScratchFile(const char* name)
    {
        const char* folder = std::getenv("TMPDIR");
        linuxPath_ =
            std::string(folder != nullptr ? folder : "/tmp") + "/tarnel-fuzz-" + std::to_string(getpid()) + "-" + name;
        windowsPath_ = win32layer::ToWindowsPath(linuxPath_);
    }
    ~ScratchFile() { std::remove(linuxPath_.c_str()); }

    void Write(const uint8_t* data, size_t size) const
    {
        FILE* file = std::fopen(linuxPath_.c_str(), "wb");
        Check(file != nullptr);
        Check(size == 0 || std::fwrite(data, 1, size, file) == size);
        std::fclose(file);
    }
    const char* WindowsPath() const { return windowsPath_.c_str(); }
    const std::string& LinuxPath() const { return linuxPath_; }

private:
    std::string linuxPath_;
    std::string windowsPath_;
};

}  // namespace fuzzsupport
