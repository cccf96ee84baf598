// Environment texts: %NAME% expanded from the process environment.
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <cstdlib>
#include <cstring>
#include <string>

// The process environment as the C library keeps it, scanned by LookUp when the exact name is not
// set.
extern char** environ;

namespace {

// The value of the variable named (Latin-1), found in the exact letter case
// first and then without regard to case, as Latin-1; false when it is not set.
bool LookUp(const std::string& name, std::string& value)
{
    const std::string wanted = win32layer::Latin1ToUtf8(name);
    if (const char* exact = std::getenv(wanted.c_str())) {
        value = win32layer::Utf8ToLatin1(exact);
        return true;
    }
    // The first entry whose name matches without regard to case wins; the scan stops at the null
    // entry that ends the array.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        // Only the part before the first "=" is the name, converted to Latin-1 before the
        // comparison.
        if (equals != nullptr &&
            win32layer::EqualsIgnoreCase(win32layer::Utf8ToLatin1(std::string_view(*entry, equals - *entry)), name)) {
            value = win32layer::Utf8ToLatin1(equals + 1);
            return true;
        }
    }
    return false;
}

// A "%" that opens an unknown name is kept with the name, and the closing "%"
// may open the next name.
std::u16string Expand(const std::u16string& source)
{
    std::u16string out;
    size_t i = 0;
    while (i < source.size()) {
        // A "%" with no later "%" is copied as a plain character, as is every character that is
        // not "%".
        const size_t close = source[i] == u'%' ? source.find(u'%', i + 1) : std::u16string::npos;
        if (close == std::u16string::npos) {
            out += source[i++];
            continue;
        }
        std::string name;
        // An empty name, as in "%%", is never looked up, so "%%" comes out unchanged.
        bool latin1 = close > i + 1;
        for (size_t k = i + 1; k < close; ++k) {
            // A character above 0xFF cannot be a Latin-1 name; the text between the signs is then
            // kept as it stands.
            latin1 = latin1 && source[k] < 0x100;
            name += static_cast<char>(source[k] & 0xFF);
        }
        std::string value;
        if (latin1 && LookUp(name, value)) {
            out += win32layer::Latin1ToUtf16(value);
            i = close + 1;
        } else {
            // For "%NOPE%X%" the text "%NOPE" is kept and i stays on the closing "%", which then
            // opens "X".
            out.append(source, i, close - i);
            i = close;
        }
    }
    return out;
}

}  // namespace

extern "C" {

DWORD WINAPI ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size)
{
    if (source == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Both the source and the values are Latin-1, so the result narrows back.
    std::string expanded;
    win32layer::Utf16ToLatin1(Expand(win32layer::Latin1ToUtf16(source)), expanded);
    // The count includes the terminating null and is returned whether or not the result fitted, so
    // a caller can size the buffer and call again.
    const DWORD needed = static_cast<DWORD>(expanded.size() + 1);
    if (destination != nullptr && size >= needed) {
        std::memcpy(destination, expanded.c_str(), needed);
    }
    return needed;
}

DWORD WINAPI ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size)
{
    if (source == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string expanded = Expand(source);
    const DWORD needed = static_cast<DWORD>(expanded.size() + 1);
    if (destination != nullptr && size >= needed) {
        std::memcpy(destination, expanded.c_str(), needed * sizeof(char16_t));
    }
    return needed;
}

}  // extern "C"

extern "C" {

DWORD WINAPI GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size)
{
    std::string value;
    if (name == nullptr || name[0] == '\0' || !LookUp(name, value)) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // Too small a buffer returns the length plus the null: for "abc", size 3 returns 4, while size
    // 4 copies and returns 3.
    if (buffer == nullptr || size <= value.size()) {
        return static_cast<DWORD>(value.size() + 1);
    }
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return static_cast<DWORD>(value.size());
}

BOOL WINAPI SetEnvironmentVariableA(LPCSTR name, LPCSTR value)
{
    // A name containing "=" is refused here because setenv refuses it too.
    if (name == nullptr || name[0] == '\0' || std::strchr(name, '=') != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string linuxName = win32layer::Latin1ToUtf8(name);
    const int result = value == nullptr ? unsetenv(linuxName.c_str())
                                        : setenv(linuxName.c_str(), win32layer::Latin1ToUtf8(value).c_str(), 1);
    // Every failure of setenv or unsetenv is reported as ERROR_NOT_ENOUGH_MEMORY.
    if (result != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
