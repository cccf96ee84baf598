// The text database's reader over arbitrary bytes. Whatever the file holds,
// loading ends without reading past the data or allocating beyond it, and
// what was loaded saves to a version-4 file that loads back to the very same
// bytes when saved again.
#include "FuzzSupport.h"

#include "Common/io/ByteBuffer.h"
#include "Common/data/Database.h"
#include "Common/io/MemoryStream.h"

#include <cstddef>
#include <cstdint>

namespace {

using fuzzsupport::Check;

ByteBuffer Saved(const Osk::Database::Database& database)
{
    ByteBuffer bytes;
    MemoryStream out(bytes, 2);
    database.Save(out);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20) {
        return 0;
    }
    Osk::Database::Database database;
    MemoryStream in(data, static_cast<uint32_t>(size), 1);
    database.Load(in);
    Check(!in.IsOpen());

    const ByteBuffer first = Saved(database);
    Osk::Database::Database reloaded;
    MemoryStream again(first, 1);
    Check(reloaded.Load(again));
    Check(reloaded.TableCount() == database.TableCount());
    Check(Saved(reloaded) == first);
    return 0;
}
