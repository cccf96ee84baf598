// The library's one export: the input service object, which the library owns.
#include "CKettor.h"

extern "C" __attribute__((visibility("default"))) Vantor::XInput* GetInterface()
{
    static Vantor::CKettor input;
    return &input;
}
