/*
 * Reads version numbers from Windows: file version blocks through the version API, string values
 * of a module's RT_VERSION resource, the platform and major/minor numbers from GetVersionExA, the
 * Internet Explorer version from the registry, and a DirectX level inferred from the versions of
 * system libraries. Versions travel as 64-bit values that pack four 16-bit parts, most significant
 * first, so plain integer comparison orders them. GetDirectXVersion builds system-folder paths,
 * versions them with GetFileVersion and feeds the results to DirectXVersionFromFiles, which walks
 * a fixed check table in which later passing entries overwrite earlier ones.
 */
#include "framework/windows/Versions.h"

#include "Common/settings/WinRegistry.h"
#include "Common/text/Convert.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr uint64_t V(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // Each part is masked to 16 bits, so a larger part wraps instead of spilling into its
    // neighbour; V(4, 7, 0, 700) is 0x00040007000002BC.
    return uint64_t(a & 0xFFFF) << 48 | uint64_t(b & 0xFFFF) << 32 | uint64_t(c & 0xFFFF) << 16 | (d & 0xFFFF);
}

enum class Condition {
    AtLeast,          // at least `version`
    AtLeastOrMajor5,  // at least `version`, or major 5 and at least `major5`
    Major4OrMajor5,   // major 4 and at least `version`, or major 5 and at least `major5`
    HasVersion,       // any version at all
};

struct DirectXCheck {
    const char* file;
    Condition condition;
    uint64_t version;
    uint64_t major5;
    // The value returned when this is the last check in the table to pass.
    int result;
};

// In their order: each check that passes sets the result.
const DirectXCheck kDirectXChecks[] = {
    {"ddraw.dll", Condition::AtLeast, V(4, 2, 0, 95), 0, 0x100},
    {"ddraw.dll", Condition::AtLeast, V(4, 3, 0, 1096), 0, 0x200},
    {"ddraw.dll", Condition::AtLeast, V(4, 4, 0, 68), 0, 0x300},
    {"d3drg8x.dll", Condition::AtLeast, V(4, 4, 0, 70), 0, 0x301},
    {"ddraw.dll", Condition::AtLeast, V(4, 5, 0, 155), 0, 0x500},
    {"ddraw.dll", Condition::AtLeast, V(4, 6, 0, 318), 0, 0x600},
    {"ddraw.dll", Condition::AtLeast, V(4, 6, 0, 436), 0, 0x601},
    {"dplayx.dll", Condition::AtLeast, V(4, 6, 3, 518), 0, 0x602},
    {"ddraw.dll", Condition::AtLeastOrMajor5, V(4, 7, 0, 700), V(5, 0, 2180, 1), 0x700},
    {"dinput.dll", Condition::AtLeast, V(4, 7, 0, 716), 0, 0x701},
    {"ddraw.dll", Condition::Major4OrMajor5, V(4, 8, 0, 400), V(5, 1, 2258, 400), 0x800},
    {"d3d8.dll", Condition::Major4OrMajor5, V(4, 8, 1, 881), V(5, 1, 2600, 881), 0x801},
    {"d3d8.dll", Condition::Major4OrMajor5, V(4, 8, 1, 901), V(5, 1, 2600, 901), 0x802},
    {"mpg2splt.ax", Condition::AtLeast, V(6, 3, 1, 885), 0, 0x803},
    {"dpnet.dll", Condition::Major4OrMajor5, V(4, 9, 0, 134), V(5, 2, 3677, 134), 0x804},
    {"d3d9.dll", Condition::HasVersion, 0, 0, 0x900},
};

