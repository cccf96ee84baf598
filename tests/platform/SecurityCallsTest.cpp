/*
 * Checks the win32 layer's security and shell calls against the running Linux process. The token
 * test fetches TokenGroups with the usual size probe, builds the built-in Users and Administrators
 * SIDs, and scans the returned entries for them, expecting Administrators only when the effective
 * user id is root. The shell test checks that folder browsing reports a cancel and that the shell
 * allocator hands out blocks at least as large as asked.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

TEST(SecurityCalls, TokenGroupsFollowTheLinuxIdentity)
{
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    DWORD needed = 0;
    BYTE tooSmall[8];
    // The 8-byte buffer is too small on purpose: the call must fail and put the size it needs in
    // needed, which the second call reuses.
    EXPECT_FALSE(GetTokenInformation(token, TokenGroups, tooSmall, sizeof tooSmall, &needed));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_GT(needed, sizeof tooSmall);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetTokenInformation(token, TokenGroups, buffer.data(), needed, &needed));
    EXPECT_TRUE(CloseHandle(token));

    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID users = nullptr;
    PSID administrators = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0, 0, 0,
                                         &users));
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                         &administrators));
    EXPECT_FALSE(EqualSid(users, administrators));
    DWORD count = 0;
    // Count and entries are copied out with memcpy because the byte vector gives no alignment for
    // DWORD or SID_AND_ATTRIBUTES; entry i lies i entry sizes past the Groups offset.
    std::memcpy(&count, buffer.data(), sizeof count);
    bool hasUsers = false;
    bool hasAdministrators = false;
    for (DWORD i = 0; i < count; ++i) {
        SID_AND_ATTRIBUTES entry;
        std::memcpy(&entry, buffer.data() + offsetof(TOKEN_GROUPS, Groups) + i * sizeof entry, sizeof entry);
        hasUsers = hasUsers || EqualSid(entry.Sid, users);
        hasAdministrators = hasAdministrators || EqualSid(entry.Sid, administrators);
    }
    EXPECT_TRUE(hasUsers);
    EXPECT_EQ(hasAdministrators, geteuid() == 0);
    EXPECT_EQ(FreeSid(users), nullptr);
    FreeSid(administrators);

    EXPECT_FALSE(OpenProcessToken(reinterpret_cast<HANDLE>(0x1234), TOKEN_QUERY, &token));
    EXPECT_FALSE(GetTokenInformation(nullptr, TokenGroups, buffer.data(), needed, &needed));
}

TEST(ShellCalls, FolderBrowsingEndsAsCancelled)
{
    char name[MAX_PATH] = "x";
    BROWSEINFOA info{};
    info.pszDisplayName = name;
    // Cancelled browsing returns null and empties the display name, which starts as "x" so the
    // clearing shows.
    EXPECT_EQ(SHBrowseForFolderA(&info), nullptr);
    EXPECT_STREQ(name, "");
    IMalloc* allocator = nullptr;
    ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
    void* block = allocator->Alloc(16);
    EXPECT_NE(block, nullptr);
    EXPECT_GE(allocator->GetSize(block), 16u);
    allocator->Free(block);
    allocator->Release();
}

}  // namespace
