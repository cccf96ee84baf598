#include "RegistryFile.h"

#include "../kernel32/SystemError.h"
#include "win32/layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace win32layer {
namespace {

constexpr const char* kHeaderFirstVersion = "tarnel-win32 registry 1";
constexpr const char* kHeader = "tarnel-win32 registry 2";
constexpr const char* kEndLine = "end";
// As on Windows, a registry tree is at most 512 levels deep. Deeper key lines
// are refused: every level is a key line of its own with its whole path, so a
// small file of deep keys would be written as a huge one.
constexpr size_t kMaxKeyDepth = 512;
// Damaged copies beyond this many are not made.
constexpr int kMaxDamagedCopies = 100;

// A name in the file: printable ASCII as it is, every other unit (and "%")
// as "%" and four lowercase hexadecimal digits, so that a name never holds a
// blank.
bool WrittenAsItIs(char16_t unit) { return unit > 0x20 && unit < 0x7F && unit != '%'; }

// Appended to `out`: files are written and read on every save, so their
// lines are built without texts of their own.
void AppendName(std::string& out, std::u16string_view name)
{
    static const char* digits = "0123456789abcdef";
    for (char16_t unit : name) {
        if (WrittenAsItIs(unit)) {
            out += static_cast<char>(unit);
        } else {
            out += '%';
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += digits[(unit >> shift) & 0xF];
            }
        }
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Only what AppendName writes: a unit written as it is never comes escaped
// (an escaped backslash would split a key on the next save), and no name
// holds a NUL.
bool DecodeName(std::string_view text, std::u16string& name)
{
    name.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '%') {
            if (!WrittenAsItIs(byte)) {
                return false;
            }
            name += static_cast<char16_t>(byte);
            continue;
        }
        if (text.size() - i < 5) {
            return false;
        }
        char16_t unit = 0;
        for (size_t k = 1; k <= 4; ++k) {
            const int digit = HexDigit(text[i + k]);
            if (digit < 0 || (text[i + k] >= 'A' && text[i + k] <= 'F')) {
                return false;
            }
            unit = static_cast<char16_t>((unit << 4) | digit);
        }
        if (unit == 0 || WrittenAsItIs(unit)) {
            return false;
        }
        name += unit;
        i += 4;
    }
    return true;
}

void AppendBytes(std::string& out, const std::vector<BYTE>& data)
{
    static const char* digits = "0123456789abcdef";
    for (BYTE b : data) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
}

bool DecodeBytes(std::string_view text, std::vector<BYTE>& data)
{
    data.clear();
    if (text.size() % 2 != 0) {
        return false;
    }
    data.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        data.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    parts.reserve(4);
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// What the lines read so far have selected: the key that "value" lines fill
// and, per key, the folded names of the values read into it, so that a value
// is looked up once and not among all those of its key.
struct ParseState {
    explicit ParseState(RegistryStore::Roots& treeRoots) : roots(treeRoots) {}
    RegistryStore::Roots& roots;
    std::shared_ptr<RegistryKey> current;
    std::unordered_map<const RegistryKey*, std::unordered_set<std::u16string>> valueNames;
};

// "key <root>\<name>..." selects the key that the "value" lines after it fill.
// Returns false for a line that does not parse.
bool ReadLine(std::string_view line, ParseState& state)
{
    const std::vector<std::string_view> tokens = SplitAt(line, ' ');
    if (tokens.size() == 2 && tokens[0] == "key") {
        state.current.reset();  // the values after a bad key line belong to no key
        const std::vector<std::string_view> path = SplitAt(tokens[1], '\\');
        std::shared_ptr<RegistryKey> key;
        for (int root = 0; root < RegistryStore::kRootCount; ++root) {
            if (path[0] == RegistryStore::RootName(root)) {
                key = state.roots[root];
            }
        }
        if (path.size() - 1 > kMaxKeyDepth) {
            return false;
        }
        std::vector<std::u16string> names(path.size() - 1);
        for (size_t i = 1; i < path.size(); ++i) {
            if (path[i].empty() || !DecodeName(path[i], names[i - 1])) {
                return false;
            }
        }
        if (key == nullptr) {
            return false;
        }
        for (const std::u16string& name : names) {
            key = key->AddSubKey(name);
        }
        state.current = key;
        return true;
    }
    if (tokens.size() == 4 && tokens[0] == "value" && state.current != nullptr && !tokens[1].empty() &&
        tokens[1][0] == ':' && !tokens[3].empty() && tokens[3][0] == ':' && !tokens[2].empty() &&
        tokens[2].size() <= 10 && tokens[2].find_first_not_of("0123456789") == std::string_view::npos) {
        RegistryValue value;
        unsigned long long type = 0;
        for (const char digit : tokens[2]) {
            type = type * 10 + static_cast<unsigned>(digit - '0');
        }
        if (type > 0xFFFFFFFFull || !DecodeName(tokens[1].substr(1), value.name) ||
            !DecodeBytes(tokens[3].substr(1), value.data)) {
            return false;
        }
        value.type = static_cast<DWORD>(type);
        if (state.valueNames[state.current.get()].insert(FoldedName(value.name)).second) {
            state.current->values.push_back(std::move(value));
        } else {
            state.current->SetValue(std::move(value));
        }
        return true;
    }
    return false;
}

// The whole file; false when it cannot be opened. A folder reads as empty.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return true;
}

