// The folder-browse dialog, which does not exist, and the task allocator
// that frees what the shell hands out.
#include "win32/win32.h"

#include <cstdlib>
#include <malloc.h>

namespace {

// One object for the process; counting references has no effect on it.
class TaskAllocator : public IMalloc {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        if (object != nullptr) {
            *object = nullptr;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    void* Alloc(SIZE_T size) override { return std::malloc(size == 0 ? 1 : size); }
    void* Realloc(void* block, SIZE_T size) override { return std::realloc(block, size == 0 ? 1 : size); }
    void Free(void* block) override { std::free(block); }
    SIZE_T GetSize(void* block) override { return block != nullptr ? malloc_usable_size(block) : SIZE_T(-1); }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
};

}  // namespace

extern "C" {

LPITEMIDLIST WINAPI SHBrowseForFolderA(LPBROWSEINFOA info)
{
    if (info != nullptr && info->pszDisplayName != nullptr) {
        info->pszDisplayName[0] = '\0';
    }
    return nullptr;
}

BOOL WINAPI SHGetPathFromIDListA(LPCITEMIDLIST, LPSTR path)
{
    if (path != nullptr) {
        path[0] = '\0';
    }
    return FALSE;
}

HRESULT WINAPI SHGetMalloc(IMalloc** allocator)
{
    if (allocator == nullptr) {
        return E_INVALIDARG;
    }
    static TaskAllocator task;
    *allocator = &task;
    return S_OK;
}

}  // extern "C"
