// The one export of "Vexlor.dll".
#include "VexlorRenderer.h"

extern "C" __attribute__((visibility("default"))) XRenderer* GetInterface()
{
    static VexlorRenderer renderer;
    return &renderer;
}
