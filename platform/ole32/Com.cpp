// COM start-up per thread and object creation, for which no class exists.
#include "win32/ole32.h"

namespace {
thread_local int initialisations = 0;
}

extern "C" {

const IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

HRESULT WINAPI CoInitialize(LPVOID reserved) { return initialisations++ == 0 ? S_OK : S_FALSE; }

void WINAPI CoUninitialize(void)
{
    if (initialisations > 0) {
        --initialisations;
    }
}

HRESULT WINAPI CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID iid, LPVOID* object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    return REGDB_E_CLASSNOTREG;
}

}  // extern "C"
