// Every reader of the stream contract, and the chunk reader, over arbitrary
// bytes in a memory stream. The bytes are the data and, read through the
// same stream, the choice of the next reader, so the readers meet each other's
// leftovers. Whatever the bytes, the stream stays inside its block, texts are
// no longer than the data, and a chunk that reads is backed by its bytes and
// comes back the same through its stored form.
#include "FuzzSupport.h"

#include "Common/io/Chunk.h"
#include "Common/io/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using fuzzsupport::Check;

void CheckChunkRoundTrip(const Chunk& chunk)
{
    MemoryStream out;
    Check(out.OpenForWrite(2));
    Check(chunk.Write(out));
    const ByteBuffer stored = out.ToByteBuffer();
    Check(stored == chunk.ToByteBuffer());
    MemoryStream in(stored, 1);
    Chunk back;
    Check(back.Read(in));
    Check(back.Id() == chunk.Id());
    Check(back.Data().Size() == chunk.Data().Size());
    Check(back.Data().Empty() || back.Data() == chunk.Data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20) {
        return 0;
    }
    const uint32_t length = static_cast<uint32_t>(size);
    MemoryStream stream(data, length, 1);
    Check(stream.IsOpen());
    char buffer[64];
    // Seeks may go back, so the walk is bounded by a count of steps.
    for (uint32_t step = 0; step < 4 * length + 16 && stream.Position() < length; ++step) {
        const uint64_t before = stream.Position();
        const uint8_t choice = stream.ReadU8();
        const uint32_t bufferSize = 1 + choice % sizeof buffer;
        std::string text;
        std::u16string wide;
        switch (choice % 16) {
        case 0: stream.ReadU16(); break;
        case 1: stream.ReadU32(); break;
        case 2: stream.ReadU64(); break;
        case 3:
            stream.ReadI32();
            stream.ReadInt();
            stream.ReadF32();
            break;
        case 4: Check(stream.ReadString(text) == text.size() && text.size() <= length); break;
        case 5: Check(stream.ReadWString(wide) == wide.size() && 2 * wide.size() <= length); break;
        case 6:
            stream.ReadLine(text);
            Check(text.size() <= length);
            break;
        case 7:
            stream.ReadLineW(wide);
            Check(2 * wide.size() <= length);
            break;
        case 8:
            Check(stream.ReadLine(buffer, bufferSize));
            Check(std::char_traits<char>::length(buffer) < bufferSize);
            break;
        case 9: {
            const uint32_t stored = stream.ReadCString(buffer, bufferSize);
            Check(stored >= 1 && stored <= bufferSize && buffer[stored - 1] == '\0');
            break;
        }
        case 10: {
            const int64_t offset = static_cast<int64_t>(stream.ReadU64());
            const uint64_t at = stream.Position();
            const int32_t result = stream.SetPosition(offset, choice >> 4);
            Check(result == -1 ? stream.Position() == at : stream.Position() == static_cast<uint64_t>(result));
            break;
        }
        case 11: {
            uint8_t block[32];
            const uint32_t asked = choice >> 3;
            const uint64_t at = stream.Position();
            const uint32_t got = stream.ReadBlock(block, asked);
            Check(got <= asked && stream.Position() == at + got && stream.IsFailed() == (got < asked));
            break;
        }
        default: {
            Chunk chunk;
            const uint64_t at = stream.Position();
            if (chunk.Read(stream)) {
                Check(stream.Position() == at + 6 + chunk.Data().Size());
                CheckChunkRoundTrip(chunk);
            } else {
                Check(chunk.Data().Empty());
            }
            MemoryStream nested = chunk.OpenAsStream();
            Chunk inner;
            if (inner.Read(nested)) {
                Check(inner.Data().Size() + 6 <= chunk.Data().Size());
            }
            break;
        }
        }
        Check(stream.Position() <= length);
        Check(stream.Position() >= before || (choice % 16) == 10);
    }
    return 0;
}
