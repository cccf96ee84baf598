// The check that a count read from a stream is believable: the records it
// announces, each at least a known number of bytes long, must fit in what the
// stream still holds. Readers test it before they reserve or loop, so a
// damaged file cannot make them allocate or spin far beyond its size.
#pragma once

#include "Common/io/IIOStream.h"

#include <cstdint>

inline bool CountFitsStream(const IIOStream& stream, uint64_t count, uint64_t bytesPerRecord)
{
    return bytesPerRecord == 0 || count <= stream.BytesLeft() / bytesPerRecord;
}
