/*
 * Decides Administrators membership by reading the current process token's group list into a byte
 * buffer, growing it once if the first read reports it too small, then comparing each listed SID
 * with a freshly built built-in Administrators SID, which is freed before returning.
 */
#include "framework/windows/UserRights.h"

#include "win32/win32.h"

#include <cstddef>
#include <cstring>
#include <vector>

bool IsUserAdmin()
{
    // The high bit of GetVersion marks the non-NT line; those systems are answered without any
    // token lookup.
    if ((GetVersion() & 0x80000000u) != 0) {
        return true;
    }
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    std::vector<BYTE> buffer(1024);
    DWORD needed = 0;
    bool read = GetTokenInformation(token, TokenGroups, buffer.data(), DWORD(buffer.size()), &needed) != FALSE;
    // Only one retry is made: a second shortfall or any other error leaves read false and the
    // function reports false.
    if (!read && GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed > buffer.size()) {
        buffer.resize(needed);
        read = GetTokenInformation(token, TokenGroups, buffer.data(), DWORD(buffer.size()), &needed) != FALSE;
    }
    CloseHandle(token);
    if (!read) {
        return false;
    }
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &administrators)) {
        return false;
    }
    DWORD count = 0;
    // The count and the entries are copied out byte-wise rather than read through a TOKEN_GROUPS
    // cast of the buffer.
    std::memcpy(&count, buffer.data(), sizeof count);
    const size_t first = offsetof(TOKEN_GROUPS, Groups);
    bool found = false;
    // The bound also stops at the end of the buffer, so a count that overstates the entries
    // present cannot read past it.
    for (DWORD i = 0; i < count && first + (i + 1) * sizeof(SID_AND_ATTRIBUTES) <= buffer.size() && !found; ++i) {
        SID_AND_ATTRIBUTES entry;
        std::memcpy(&entry, buffer.data() + first + i * sizeof entry, sizeof entry);
        found = EqualSid(entry.Sid, administrators) != FALSE;
    }
    FreeSid(administrators);
    return found;
}
