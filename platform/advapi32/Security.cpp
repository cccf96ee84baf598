// The process token and security identifiers: the token's groups follow the
// Linux identity of the process (root counts as an administrator).
#include "../kernel32/HandleTable.h"
#include "win32/win32.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

using win32layer::HandleTable;
using win32layer::KernelObject;

namespace {

// A token carries no data of its own. GetTokenInformation recomputes the groups from the process
// identity on every call, so when a handle is checked only the object's type matters.
class TokenObject : public KernelObject {};

// A SID's bytes: revision 1, the count, the authority and the
// sub-authorities.
std::vector<BYTE> SidBytes(const SID_IDENTIFIER_AUTHORITY& authority, const std::vector<DWORD>& subAuthorities)
{
    // Each sub-authority adds four bytes in the host's byte order. With the two leading bytes and
    // the six authority bytes the result is 8 + 4·n bytes, for example 12 for the world SID with
    // its one sub-authority.
    std::vector<BYTE> bytes{1, BYTE(subAuthorities.size())};
    bytes.insert(bytes.end(), authority.Value, authority.Value + 6);
    for (DWORD sub : subAuthorities) {
        const BYTE* p = reinterpret_cast<const BYTE*>(&sub);
        bytes.insert(bytes.end(), p, p + 4);
    }
    return bytes;
}

// Reads only the count byte, which matches what SidBytes builds: two sub-authorities give 8 + 4·2
// = 16 bytes.
size_t SidLength(PSID sid) { return 8 + 4 * size_t(static_cast<const BYTE*>(sid)[1]); }

// Every process gets the world and users groups; an effective user id of 0 adds the administrators
// group as a third.
std::vector<std::vector<BYTE>> ProcessGroups()
{
    const SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    const SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    std::vector<std::vector<BYTE>> groups = {SidBytes(world, {SECURITY_WORLD_RID}),
                                             SidBytes(nt, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS})};
    if (geteuid() == 0) {
        groups.push_back(SidBytes(nt, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS}));
    }
    return groups;
}

}  // namespace

extern "C" {

BOOL WINAPI OpenProcessToken(HANDLE process, DWORD, PHANDLE token)
{
    // Only the current-process pseudo-handle is accepted and the access mask is not checked; each
    // call adds a new handle.
    if (process != GetCurrentProcess() || token == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *token = HandleTable::Instance().Add(std::make_shared<TokenObject>());
    return TRUE;
}

BOOL WINAPI GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass, LPVOID information,
                                DWORD length, LPDWORD returnLength)
{
    // The handle must name a TokenObject, not just any kernel object in the table.
    if (std::dynamic_pointer_cast<TokenObject>(HandleTable::Instance().Find(token)) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // TokenGroups is the only class answered.
    if (informationClass != TokenGroups || returnLength == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::vector<std::vector<BYTE>> groups = ProcessGroups();
    // The SID_AND_ATTRIBUTES array comes first and the SID bytes follow it in the same buffer, so
    // each entry's pointer points inside the caller's block. For a process not running as root
    // this is the header, two entries, then 12 + 16 SID bytes.
    const size_t arrayBytes = offsetof(TOKEN_GROUPS, Groups) + groups.size() * sizeof(SID_AND_ATTRIBUTES);
    size_t needed = arrayBytes;
    for (const std::vector<BYTE>& sid : groups) {
        needed += sid.size();
    }
    *returnLength = DWORD(needed);
    if (information == nullptr || length < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    BYTE* out = static_cast<BYTE*>(information);
    auto* list = static_cast<TOKEN_GROUPS*>(information);
    list->GroupCount = DWORD(groups.size());
    size_t offset = arrayBytes;
    for (size_t i = 0; i < groups.size(); ++i) {
        std::memcpy(out + offset, groups[i].data(), groups[i].size());
        SID_AND_ATTRIBUTES entry{out + offset, SE_GROUP_MANDATORY | SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_ENABLED};
        std::memcpy(reinterpret_cast<BYTE*>(list->Groups) + i * sizeof entry, &entry, sizeof entry);
        offset += groups[i].size();
    }
    return TRUE;
}

BOOL WINAPI AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD sub0, DWORD sub1,
                                     DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7, PSID* sid)
{
    // A count above 8 is refused. Only the first count sub-authorities are used, so a count of 0
    // gives an 8-byte SID.
    if (authority == nullptr || sid == nullptr || count > 8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD all[8] = {sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7};
    const std::vector<BYTE> bytes = SidBytes(*authority, std::vector<DWORD>(all, all + count));
    // The block comes from malloc so that FreeSid can release it with free.
    void* block = std::malloc(bytes.size());
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    std::memcpy(block, bytes.data(), bytes.size());
    *sid = block;
    return TRUE;
}

BOOL WINAPI EqualSid(PSID sid1, PSID sid2)
{
    if (sid1 == nullptr || sid2 == nullptr) {
        return FALSE;
    }
    // The count byte and the whole block, revision and authority included, must match; differing
    // counts fail before memcmp runs.
    const size_t length = SidLength(sid1);
    return length == SidLength(sid2) && std::memcmp(sid1, sid2, length) == 0;
}

PSID WINAPI FreeSid(PSID sid)
{
    std::free(sid);
    return nullptr;
}

}  // extern "C"
