// Version numbers of files, of resources and of the system: the file-version
// block of a file, the version strings of a module's version resource, the
// Windows version class and the Internet Explorer and DirectX versions.
#pragma once

#include "win32/win32.h"

#include <cstdint>
#include <functional>
#include <string>

// out[1] = the most significant version pair, out[0] = the least. S_OK,
// E_INVALIDARG for a null argument, E_FAIL for a file without a version
// block, E_OUTOFMEMORY when the block cannot be had.
HRESULT GetFileVersion(const char* fileName, uint32_t out[2]);
uint64_t MakeVersion(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
// -1, 0 or 1, the most significant pair first.
int CompareVersion(uint64_t version1, uint64_t version2);

// The numbers of a version string (such as FileVersion) of the module's
// RT_VERSION resource, in the first language listed that has it: the first
// three to out1 to out3 as far as present, the rest to out4. False when the
// resource is missing.
bool GetVersionFromResource(HMODULE module, UINT resourceId, int* out1, int* out2, int* out3, int* out4,
                            const char* valueName);

// The numbers of a version text: blanks and NULs removed, separated by "."
// or, when there is none, by ","; the fourth takes the rest of the text.
void ParseVersionText(const std::string& text, int* out1, int* out2, int* out3, int* out4);

// The class of a Windows version: 1 Win32s, 3 98, 4 Me, 5 NT 3.51, 6 NT 4,
// 7 2000, 8 XP, 9 2003, 10 Vista, 11 7, 12 8 and later; 0 for others.
int OSVersionClass(DWORD platform, DWORD major, DWORD minor);
int GetOSVersionClass();

int GetIEVersion();

// The DirectX version from the file versions of its libraries, asked of
// `fileVersion` (file name, version out -> whether the file has one).
int DirectXVersionFromFiles(const std::function<bool(const char* file, uint64_t& version)>& fileVersion);
// The same over the files of the system folder; 0 when there is none.
int GetDirectXVersion();
