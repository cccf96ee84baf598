// DirectDraw palettes: 256 entries, read by the surfaces they are attached to
// when they are shown.
#include "DirectDrawObjects.h"

using win32layer::DirectDrawPaletteObject;

// All 256 entries are copied, so the caller's array must hold at least that many.
DirectDrawPaletteObject::DirectDrawPaletteObject(DirectDrawObject* owner, const PALETTEENTRY* entries) : owner_(owner)
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i] = entries[i];
    }
}

DirectDrawPaletteObject::~DirectDrawPaletteObject()
{
    // An orphaned palette is being freed by its DirectDraw object's destructor, which must not be
    // called back.
    if (owner_ != nullptr) {
        owner_->Forget(this);
    }
}

HRESULT DirectDrawPaletteObject::QueryInterface(REFIID, void** object)
{
    if (object != nullptr) {
        *object = nullptr;
    }
    return E_NOINTERFACE;
}

ULONG DirectDrawPaletteObject::AddRef() { return ++references_; }

ULONG DirectDrawPaletteObject::Release()
{
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT DirectDrawPaletteObject::GetEntries(DWORD, DWORD start, DWORD count, LPPALETTEENTRY entries)
{
    // The test is written as count > size - start so that start + count cannot overflow. With
    // start 250, a count of 6 is accepted and 7 refused. The flags are ignored.
    if (entries == nullptr || start > entries_.size() || count > entries_.size() - start) {
        return DDERR_INVALIDPARAMS;
    }
    for (DWORD i = 0; i < count; ++i) {
        entries[i] = entries_[start + i];
    }
    return DD_OK;
}

HRESULT DirectDrawPaletteObject::SetEntries(DWORD, DWORD start, DWORD count, const PALETTEENTRY* entries)
{
    if (entries == nullptr || start > entries_.size() || count > entries_.size() - start) {
        return DDERR_INVALIDPARAMS;
    }
    // Changes appear at the next Show of a surface holding this palette, because colors are looked
    // up only then.
    for (DWORD i = 0; i < count; ++i) {
        entries_[start + i] = entries[i];
    }
    return DD_OK;
}
