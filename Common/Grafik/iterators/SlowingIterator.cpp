/*
 * Supplies the shape sin(angle), which rises from 0 to 1 quickly at first.
 */
#include "Common/Grafik/iterators/SlowingIterator.h"

#include "Common/Grafik/math/FloatMath.h"

namespace math::Iterator {

float SlowingIterator::Value() const
{
    return Eased(start, end, [](float angle) { return SinF(angle); });
}

}  // namespace math::Iterator
