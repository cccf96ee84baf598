// Named page-file mappings inside the process: a name-to-block table, kernel
// handles that share a block, and views that keep their block alive.
#include "HandleTable.h"
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using win32layer::HandleTable;
using win32layer::KernelObject;

namespace {

// The bytes that every handle and view of one mapping share; writable is true only for a
// PAGE_READWRITE mapping, and MapViewOfFile checks it before a write view.
struct Section {
    std::vector<BYTE> bytes;
    bool writable = true;
};

class MappingObject : public KernelObject {
public:
    explicit MappingObject(std::shared_ptr<Section> section) : section_(std::move(section)) {}
    const std::shared_ptr<Section>& Block() const { return section_; }

private:
    std::shared_ptr<Section> section_;
};

// The table does no locking itself: callers hold mutex around every Find, Name, AddView and
// RemoveView.
class MappingTable {
public:
    static MappingTable& Instance()
    {
        // Leaked on purpose: mappings are closed by other statics at exit.
        static MappingTable* table = new MappingTable;
        return *table;
    }

    std::mutex mutex;

    // Names are compared as Windows compares object names: letter case counts.
    std::shared_ptr<Section> Find(const std::string& name)
    {
        auto it = named_.find(name);
        if (it == named_.end()) {
            return nullptr;
        }
        // Names hold only weak references, so once the last handle and view of a mapping are gone
        // the name no longer resolves, and its stale entry is erased so the name can be created
        // anew.
        std::shared_ptr<Section> section = it->second.lock();
        if (section == nullptr) {
            named_.erase(it);
        }
        return section;
    }

    void Name(const std::string& name, const std::shared_ptr<Section>& section) { named_[name] = section; }

    void AddView(const void* address, std::shared_ptr<Section> section) { views_.emplace(address, std::move(section)); }

    // Two views of the same bytes have the same address; each unmapping
    // releases one of them.
    bool RemoveView(const void* address)
    {
        auto it = views_.find(address);
        if (it == views_.end()) {
            return false;
        }
        views_.erase(it);
        return true;
    }

private:
    std::map<std::string, std::weak_ptr<Section>> named_;
    // A multimap because two views at the same offset share one address. Each entry holds a strong
    // reference, which keeps the bytes valid until unmapping even after every mapping handle is
    // closed.
    std::multimap<const void*, std::shared_ptr<Section>> views_;
};

std::shared_ptr<Section> SectionOf(HANDLE handle)
{
    // A closed handle, or one that is not a mapping, yields null, which callers report as
    // ERROR_INVALID_HANDLE.
    auto object = std::dynamic_pointer_cast<MappingObject>(HandleTable::Instance().Find(handle));
    return object != nullptr ? object->Block() : nullptr;
}

}  // namespace

extern "C" {

HANDLE WINAPI CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                                 LPCSTR name)
{
    // Only mappings backed by the page file are made; any real file handle is refused.
    if (file != INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    // For example sizeHigh 1 and sizeLow 0 give 4294967296 bytes, the largest size the check below
    // lets through.
    const uint64_t size = (uint64_t(sizeHigh) << 32) | sizeLow;
    if ((protect != PAGE_READONLY && protect != PAGE_READWRITE) || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    MappingTable& table = MappingTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    // A null name and an empty one both make an unnamed mapping that no later call can find.
    const std::string key = name != nullptr ? name : "";
    if (!key.empty()) {
        // An existing name yields a new handle to the same bytes, and the size and protection
        // passed here do not change them; ERROR_ALREADY_EXISTS tells the caller it did not create
        // them.
        if (std::shared_ptr<Section> existing = table.Find(key)) {
            HANDLE handle = HandleTable::Instance().Add(std::make_shared<MappingObject>(existing));
            SetLastError(ERROR_ALREADY_EXISTS);
            return handle;
        }
    }
    // A page-file mapping of any size: more than the process can hold fails
    // here instead of ending it.
    if (size > (uint64_t(1) << 32)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The new bytes are zero-filled.
    auto section = std::make_shared<Section>();
    section->bytes.assign(static_cast<size_t>(size), 0);
    section->writable = protect == PAGE_READWRITE;
    if (!key.empty()) {
        table.Name(key, section);
    }
    HANDLE handle = HandleTable::Instance().Add(std::make_shared<MappingObject>(section));
    // The last error is cleared so a caller testing for ERROR_ALREADY_EXISTS does not see an
    // earlier error.
    SetLastError(ERROR_SUCCESS);
    return handle;
}

HANDLE WINAPI OpenFileMappingA(DWORD, BOOL, LPCSTR name)
{
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    MappingTable& table = MappingTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    std::shared_ptr<Section> section = table.Find(name);
    if (section == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return HandleTable::Instance().Add(std::make_shared<MappingObject>(section));
}

LPVOID WINAPI MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes)
{
    std::shared_ptr<Section> section = SectionOf(mapping);
    if (section == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if ((access & FILE_MAP_WRITE) != 0 && !section->writable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const uint64_t offset = (uint64_t(offsetHigh) << 32) | offsetLow;
    const uint64_t size = section->bytes.size();
    // The view must start inside the bytes and end at or before their end; testing offset first
    // keeps size - offset from wrapping. With 4096 bytes, offset 4096 fails and offset 4000 with
    // 96 bytes passes; a count of 0 passes whenever the offset does.
    if (offset >= size || bytes > size - offset) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    BYTE* address = section->bytes.data() + offset;
    MappingTable& table = MappingTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The view entry keeps the Section alive, so the returned address stays usable after the
    // mapping handle is closed, until UnmapViewOfFile.
    table.AddView(address, std::move(section));
    return address;
}

BOOL WINAPI UnmapViewOfFile(LPCVOID address)
{
    MappingTable& table = MappingTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Only one entry for the address is removed; an address that was never returned as a view
    // fails. When that entry held the last reference, the bytes are freed here.
    if (!table.RemoveView(address)) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
