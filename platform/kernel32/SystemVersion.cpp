// Code-page conversion of texts and the version the layer reports.
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <cstring>
#include <string>

namespace {

constexpr DWORD kMajor = 6;
constexpr DWORD kMinor = 2;
constexpr DWORD kBuild = 9200;
// 148 bytes: five DWORDs plus the 128-byte szCSDVersion, matching the Windows layout.
static_assert(sizeof(OSVERSIONINFOA) == 148);

size_t WideLength(LPCWSTR wide, int count)
{
    // A non-negative count is used as it stands, without looking for a terminator.
    if (count >= 0) {
        return static_cast<size_t>(count);
    }
    size_t length = 0;
    while (wide[length] != 0) {
        ++length;
    }
    // With a count of -1 the length includes the terminator, so L"ab" gives 3 and the output
    // carries its own NUL.
    return length + 1;
}

}  // namespace

extern "C" {

int WINAPI WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int wideCount, LPSTR text, int size,
                               LPCSTR defaultChar, BOOL* usedDefault)
{
    // Only the ANSI, OEM and UTF-8 code pages are accepted, and ANSI and OEM are both treated as
    // Latin-1 below.
    if (wide == nullptr || wideCount == 0 || size < 0 ||
        (codePage != CP_ACP && codePage != CP_OEMCP && codePage != CP_UTF8)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string_view source(wide, WideLength(wide, wideCount));
    std::string out;
    bool defaulted = false;
    if (codePage == CP_UTF8) {
        // The layer's Latin-1 path would drop characters: encode directly.
        out = win32layer::Utf16ToUtf8(source);
    } else {
        // Each unit at or above 0x100 becomes the default character. For example, U+20AC gives '?'
        // when defaultChar is null, and a surrogate pair gives two of them.
        const char replacement = defaultChar != nullptr ? defaultChar[0] : '?';
        for (char16_t unit : source) {
            if (unit < 0x100) {
                out += static_cast<char>(unit);
            } else {
                out += replacement;
                defaulted = true;
            }
        }
    }
    // Written before the buffer checks, so it is set even when the call then fails. With UTF-8 it
    // is always FALSE.
    if (usedDefault != nullptr) {
        *usedDefault = defaulted ? TRUE : FALSE;
    }
    // A size of 0 asks for the needed length, and text is not touched.
    if (size == 0) {
        return static_cast<int>(out.size());
    }
    // All or nothing: a buffer one unit short gets no partial copy.
    if (text == nullptr || out.size() > static_cast<size_t>(size)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(text, out.data(), out.size());
    return static_cast<int>(out.size());
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int count, LPWSTR wide, int size)
{
    if (text == nullptr || count == 0 || size < 0 ||
        (codePage != CP_ACP && codePage != CP_OEMCP && codePage != CP_UTF8)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the length covers the terminator, so the returned count includes it too.
    const size_t length = count >= 0 ? static_cast<size_t>(count) : std::strlen(text) + 1;
    const std::string_view source(text, length);
    std::u16string out;
    if (codePage == CP_UTF8) {
        // The layer's Latin-1 path holds only the first 256 code points.
        const std::string latin1 = win32layer::Utf8ToLatin1(source);
        out = win32layer::Latin1ToUtf16(latin1);
    } else {
        out = win32layer::Latin1ToUtf16(source);
    }
    if (size == 0) {
        return static_cast<int>(out.size());
    }
    if (wide == nullptr || out.size() > static_cast<size_t>(size)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(wide, out.data(), out.size() * sizeof(char16_t));
    return static_cast<int>(out.size());
}

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info)
{
    // The caller must set dwOSVersionInfoSize to at least 148. A larger struct is accepted, but
    // only the base fields are written.
    if (info == nullptr || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    info->dwMajorVersion = kMajor;
    info->dwMinorVersion = kMinor;
    info->dwBuildNumber = kBuild;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    return TRUE;
}

// The build goes in the high word, the minor version in bits 8 to 15 and the major version in the
// low byte: 9200, 2 and 6 give 0x23F00206.
DWORD WINAPI GetVersion(void) { return (kBuild << 16) | (kMinor << 8) | kMajor; }

UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size)
{
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
    // Always fails, leaving an empty string when there is room for one.
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
}

}  // extern "C"
