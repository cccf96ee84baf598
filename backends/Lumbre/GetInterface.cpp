// The library's one export: the music back-end object, which the library owns.
#include "LumbreMusic.h"

extern "C" __attribute__((visibility("default"))) XMusic* GetInterface()
{
    static LumbreMusic music;
    return &music;
}