// ERROR_SUCCESS, or the failure with the descriptor closed.
DWORD WriteAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = write(fd, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            const int error = put < 0 ? errno : ENOSPC;
            close(fd);
            return WindowsErrorFromErrno(error);
        }
        written += static_cast<size_t>(put);
    }
    if (fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        return WindowsErrorFromErrno(error);
    }
    return close(fd) == 0 ? ERROR_SUCCESS : WindowsErrorFromErrno(errno);
}

}  // namespace

RegistryFile::RegistryFile(std::string path) : path_(std::move(path)) {}

RegistryFile::~RegistryFile()
{
    if (lockFd_ >= 0) {
        close(lockFd_);  // also releases the lock
    }
}

std::string RegistryFile::Folder() const
{
    const size_t slash = path_.rfind('/');
    return slash == 0 ? "/" : path_.substr(0, slash);
}

bool RegistryFile::Parse(std::string_view text, RegistryStore::Roots& roots)
{
    if (text.empty()) {
        return true;
    }
    const std::vector<std::string_view> lines = SplitAt(text, '\n');
    const bool hasEndLine = lines[0] == kHeader;
    bool clean = hasEndLine || lines[0] == kHeaderFirstVersion;
    size_t count = lines.size();
    // Without its end line the file was cut off, and its last line may be
    // cut inside: only the lines that ended are read.
    if (hasEndLine && text.back() != '\n' && lines.back() != kEndLine) {
        --count;
    }
    bool ended = false;
    ParseState state(roots);
    for (size_t i = clean ? 1 : 0; i < count; ++i) {
        if (lines[i].empty()) {
            continue;
        }
        if (ended) {
            clean = false;  // text after the end line
        } else if (hasEndLine && lines[i] == kEndLine) {
            ended = true;
        } else if (!ReadLine(lines[i], state)) {
            clean = false;
        }
    }
    return clean && (ended || !hasEndLine);
}

std::string RegistryFile::Format(const RegistryStore::Roots& roots)
{
    std::string out = std::string(kHeader) + "\n";
    for (int root = 0; root < RegistryStore::kRootCount; ++root) {
        // Each key before its sub-keys, these in their order.
        std::vector<std::pair<const RegistryKey*, std::string>> pending{
            {roots[root].get(), RegistryStore::RootName(root)}};
        while (!pending.empty()) {
            const auto [key, path] = std::move(pending.back());
            pending.pop_back();
            out += "key ";
            out += path;
            out += '\n';
            for (const RegistryValue& value : key->values) {
                out += "value :";
                AppendName(out, value.name);
                out += ' ';
                out += std::to_string(value.type);
                out += " :";
                AppendBytes(out, value.data);
                out += '\n';
            }
            for (auto sub = key->subKeys.rbegin(); sub != key->subKeys.rend(); ++sub) {
                std::string subPath = path + "\\";
                AppendName(subPath, (*sub)->name);
                pending.emplace_back(sub->get(), std::move(subPath));
            }
        }
    }
    return out + kEndLine + "\n";
}

void RegistryFile::Read(RegistryStore::Roots& roots) const
{
    std::string text;
    if (ReadWholeFile(path_, text) && !Parse(text, roots)) {
        KeepDamagedCopy(text);
    }
}

void RegistryFile::KeepDamagedCopy(const std::string& text) const
{
    for (int number = 1; number <= kMaxDamagedCopies; ++number) {
        const std::string copy = path_ + ".bad" + (number == 1 ? std::string() : "." + std::to_string(number));
        std::string existing;
        if (ReadWholeFile(copy, existing)) {
            if (existing == text) {
                return;
            }
            continue;
        }
        const int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            WriteAll(fd, text);
            return;
        }
        if (errno != EEXIST) {
            return;
        }
    }
}

DWORD RegistryFile::TakeLock()
{
    lockFd_ = open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFd_ < 0) {
        return WindowsErrorFromErrno(errno);
    }
    while (flock(lockFd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return WindowsErrorFromErrno(errno);
        }
    }
    return ERROR_SUCCESS;
}

DWORD RegistryFile::Replace(const std::string& text) const
{
    const std::string temporary = path_ + ".new-" + std::to_string(getpid());
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return WindowsErrorFromErrno(errno);
    }
    if (const DWORD status = WriteAll(fd, text); status != ERROR_SUCCESS) {
        unlink(temporary.c_str());
        return status;
    }
    if (rename(temporary.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return WindowsErrorFromErrno(error);
    }
    // The rename itself reaches the disk only with its folder.
    const int folder = open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return ERROR_SUCCESS;
}

void RegistryFile::RemoveStaleTemporaries() const
{
    const std::string prefix = path_.substr(path_.rfind('/') + 1) + ".new-";
    DIR* folder = opendir(Folder().c_str());
    if (folder == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size() ||
            name.size() > prefix.size() + 9 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::strtol(name.c_str() + prefix.size(), nullptr, 10));
        if (pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) {
            stale.push_back(Folder() + "/" + name);
        }
    }
    closedir(folder);
    for (const std::string& path : stale) {
        unlink(path.c_str());
    }
}

}  // namespace win32layer
