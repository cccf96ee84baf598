/*
 * Keeps the count; Release deletes the object when the count falls from 1 to 0.
 */
#include "Common/core/RefCountObject.h"

namespace Osk {

void CRefCountObject::AddRef() { ++count_; }

void CRefCountObject::Release()
{
    const int32_t before = count_--;
    if (before == 1) {
        delete this;
    }
}

int32_t CRefCountObject::DecRef() { return --count_; }

}  // namespace Osk
