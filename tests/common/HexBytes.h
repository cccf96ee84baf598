// Byte buffers written and compared as hex text in the tests.
#pragma once

#include "Common/io/ByteBuffer.h"

#include <string>
#include <string_view>

namespace testsupport {

inline ByteBuffer FromHex(const char* hex) { return ByteBuffer(std::string_view(hex)); }

inline std::string Hex(const ByteBuffer& buffer) { return buffer.ToHexString(0, 0xFFFFFFFF); }

}  // namespace testsupport
