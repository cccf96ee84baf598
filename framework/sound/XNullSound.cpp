/*
 * Gives the do-nothing sound object its only operation that writes results: each non-null
 * out-parameter is set to zero.
 */
#include "framework/sound/XNullSound.h"

bool XNullSound::Operation14(intptr_t, intptr_t, intptr_t, int* out1, int* out2, int* out3, int* out4)
{
    for (int* out : {out1, out2, out3, out4}) {
        if (out != nullptr) {
            *out = 0;
        }
    }
    return true;
}
