/*
 * Creates a uniquely named folder with mkdtemp, reaches the files in it through LinuxPath, and
 * removes the whole tree on destruction.
 */
#include "TempFolder.h"

#include "win32/layer.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testsupport {

TempFolder::TempFolder()
{
    // TARNEL_SCRATCH_DIR, when set, replaces /tmp as the parent folder.
    const char* scratch = std::getenv("TARNEL_SCRATCH_DIR");
    std::string pattern = std::string(scratch != nullptr ? scratch : "/tmp") + "/folder-XXXXXX";
    // mkdtemp rewrites the XXXXXX in the buffer itself. On failure path_ stays empty, Made() is
    // false and the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TempFolder::~TempFolder()
{
    if (path_.empty()) {
        return;
    }
    std::error_code error;
    // The error_code form keeps a failed removal from throwing out of the destructor; the failure
    // is only reported.
    std::filesystem::remove_all(path_, error);
    if (error) {
        std::fprintf(stderr, "could not remove %s: %s\n", path_.c_str(), error.message().c_str());
    }
}

std::string TempFolder::WindowsPath(const std::string& relative) const
{
    return win32layer::ToWindowsPath(LinuxPath(relative));
}

void TempFolder::WriteFile(const std::string& relative, const std::string& bytes) const
{
    std::ofstream out(LinuxPath(relative), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempFolder::ReadFile(const std::string& relative) const
{
    std::ifstream in(LinuxPath(relative), std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(const std::string& relative) const
{
    struct stat info;
    return stat(LinuxPath(relative).c_str(), &info) == 0;
}

// If the folder exists or its parent is missing, mkdir fails without any report.
void TempFolder::MakeFolder(const std::string& relative) const { mkdir(LinuxPath(relative).c_str(), 0700); }

}  // namespace testsupport
