/*
 * Pins down the GlobalAlloc family. A fixed block's handle is its data address. A moveable block
 * must be locked to get an address and keeps a lock count. The tests cover zero-sized blocks, how
 * GlobalUnlock signals that the count reached zero through the last error, the refusal of freed or
 * foreign handles, and how GlobalReAlloc grows, shrinks, moves or converts blocks while keeping
 * their bytes. Each GetLastError check is preceded by SetLastError, so a stale code cannot make
 * the check pass.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Scans byte by byte and returns false at the first non-zero byte; a count of 0 gives true.
bool AllZero(const void* bytes, size_t count)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        if (p[i] != 0) {
            return false;
        }
    }
    return true;
}

TEST(GlobalMemory, FixedBlockIsItsOwnAddressAndZeroed)
{
    HGLOBAL block = GlobalAlloc(GPTR, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), block);
    EXPECT_TRUE(AllZero(block, 100));
    EXPECT_EQ(GlobalSize(block), 100u);
    EXPECT_TRUE(GlobalUnlock(block));  // fixed blocks have no lock count
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, ZeroByteBlocks)
{
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 0);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(GlobalSize(fixed), 0u);
    EXPECT_EQ(GlobalFree(fixed), nullptr);

    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(moveable, nullptr);
    // A moveable block of size 0 has no bytes, so locking yields null; the reallocation to 8 bytes
    // with GMEM_ZEROINIT gives it zeroed bytes under the same handle.
    EXPECT_EQ(GlobalLock(moveable), nullptr);  // discarded until it is given bytes
    ASSERT_EQ(GlobalReAlloc(moveable, 8, GMEM_ZEROINIT), moveable);
    void* bytes = GlobalLock(moveable);
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(AllZero(bytes, 8));
    GlobalUnlock(moveable);
    EXPECT_EQ(GlobalFree(moveable), nullptr);
}

TEST(GlobalMemory, MoveableBlockCountsItsLocks)
{
    HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_NE(block, nullptr);
    void* first = GlobalLock(block);
    ASSERT_NE(first, nullptr);
    // A moveable handle is not its data address; the second lock returns the same address and
    // raises the count to 2.
    EXPECT_NE(first, block);
    EXPECT_TRUE(AllZero(first, 16));
    EXPECT_EQ(GlobalLock(block), first);

    EXPECT_TRUE(GlobalUnlock(block));  // still locked once
    // The error is set to something else first, so the check below shows that GlobalUnlock cleared
    // it when the count reached zero; one more unlock then reports ERROR_NOT_LOCKED.
    SetLastError(ERROR_INVALID_FUNCTION);
    EXPECT_FALSE(GlobalUnlock(block));  // now unlocked: zero with no error
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, StaleAndForeignHandlesAreRefused)
{
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 4);
    ASSERT_EQ(GlobalFree(block), nullptr);
    int onStack = 0;
    // Both a freed handle and a stack address the allocator never gave out are refused by each
    // call, and GlobalFree returns the handle instead of null.
    for (HGLOBAL handle : {block, static_cast<HGLOBAL>(&onStack)}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GlobalFree(handle), handle);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_FALSE(GlobalUnlock(handle));
        EXPECT_EQ(GlobalReAlloc(handle, 8, GMEM_MOVEABLE), nullptr);
    }
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, UnsatisfiableSizeFails)
{
    SetLastError(ERROR_SUCCESS);
    // A request of SIZE_MAX - 16 bytes fails with ERROR_NOT_ENOUGH_MEMORY, and a failed
    // reallocation leaves the old 4-byte block intact.
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, SIZE_MAX - 16), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_EQ(GlobalReAlloc(block, SIZE_MAX - 16, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(block), 4u);  // the old block is kept
    GlobalFree(block);
}

TEST(GlobalMemory, ReAllocKeepsTheBytesAndZeroesTheGrowth)
{
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 4);
    std::memcpy(block, "abcd", 4);

    // A fixed block grows only when it may move, and then its handle changes.
    EXPECT_EQ(GlobalReAlloc(block, 4096, GMEM_ZEROINIT), nullptr);
    HGLOBAL grown = GlobalReAlloc(block, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(GlobalSize(grown), 4096u);
    EXPECT_EQ(std::memcmp(grown, "abcd", 4), 0);
    // The 4092 bytes past the 4 copied ones are zero because GMEM_ZEROINIT was passed with the
    // growth.
    EXPECT_TRUE(AllZero(static_cast<char*>(grown) + 4, 4092));

    // Shrinking stays in place.
    EXPECT_EQ(GlobalReAlloc(grown, 2, 0), grown);
    EXPECT_EQ(GlobalSize(grown), 2u);
    EXPECT_EQ(GlobalFree(grown), nullptr);
}

TEST(GlobalMemory, LockedMoveableBlockMovesOnlyWhenAllowed)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "wxyz", 4);
    // Without GMEM_MOVEABLE, a locked block cannot grow. With it, the data may move but the handle
    // stays the same. The locks at the memcpy and memcmp leave a count of 2, hence the two
    // unlocks.
    EXPECT_EQ(GlobalReAlloc(block, 4096, 0), nullptr);
    EXPECT_EQ(GlobalReAlloc(block, 4096, GMEM_MOVEABLE), block);  // the handle stays
    EXPECT_EQ(std::memcmp(GlobalLock(block), "wxyz", 4), 0);
    GlobalUnlock(block);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, ModifyTurnsAFixedBlockMoveable)
{
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 4);
    std::memcpy(block, "mnop", 4);
    // GMEM_MODIFY with size 0 changes only the flags: the fixed block becomes moveable under a new
    // handle and keeps its 4 bytes.
    HGLOBAL moveable = GlobalReAlloc(block, 0, GMEM_MODIFY | GMEM_MOVEABLE);
    ASSERT_NE(moveable, nullptr);
    EXPECT_NE(moveable, block);
    EXPECT_EQ(GlobalSize(moveable), 4u);
    EXPECT_EQ(std::memcmp(GlobalLock(moveable), "mnop", 4), 0);
    // The single lock is undone, so the count reaches zero and GlobalUnlock returns FALSE.
    EXPECT_TRUE(GlobalUnlock(moveable) == FALSE);
    EXPECT_EQ(GlobalFree(moveable), nullptr);
}

}  // namespace
