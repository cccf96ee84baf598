// Free functions over the Windows registry: text, 32-bit and binary values,
// deleting keys and values, testing a key for emptiness, and the tasks built
// on them (file types, usage counters, uninstall entries). Each function
// opens the key it needs, does one thing and closes it again. Failures show
// only in the result.
#pragma once

#include "win32/advapi32.h"

#include <cstdint>
#include <string>

namespace WinRegistry {

constexpr uint32_t kTextSize = 260;

// A null or empty value name means the key's default value throughout.

// Opens the key for writing, or creates it; a null text writes nothing.
bool SetString(HKEY root, const char* subKey, const char* valueName, const char* text);
bool SetBinary(HKEY root, const char* subKey, const char* valueName, const void* bytes, uint32_t count);

// At most 260 bytes; the output always ends in a zero, so a value of 260
// characters is cut to 259. A REG_EXPAND_SZ value is expanded.
bool GetString(HKEY root, const char* subKey, const char* valueName, char (&output)[kTextSize]);
// Any length; the text ends at the value's first zero.
bool GetString(HKEY root, const std::string& subKey, const std::string& valueName, std::string& output);
bool GetStringW(HKEY root, const std::u16string& subKey, const std::u16string& valueName, std::u16string& output);
// At most 4 bytes of any type; 0 first.
bool GetDword(HKEY root, const char* subKey, const char* valueName, int32_t& output);
// At most `size` bytes; the buffer is zeroed first.
bool GetBinary(HKEY root, const char* subKey, const char* valueName, void* buffer, uint32_t size);

// True when the key is gone afterwards: deleted now or absent before. A key
// that still has sub-keys stays and gives false.
bool DeleteKey(HKEY root, const char* subKey);
bool DeleteValue(HKEY root, const char* subKey, const char* valueName);
// Also true when the key cannot be opened or read.
bool IsKeyEmpty(HKEY root, const char* subKey);

// The extension's default value names "<type>.Document", which holds the
// type, its icon and its open command.
bool RegisterFileType(const char* extension, const char* typeName, const char* iconLocation, const char* openCommand);
bool IsFileTypeRegistered(const char* extension, const char* typeName);
bool UnregisterFileType(const char* extension, const char* typeName);

// A counter under "Software\<product>" of the current user or the machine.
int32_t IncrementUsageCount(const char* product, const char* valueName, bool perUser);
// True when the count is gone (also when there was none).
bool DecrementUsageCount(const char* product, const char* valueName, bool perUser);

// The uninstall entry "<name>" of the machine, written anew.
bool SetUninstallEntry(const char* name, const char* displayName, const char* uninstallCommand);

// A value of an open key, at most 260 bytes, always zero-terminated (a value
// of 260 characters is cut to 259); empty on failure. `type` may be null.
bool ReadText(HKEY key, const char* valueName, char (&output)[kTextSize], DWORD* type);

}  // namespace WinRegistry
