#include "Common/Grafik/AcceleratingIterator.h"

#include "Common/Grafik/FloatMath.h"

namespace math::Iterator {

float AcceleratingIterator::Value() const
{
    return Eased(start, end, [](float angle) { return 1.0f - CosF(angle); });
}

} // namespace math::Iterator
