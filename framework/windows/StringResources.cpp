/*
 * Reads string-table entries of the program's module in a chosen language, with a neutral-language
 * fallback, and wraps any resource's data in a MemoryStream. A lookup finds the id's block of 16
 * strings and walks its length-prefixed entries up to the wanted one.
 */
#include "framework/windows/StringResources.h"

#include <cstring>
#include <vector>

std::string LoadStringForLanguage(UINT id, LANGID language)
{
    HMODULE module = GetModuleHandleA(nullptr);
    // Strings come in blocks of 16, block n + 1 holding ids 16n to 16n + 15.
    HRSRC resource = FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA(id / 16 + 1), language);
    if (resource == nullptr) {
        return std::string();
    }
    HGLOBAL data = LoadResource(module, resource);
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(data));
    const size_t size = SizeofResource(module, resource);
    if (bytes == nullptr) {
        return std::string();
    }
    // Each entry is a 16-bit length and that many UTF-16 units; the block's
    // size bounds every step, whatever the lengths say.
    size_t offset = 0;
    // For example id 35 is entry 3 of block 3, so entries 0 to 2 are skipped.
    for (UINT entry = 0; entry <= id % 16; ++entry) {
        if (offset + 2 > size) {
            return std::string();
        }
        const size_t length = bytes[offset] | (size_t(bytes[offset + 1]) << 8);
        offset += 2;
        // Checked against what is left of the block, so no length reads past it.
        if (length * 2 > size - offset) {
            return std::string();
        }
        if (entry == id % 16) {
            // An empty entry reads the same as a missing one.
            if (length == 0) {
                return std::string();
            }
            std::vector<WCHAR> wide(length);
            std::memcpy(wide.data(), bytes + offset, length * 2);
            // The first call measures the ANSI length, the second converts; no terminator is
            // stored in the text.
            const int needed = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(length), nullptr, 0, nullptr, nullptr);
            std::string text(size_t(needed > 0 ? needed : 0), '\0');
            if (needed > 0) {
                WideCharToMultiByte(CP_ACP, 0, wide.data(), int(length), text.data(), needed, nullptr, nullptr);
            }
            return text;
        }
        offset += length * 2;
    }
    return std::string();
}

std::string LoadStringUserLanguage(UINT id)
{
    std::string text = LoadStringForLanguage(id, GetUserDefaultLangID());
    if (text.empty()) {
        // Only an empty result falls back, so an entry empty in the user's language is also looked
        // up in the neutral one.
        text = LoadStringForLanguage(id, MAKELANGID(LANG_NEUTRAL, 0));
    }
    return text;
}

MemoryStream ResourceStream(HMODULE module, LPCSTR name, LPCSTR type)
{
    HRSRC resource = FindResourceA(module, name, type);
    if (resource == nullptr) {
        return MemoryStream();
    }
    const void* data = LockResource(LoadResource(module, resource));
    if (data == nullptr) {
        return MemoryStream();
    }
    return MemoryStream(static_cast<const uint8_t*>(data), SizeofResource(module, resource), 1);
}