bool Passes(const DirectXCheck& check, uint64_t version)
{
    // The top 16 bits are the major part; major5 is computed for every condition but only the two
    // Major5 conditions use it. For example, 5.1.2600.901 against the d3d8.dll row with V(5, 1,
    // 2600, 901) has major 5 and is not below major5, so it passes although it is above V(4, 8, 1,
    // 901) only through the major-5 branch.
    const uint64_t major = version >> 48;
    const bool major5 = major == 5 && CompareVersion(version, check.major5) >= 0;
    switch (check.condition) {
    case Condition::AtLeast: return CompareVersion(version, check.version) >= 0;
    case Condition::AtLeastOrMajor5: return CompareVersion(version, check.version) >= 0 || major5;
    case Condition::Major4OrMajor5: return (major == 4 && CompareVersion(version, check.version) >= 0) || major5;
    // Passes whenever the callback reported a version at all.
    case Condition::HasVersion: return true;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

}  // namespace

HRESULT GetFileVersion(const char* fileName, uint32_t out[2])
{
    if (fileName == nullptr || out == nullptr) {
        return E_INVALIDARG;
    }
    DWORD handle = 0;
    // A zero size covers a missing file as well as one without a version resource; both become
    // E_FAIL.
    const DWORD size = GetFileVersionInfoSizeA(fileName, &handle);
    if (size == 0) {
        return E_FAIL;
    }
    // Value-initialised so the block starts zeroed; nothrow turns an allocation failure into
    // E_OUTOFMEMORY instead of an exception.
    const std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[size]());
    if (block == nullptr) {
        return E_OUTOFMEMORY;
    }
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The root query "\\" yields the fixed file info; a null pointer or a result shorter than the
    // structure is treated as no version.
    if (!GetFileVersionInfoA(fileName, handle, size, block.get()) ||
        !VerQueryValueA(block.get(), "\\", reinterpret_cast<void**>(&info), &length) || info == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return E_FAIL;
    }
    out[1] = info->dwFileVersionMS;
    out[0] = info->dwFileVersionLS;
    return S_OK;
}

uint64_t MakeVersion(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return V(a, b, c, d); }

int CompareVersion(uint64_t version1, uint64_t version2)
{
    // Exact because of the packed layout: the first part decides unless equal, then the next, and
    // so on.
    return version1 < version2 ? -1 : (version1 > version2 ? 1 : 0);
}

void ParseVersionText(const std::string& text, int* out1, int* out2, int* out3, int* out4)
{
    // Blanks and NULs are dropped first, so "6, 0, 2900" becomes "6,0,2900".
    std::string clean;
    for (char c : text) {
        if (c != ' ' && c != '\0') {
            clean += c;
        }
    }
    // Any dot makes the dot the separator; otherwise the comma is used, and with neither the whole
    // text becomes the first number.
    const char separator = clean.find('.') != std::string::npos ? '.' : ',';
    int* outs[3] = {out1, out2, out3};
    size_t start = 0;
    for (int* out : outs) {
        // A start past the end means the previous field had no separator after it; the remaining
        // outputs, out4 included, are left untouched. For "5", out1 gets 5 and the function
        // returns here.
        if (start > clean.size()) {
            return;
        }
        const size_t end = clean.find(separator, start);
        if (out != nullptr) {
            *out = Convert::ToI32(clean.substr(start, end == std::string::npos ? std::string::npos : end - start), 10);
        }
        // For "1.2.3", after out3 start becomes 6, past the length of 5, so out4 is not written.
        start = end == std::string::npos ? clean.size() + 1 : end + 1;
    }
    // out4 takes the whole remainder, so any text past a fourth separator is handed to ToI32 as it
    // stands.
    if (start < clean.size() && out4 != nullptr) {
        *out4 = Convert::ToI32(clean.substr(start), 10);
    }
}

bool GetVersionFromResource(HMODULE module, UINT resourceId, int* out1, int* out2, int* out3, int* out4,
                            const char* valueName)
{
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), RT_VERSION);
    if (resource == nullptr) {
        return false;
    }
    const DWORD size = SizeofResource(module, resource);
    // A null lock or an empty resource counts as a missing resource.
    const void* data = LockResource(LoadResource(module, resource));
    if (data == nullptr || size == 0) {
        return false;
    }
    // VerQueryValueA may write into the block: work on a copy.
    std::vector<BYTE> block(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    const WORD* translations = nullptr;
    UINT length = 0;
    // Without a translation table the resource still counts as found: true is returned and the
    // outputs stay untouched.
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", (void**)&translations, &length)) {
        return true;
    }
    // length is in bytes, so length / 2 WORDs hold language/code-page pairs; i steps one pair at a
    // time and the condition keeps i + 1 inside the table.
    for (UINT i = 0; i + 1 < length / 2; i += 2) {
        char path[260];
        // The two WORDs form the eight-hex-digit key under StringFileInfo; a null valueName asks
        // for an empty name.
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translations[i], translations[i + 1],
                      valueName != nullptr ? valueName : "");
        const char* text = nullptr;
        UINT textLength = 0;
        // The first language that has the value wins; a textLength that counts a terminating NUL
        // is harmless because ParseVersionText drops NULs.
        if (VerQueryValueA(block.data(), path, (void**)&text, &textLength) && text != nullptr) {
            ParseVersionText(std::string(text, textLength), out1, out2, out3, out4);
            break;
        }
    }
    return true;
}

