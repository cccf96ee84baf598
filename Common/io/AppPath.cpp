#include "Common/io/AppPath.h"

#include "win32/win32.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace {

constexpr size_t kNameSize = 3000;
constexpr size_t kPathSize = 260;
constexpr size_t kWideNameSize = 258;

template <typename Char>
Char UpperAscii(Char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

// Drops the last folder of `folder` (which ends in a backslash) when its
// name ends in `word`, compared in upper case.
template <typename Char>
void DropLastFolderEndingIn(std::basic_string<Char>& folder, std::string_view word)
{
    if (folder.size() < word.size() + 1) {
        return;
    }
    const size_t start = folder.size() - 1 - word.size();
    for (size_t i = 0; i < word.size(); ++i) {
        if (UpperAscii(folder[start + i]) != static_cast<Char>(word[i])) {
            return;
        }
    }
    folder.pop_back();
    while (!folder.empty() && folder.back() != '\\') {
        folder.pop_back();
    }
}

// The program folder from the program file's full name.
template <typename Char>
std::basic_string<Char> FolderOf(std::basic_string<Char> programFile)
{
    const size_t lastSeparator = programFile.find_last_of(static_cast<Char>('\\'));
    programFile.resize(lastSeparator == std::basic_string<Char>::npos ? 0 : lastSeparator + 1);
    DropLastFolderEndingIn(programFile, "RELEASE");
    DropLastFolderEndingIn(programFile, "DEBUG");
    return programFile;
}

// A program file whose name does not fit the buffer gives no folder, rather
// than an ancestor of the real one: names then stay relative to the working
// folder.
std::string NarrowProgramFolder()
{
    char programFile[kPathSize];
    const DWORD length = GetModuleFileNameA(nullptr, programFile, kPathSize);
    return FolderOf(std::string(programFile, length < kPathSize ? length : 0));
}

// Copies `text` into `buffer` of `size` characters, cut to fit its zero.
template <typename Char>
void CopyCut(Char* buffer, size_t size, const std::basic_string<Char>& text)
{
    const size_t length = text.size() < size ? text.size() : size - 1;
    text.copy(buffer, length);
    buffer[length] = 0;
}

}  // namespace

const char* AppPath(const char* format, ...)
{
    static char name[kNameSize];
    static char folder[kPathSize];
    static bool folderKnown = false;
    static char result[kPathSize];
    if (!folderKnown) {
        CopyCut(folder, kPathSize, NarrowProgramFolder());
        folderKnown = true;
    }
    va_list arguments;
    va_start(arguments, format);
    if (std::vsnprintf(name, sizeof name, format, arguments) < 0) {
        name[0] = '\0';
    }
    va_end(arguments);
    CopyCut(result, kPathSize, std::string(folder) + name);
    return result;
}

const char16_t* AppPath(const char16_t* format, ...)
{
    static char16_t name[kWideNameSize];
    static char16_t folder[kPathSize];
    static bool folderKnown = false;
    static char16_t result[kPathSize];
    if (!folderKnown) {
        char16_t programFile[kPathSize];
        const DWORD length = GetModuleFileNameW(nullptr, programFile, kPathSize);
        CopyCut(folder, kPathSize, FolderOf(std::u16string(programFile, length < kPathSize ? length : 0)));
        folderKnown = true;
    }
    // wsprintfW writes at most 1024 characters; the name buffer is smaller.
    char16_t formatted[1024];
    va_list arguments;
    va_start(arguments, format);
    wvsprintfW(formatted, format, arguments);
    va_end(arguments);
    CopyCut(name, kWideNameSize, std::u16string(formatted));
    CopyCut(result, kPathSize, std::u16string(folder) + name);
    return result;
}

std::string AppPathText(const char* format, ...)
{
    static char name[kNameSize];
    static const std::string folder = NarrowProgramFolder();
    va_list arguments;
    va_start(arguments, format);
    if (std::vsnprintf(name, sizeof name, format, arguments) < 0) {
        name[0] = '\0';
    }
    va_end(arguments);
    return folder + name;
}
