/*
 * Covers the process heap and mappings backed by no file. For the heap: HeapAlloc zeroes memory on
 * request and gives a distinct block even for zero bytes, while HeapFree accepts only live blocks
 * of its own, or null. For mappings: a named mapping is followed through several handles and
 * views. The views keep the bytes after every handle is closed, and the name disappears only once
 * the last view is unmapped. Requests that are refused are listed with their error codes.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ProcessHeap, AllocatesZeroesAndFreesOnlyItsOwnBlocks)
{
    HANDLE heap = GetProcessHeap();
    ASSERT_NE(heap, nullptr);
    auto* zeroed = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 64));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(zeroed[i], 0) << i;
    }
    // A zero-byte request still yields a non-null block, distinct from the first one.
    void* empty = HeapAlloc(heap, 0, 0);
    EXPECT_NE(empty, nullptr);
    EXPECT_NE(empty, zeroed);
    int onStack = 0;
    EXPECT_FALSE(HeapFree(heap, 0, &onStack));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(HeapFree(heap, 0, zeroed));
    EXPECT_FALSE(HeapFree(heap, 0, zeroed));  // already freed
    EXPECT_TRUE(HeapFree(heap, 0, empty));
    EXPECT_TRUE(HeapFree(heap, 0, nullptr));
    // A heap handle the layer never gave out fails the allocation.
    EXPECT_EQ(HeapAlloc(reinterpret_cast<HANDLE>(0x1234), 0, 8), nullptr);
}

TEST(FileMappings, NamedMappingIsSharedBetweenHandlesAndViews)
{
    SetLastError(ERROR_INVALID_FUNCTION);
    // INVALID_HANDLE_VALUE asks for a mapping without a file; the last error is preset so the
    // success check shows that creation cleared it.
    HANDLE created = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, "TarnelTestMapping");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    auto* written = static_cast<char*>(MapViewOfFile(created, FILE_MAP_WRITE, 0, 0, 8));
    ASSERT_NE(written, nullptr);
    std::memcpy(written, "abcdefgh", 8);

    HANDLE opened = OpenFileMappingA(FILE_MAP_READ, FALSE, "TarnelTestMapping");
    ASSERT_NE(opened, nullptr);
    // Offset 4 with size 0 maps from byte 4 to the end, so the view begins at "efgh".
    auto* read = static_cast<const char*>(MapViewOfFile(opened, FILE_MAP_READ, 0, 4, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::memcmp(read, "efgh", 4), 0);

    // Creating under an existing name returns a handle to that mapping and reports
    // ERROR_ALREADY_EXISTS.
    HANDLE again = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, "TarnelTestMapping");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));

    EXPECT_TRUE(CloseHandle(again));
    EXPECT_TRUE(CloseHandle(opened));
    EXPECT_TRUE(CloseHandle(created));
    // The views keep the bytes; the name goes with the last of them.
    EXPECT_EQ(std::memcmp(read, "efgh", 4), 0);
    // With every handle closed, the name still opens because two views remain.
    HANDLE reopened = OpenFileMappingA(FILE_MAP_READ, FALSE, "TarnelTestMapping");
    EXPECT_NE(reopened, nullptr);
    EXPECT_TRUE(CloseHandle(reopened));
    EXPECT_TRUE(UnmapViewOfFile(read));
    EXPECT_TRUE(UnmapViewOfFile(written));
    // A second unmap of the same address fails with ERROR_INVALID_ADDRESS.
    EXPECT_FALSE(UnmapViewOfFile(written));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ADDRESS));
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, "TarnelTestMapping"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(FileMappings, RefusedRequests)
{
    // Size 0 without a file is refused with ERROR_INVALID_PARAMETER, and a handle other than
    // INVALID_HANDLE_VALUE with ERROR_NOT_SUPPORTED.
    EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CreateFileMappingA(reinterpret_cast<HANDLE>(0x1000), nullptr, PAGE_READWRITE, 0, 4, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));

    HANDLE readOnly = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 4, nullptr);
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(MapViewOfFile(readOnly, FILE_MAP_WRITE, 0, 0, 4), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // Offset 2 plus 4 bytes runs past the 4-byte mapping, and a high offset word of 1 puts the
    // start at 2^32.
    EXPECT_EQ(MapViewOfFile(readOnly, FILE_MAP_READ, 0, 2, 4), nullptr);  // beyond the end
    EXPECT_EQ(MapViewOfFile(readOnly, FILE_MAP_READ, 1, 0, 0), nullptr);
    EXPECT_TRUE(CloseHandle(readOnly));
    // The closed handle is refused with ERROR_INVALID_HANDLE.
    EXPECT_EQ(MapViewOfFile(readOnly, FILE_MAP_READ, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, nullptr), nullptr);
}

}  // namespace
