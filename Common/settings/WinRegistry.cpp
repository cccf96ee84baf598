/*
 * Wraps the ANSI and wide registry calls so that each public function opens one key with only the
 * access it needs, does its read or write, and closes the key before returning. Fixed-size reads
 * go through ReadText into kTextSize buffers, while the std::string and u16string readers size
 * their buffer with a first query. The file-type, usage-counter and uninstall helpers are built
 * from SetString, GetString, DeleteValue, IsKeyEmpty and DeleteKey. They compose key names with
 * Compose first, so a name too long for its buffer stops the task before anything is written.
 */
#include "Common/settings/WinRegistry.h"

#include "Common/text/Convert.h"
#include "Common/io/Path.h"
#include "win32/win32.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace WinRegistry {
namespace {

constexpr size_t kFileTypeKeySize = 268;
constexpr size_t kProductKeySize = 264;
// The number of characters in the expansion buffers of the string and u16string readers; an
// expanded text that needs more fails the read.
constexpr DWORD kExpandSize = 32768;

// Formats into a fixed buffer; false (and nothing to use) when the text does
// not fit, so that no key is written under a cut name.
bool Compose(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
bool Compose(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // vsnprintf returns the full length wanted, so a length equal to size means the terminator was
    // cut off: 268 needed characters in a 268-byte buffer gives false.
    return length >= 0 && static_cast<size_t>(length) < size;
}

bool OpenForWriting(HKEY root, const char* subKey, HKEY& key)
{
    // Tries the narrow write access first; any failure falls back to RegCreateKeyExA, which opens
    // the key if it exists and creates it otherwise.
    if (RegOpenKeyExA(root, subKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        return true;
    }
    // A writable empty class string, because RegCreateKeyExA takes a non-const pointer.
    char noClass[] = "";
    return RegCreateKeyExA(root, subKey, 0, noClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
           ERROR_SUCCESS;
}

// A null text writes nothing and succeeds.
bool SetText(HKEY key, const char* valueName, const char* text)
{
    // The length includes the terminating zero, as REG_SZ data expects.
    return text == nullptr || RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                             static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

}  // namespace

bool ReadText(HKEY key, const char* valueName, char (&output)[kTextSize], DWORD* type)
{
    std::memset(output, 0, sizeof output);
    DWORD size = sizeof output;
    // A value larger than the buffer fails the query, which leaves the output empty rather than
    // partly filled.
    if (RegQueryValueExA(key, valueName, nullptr, type, reinterpret_cast<BYTE*>(output), &size) != ERROR_SUCCESS) {
        output[0] = '\0';
        return false;
    }
    // A value that fills all 260 bytes without its own terminator loses its last character here.
    output[kTextSize - 1] = '\0';
    return true;
}

bool SetString(HKEY root, const char* subKey, const char* valueName, const char* text)
{
    HKEY key = nullptr;
    if (!OpenForWriting(root, subKey, key)) {
        return false;
    }
    const bool written = SetText(key, valueName, text);
    RegCloseKey(key);
    return written;
}

bool SetBinary(HKEY root, const char* subKey, const char* valueName, const void* bytes, uint32_t count)
{
    HKEY key = nullptr;
    if (!OpenForWriting(root, subKey, key)) {
        return false;
    }
    const bool written =
        RegSetValueExA(key, valueName, 0, REG_BINARY, static_cast<const BYTE*>(bytes), count) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

bool GetString(HKEY root, const char* subKey, const char* valueName, char (&output)[kTextSize])
{
    std::memset(output, 0, sizeof output);
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    char value[kTextSize];
    DWORD type = REG_NONE;
    const bool read = ReadText(key, valueName, value, &type);
    RegCloseKey(key);
    if (!read) {
        return false;
    }
    if (type != REG_EXPAND_SZ) {
        // Copies the whole buffer, zero tail included, since ReadText has already terminated it.
        std::memcpy(output, value, sizeof output);
        return true;
    }
    const DWORD needed = ExpandEnvironmentStringsA(value, output, kTextSize);
    // ExpandEnvironmentStringsA returns the number of characters needed including the terminator,
    // or 0 on failure; more than kTextSize means the expansion did not fit.
    if (needed == 0 || needed > kTextSize) {
        output[0] = '\0';
        return false;
    }
    return true;
}

bool GetString(HKEY root, const std::string& subKey, const std::string& valueName, std::string& output)
{
    output.clear();
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::string value;
    // The first query, with no buffer, only asks for the size in bytes; the second reads into a
    // buffer of that size.
    bool read = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    if (read) {
        value.resize(size);
        read = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
               ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (!read) {
        return false;
    }
    // The second query may report fewer bytes than the first; the text then ends at its first
    // zero, which also drops the stored terminator.
    value.resize(std::min<size_t>(size, value.size()));
    value = value.substr(0, value.find('\0'));
    if (type != REG_EXPAND_SZ) {
        output = value;
        return true;
    }
    std::vector<char> expanded(kExpandSize);
    const DWORD needed = ExpandEnvironmentStringsA(value.c_str(), expanded.data(), kExpandSize);
    if (needed == 0 || needed > kExpandSize) {
        return false;
    }
    output = expanded.data();
    return true;
}

bool GetStringW(HKEY root, const std::u16string& subKey, const std::u16string& valueName, std::u16string& output)
{
    output.clear();
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::u16string value;
    bool read = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    if (read) {
        // Sizes are in bytes; an odd count such as 7 rounds up to 4 characters so that no byte is
        // lost.
        value.resize((size + 1) / 2);
        read = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
               ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (!read) {
        return false;
    }
    value.resize(std::min<size_t>(size / 2, value.size()));
    value = value.substr(0, value.find(u'\0'));
    if (type != REG_EXPAND_SZ) {
        output = value;
        return true;
    }
    std::vector<char16_t> expanded(kExpandSize);
    const DWORD needed = ExpandEnvironmentStringsW(value.c_str(), expanded.data(), kExpandSize);
    if (needed == 0 || needed > kExpandSize) {
        return false;
    }
    output = expanded.data();
    return true;
}

bool GetDword(HKEY root, const char* subKey, const char* valueName, int32_t& output)
{
    output = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    // Only 4 bytes fit, so a longer value fails; a shorter one fills the first bytes and leaves
    // the rest of the zeroed output as it is.
    DWORD size = sizeof output;
    const bool read =
        RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&output), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return read;
}

bool GetBinary(HKEY root, const char* subKey, const char* valueName, void* buffer, uint32_t size)
{
    std::memset(buffer, 0, size);
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD read = size;
    const bool ok =
        RegQueryValueExA(key, valueName, nullptr, nullptr, static_cast<BYTE*>(buffer), &read) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool DeleteKey(HKEY root, const char* subKey)
{
    HKEY key = nullptr;
    // Opens the root itself, with a null sub-key, and deletes subKey relative to it.
    const LSTATUS opened = RegOpenKeyExA(root, nullptr, 0, KEY_SET_VALUE, &key);
    if (opened != ERROR_SUCCESS) {
        return opened == ERROR_FILE_NOT_FOUND || opened == ERROR_KEY_DELETED;  // no root, so no key
    }
    const LSTATUS deleted = RegDeleteKeyA(key, subKey);
    RegCloseKey(key);
    // A sub-key that is already absent still counts as deleted.
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

bool DeleteValue(HKEY root, const char* subKey, const char* valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    const bool deleted = RegDeleteValueA(key, valueName) == ERROR_SUCCESS;
    RegCloseKey(key);
    return deleted;
}

bool IsKeyEmpty(HKEY root, const char* subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return true;
    }
    DWORD subKeys = 0;
    DWORD values = 0;
    const bool read = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                                       nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    // A failed info query counts as empty.
    return !read || (subKeys == 0 && values == 0);
}

bool RegisterFileType(const char* extension, const char* typeName, const char* iconLocation, const char* openCommand)
{
    char documentKey[kFileTypeKeySize];
    char iconKey[kFileTypeKeySize];
    char commandKey[kFileTypeKeySize];
    // For typeName "Foo" the keys are "Foo.Document", "Foo.Document\\DefaultIcon" and
    // "Foo.Document\\shell\\open\\command"; if any name does not fit, nothing is written.
    if (!Compose(documentKey, sizeof documentKey, "%s.Document", typeName) ||
        !Compose(iconKey, sizeof iconKey, "%s.Document\\DefaultIcon", typeName) ||
        !Compose(commandKey, sizeof commandKey, "%s.Document\\shell\\open\\command", typeName)) {
        return false;
    }
    // The results of the first three writes are ignored; only the write of the open command
    // decides the result.
    SetString(HKEY_CLASSES_ROOT, extension, nullptr, documentKey);
    SetString(HKEY_CLASSES_ROOT, documentKey, nullptr, typeName);
    SetString(HKEY_CLASSES_ROOT, iconKey, nullptr, iconLocation);
    return SetString(HKEY_CLASSES_ROOT, commandKey, nullptr, openCommand);
}

bool IsFileTypeRegistered(const char* extension, const char* typeName)
{
    char documentKey[kFileTypeKeySize];
    char registered[kTextSize];
    if (!Compose(documentKey, sizeof documentKey, "%s.Document", typeName) ||
        !GetString(HKEY_CLASSES_ROOT, extension, nullptr, registered)) {
        return false;
    }
    // The type counts as registered only when the extension's default value names this type's
    // document key, compared with Path::CompareNoCase.
    return Path::CompareNoCase(registered, documentKey);
}

bool UnregisterFileType(const char* extension, const char* typeName)
{
    // Deletes the extension key only when it points at this type, so an extension claimed by
    // another type is left alone.
    return IsFileTypeRegistered(extension, typeName) && DeleteKey(HKEY_CLASSES_ROOT, extension);
}

int32_t IncrementUsageCount(const char* product, const char* valueName, bool perUser)
{
    const HKEY root = perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    char productKey[kProductKeySize];
    if (!Compose(productKey, sizeof productKey, "Software\\%s", product)) {
        return 0;
    }
    char count[kTextSize];
    // A missing or unreadable counter starts at 1.
    if (!GetString(root, productKey, valueName, count)) {
        SetString(root, productKey, valueName, "1");
        return 1;
    }
    // The count is parsed as unsigned decimal: "5" gives 6, and text with no leading digits reads
    // as 0 and gives 1.
    const int32_t next = static_cast<int32_t>(Convert::ToU32(count, 10) + 1u);
    SetString(root, productKey, valueName, std::to_string(next).c_str());
    return next;
}

bool DecrementUsageCount(const char* product, const char* valueName, bool perUser)
{
    const HKEY root = perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    char productKey[kProductKeySize];
    if (!Compose(productKey, sizeof productKey, "Software\\%s", product)) {
        return true;  // no counter can be stored under such a name
    }
    char count[kTextSize];
    if (!GetString(root, productKey, valueName, count)) {
        return true;
    }
    // "3" gives 2, which is written back and false is returned; "1" gives 0 and "0" wraps to -1,
    // and both of these remove the counter.
    const int32_t remaining = static_cast<int32_t>(Convert::ToU32(count, 10) - 1u);
    if (remaining > 0) {
        SetString(root, productKey, valueName, Convert::I64ToString(remaining).c_str());
        return false;
    }
    DeleteValue(root, productKey, valueName);
    // The product key is removed only when the counter was its last value and it has no sub-keys
    // left.
    if (IsKeyEmpty(root, productKey)) {
        DeleteKey(root, productKey);
    }
    return true;
}

bool SetUninstallEntry(const char* name, const char* displayName, const char* uninstallCommand)
{
    HKEY versionKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0,
                      KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &versionKey) != ERROR_SUCCESS) {
        return false;
    }
    const std::string entryName = std::string("Uninstall\\") + name;
    char noClass[] = "";
    HKEY entry = nullptr;
    DWORD disposition = 0;
    // Creating also opens an existing entry; disposition tells which of the two happened.
    auto create = [&] {
        return RegCreateKeyExA(versionKey, entryName.c_str(), 0, noClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, &entry, &disposition) == ERROR_SUCCESS;
    };
    if (!create()) {
        RegCloseKey(versionKey);
        return false;
    }
    // An existing entry is replaced as a whole, so that none of its old values stay.
    if (disposition == REG_OPENED_EXISTING_KEY) {
        RegCloseKey(entry);
        // Deleting first drops every old value. If the entry could not be deleted, for example
        // because it has sub-keys, recreating it only opens it again, and the disposition check
        // below returns false.
        RegDeleteKeyA(versionKey, entryName.c_str());
        if (!create()) {
            RegCloseKey(versionKey);
            return false;
        }
        if (disposition != REG_CREATED_NEW_KEY) {
            RegCloseKey(entry);
            RegCloseKey(versionKey);
            return false;
        }
    } else if (disposition != REG_CREATED_NEW_KEY) {
        RegCloseKey(entry);
        RegCloseKey(versionKey);
        return true;
    }
    // Null texts write nothing (see SetText), and the results of both writes are not checked.
    SetText(entry, "DisplayName", displayName);
    SetText(entry, "UninstallString", uninstallCommand);
    RegCloseKey(entry);
    RegCloseKey(versionKey);
    return true;
}

}  // namespace WinRegistry
