#include "Common/Grafik/SlowingIterator.h"

#include "Common/Grafik/FloatMath.h"

namespace math::Iterator {

float SlowingIterator::Value() const
{
    return Eased(start, end, [](float angle) { return SinF(angle); });
}

} // namespace math::Iterator