int OSVersionClass(DWORD platform, DWORD major, DWORD minor)
{
    switch (platform) {
    case VER_PLATFORM_WIN32s: return 1;
    case VER_PLATFORM_WIN32_WINDOWS:
        // Any other 9x major/minor pair, such as 4.0, yields 0.
        if (major == 4 && minor == 10) {
            return 3;
        }
        return major == 4 && minor == 90 ? 4 : 0;
    case VER_PLATFORM_WIN32_NT:
        // Tested before the other NT cases, so every release from 6.2 on, and any major above 6,
        // maps to 12.
        if (major > 6 || (major == 6 && minor >= 2)) {
            return 12;
        }
        if (major == 3 && minor == 51) {
            return 5;
        }
        if (major == 4 && minor == 0) {
            return 6;
        }
        if (major == 5) {
            return minor == 0 ? 7 : minor == 1 ? 8 : minor == 2 ? 9 : 0;
        }
        if (major == 6) {
            // Only minor 1 can still reach 11, since minors from 2 up returned above.
            return minor == 0 ? 10 : 11;
        }
        // NT majors below 5 other than 3.51 and 4.0 give 0.
        return 0;
    default: return 0;
    }
}

int GetOSVersionClass()
{
    OSVERSIONINFOA info{};
    // GetVersionExA needs the size field set to accept the structure.
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) {
        return 0;
    }
    return OSVersionClass(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

int GetIEVersion()
{
    const char key[] = "SOFTWARE\\Microsoft\\Internet Explorer";
    char text[WinRegistry::kTextSize];
    // Version is tried first; only when it cannot be read is IVer mapped by the table below, and
    // any unlisted IVer gives 0.
    if (WinRegistry::GetString(HKEY_LOCAL_MACHINE, key, "Version", text)) {
        return Convert::ToI32(text, 10);
    }
    if (WinRegistry::GetString(HKEY_LOCAL_MACHINE, key, "IVer", text)) {
        switch (Convert::ToI32(text, 10)) {
        case 103: return 3;
        case 101:
        case 102: return 2;
        case 100: return 1;
        default: return 0;
        }
    }
    return 0;
}

int DirectXVersionFromFiles(const std::function<bool(const char* file, uint64_t& version)>& fileVersion)
{
    // Stays 0 when nothing passes; every passing check overwrites it, so table order decides, and
    // a failing check does not stop the later ones.
    int result = 0;
    for (const DirectXCheck& check : kDirectXChecks) {
        uint64_t version = 0;
        // A file the callback cannot version skips its check, HasVersion included.
        if (fileVersion(check.file, version) && Passes(check, version)) {
            result = check.result;
        }
    }
    return result;
}

int GetDirectXVersion()
{
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    // Zero signals failure, and a length at or above the buffer size means the path did not fit.
    if (length == 0 || length >= sizeof folder) {
        return 0;
    }
    return DirectXVersionFromFiles([&folder](const char* file, uint64_t& version) {
        char path[MAX_PATH * 2];
        // The buffer is twice MAX_PATH so the folder and file name fit; snprintf truncates if they
        // ever do not.
        std::snprintf(path, sizeof path, "%s\\%s", folder, file);
        uint32_t parts[2] = {0, 0};
        if (GetFileVersion(path, parts) != S_OK) {
            return false;
        }
        // Reassembles the packed layout: the MS DWORD holds the first two parts and the LS DWORD
        // the last two, matching MakeVersion.
        version = uint64_t(parts[1]) << 32 | parts[0];
        return true;
    });
}
