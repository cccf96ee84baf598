#include "Common/Grafik/math/IntBox.h"

namespace {

// The far edges are summed in 64 bits so that boxes near the ends of the
// integer range compare without overflow.
bool OverlapOnAxis(int32_t start, int32_t length, int32_t otherStart, int32_t otherLength)
{
    return int64_t{otherStart} < int64_t{start} + length && int64_t{start} < int64_t{otherStart} + otherLength;
}

}  // namespace

bool IntBox::Intersects(const IntBox& other) const
{
    return OverlapOnAxis(position.x, size.x, other.position.x, other.size.x) &&
           OverlapOnAxis(position.y, size.y, other.position.y, other.size.y) &&
           OverlapOnAxis(position.z, size.z, other.position.z, other.size.z);
}
