// The library's one export: the sound back-end object, which the library owns.
#include "BrimsaSound.h"

extern "C" __attribute__((visibility("default"))) XSound* GetInterface()
{
    static BrimsaSound sound;
    return &sound;
}
