// The layer's one Windows-to-Linux path conversion, and its private folder.
#include "win32/layer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace win32layer {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name matches `wanted` (Latin-1) without regard
// to case, as a UTF-8 name; empty when there is none.
std::string FindIgnoringCase(const std::string& folder, std::string_view wanted)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return {};
    }
    std::string match;
    while (const dirent* entry = readdir(dir)) {
        if (EqualsIgnoreCase(Utf8ToLatin1(entry->d_name), wanted)) {
            match = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return match;
}

}  // namespace

std::string ToLinuxPath(std::string_view windowsPath)
{
    std::string_view rest = windowsPath;
    if (rest.empty()) {
        return {};
    }
    bool absolute = false;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (FoldCase(rest[0]) != 'z') {
            return {};
        }
        rest.remove_prefix(2);
        // "Z:name" is relative to the current folder of drive Z, which is
        // the current folder itself: the whole file system is drive Z.
        absolute = !rest.empty() && IsSeparator(rest[0]);
    } else if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
        return {};  // "\\server\share" and device names
    } else {
        absolute = IsSeparator(rest[0]);
    }

    std::vector<std::string_view> components;
    size_t start = 0;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || IsSeparator(rest[i])) {
            if (i > start) {
                components.push_back(rest.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    const bool trailingSeparator = !rest.empty() && IsSeparator(rest.back());

    // A name that exists in its exact letter case is the common case: one
    // check of the whole path, then every component exists as written and
    // the lookup below would give the same path.
    std::string direct = absolute ? "/" : "";
    for (size_t i = 0; i < components.size(); ++i) {
        direct += Latin1ToUtf8(components[i]);
        if (i + 1 < components.size() || trailingSeparator) {
            direct += '/';
        }
    }
    if (!direct.empty() && Exists(direct)) {
        return direct;
    }

    std::string path = absolute ? "/" : "";
    bool lookUp = true;  // once a component is missing, nothing below it exists
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string name = Latin1ToUtf8(components[i]);
        std::string candidate = path + name;
        if (lookUp && !Exists(candidate) && name != "." && name != "..") {
            const std::string other = FindIgnoringCase(path, components[i]);
            if (other.empty()) {
                lookUp = false;
            } else {
                candidate = path + other;
            }
        }
        path = candidate;
        if (i + 1 < components.size() || trailingSeparator) {
            path += '/';
        }
    }
    if (path.empty()) {
        path = absolute ? "/" : ".";
    }
    return path;
}

std::string ToWindowsPath(std::string_view linuxPath)
{
    std::string out;
    if (!linuxPath.empty() && linuxPath[0] == '/') {
        out = "Z:";
    }
    for (char c : Utf8ToLatin1(linuxPath)) {
        out += (c == '/') ? '\\' : c;
    }
    if (out == "Z:") {
        out += '\\';
    }
    return out;
}

std::string PrivateRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime != nullptr && runtime[0] == '/') {
        folder = std::string(runtime) + "/tarnel-win32";
    } else {
        folder = "/tmp/tarnel-win32-" + std::to_string(getuid());
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

}  // namespace win32layer
