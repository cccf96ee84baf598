// The configuration chunk of the framework and the file that holds it.
#include "framework/app/Framework.h"

#include "Common/Grafik/image/ImageFormat.h"
#include "Common/io/Chunk.h"
#include "Common/io/FileStream.h"
#include "Common/io/FileUtil.h"
#include "Common/io/MemoryStream.h"
#include "Common/services/DebugLog.h"

#include <algorithm>
#include <utility>

namespace Osk::Gamebase {

namespace {

// Mode values passed to FileStream for reading and for writing.
constexpr int32_t kReadMode = 1;
constexpr int32_t kWriteMode = 2;

// Everything the chunk holds, read in full before any of it is taken over.
struct StoredSettings {
    // Action and key pairs as stored: two U32 values each, eight bytes per record.
    std::vector<std::pair<uint32_t, uint32_t>> bindings;
    uint32_t effectVolume = 0;
    uint32_t musicVolume = 0;
    std::string inputLibrary;
    std::string soundLibrary;
    std::string musicLibrary;
    std::string rendererLibrary;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
    uint32_t fullscreen = 0;
    // Stored as 1 or 0; on load, only the value 1 sets spareFlag_.
    uint32_t spare = 0;
};

// Reads the fields of the chunk's data in order. Every count and length is
// weighed against the bytes that remain before it is acted on, so damaged
// data can neither make it reserve memory nor loop long.
class SettingsReader {
public:
    explicit SettingsReader(IIOStream& stream) : stream_(stream) {}

    bool Ok() const { return ok_; }

    uint32_t U32()
    {
        // After a read fails, ok_ stays false while later reads still run; the caller checks Ok
        // once at the end.
        const uint32_t value = stream_.ReadU32();
        ok_ = ok_ && !stream_.IsFailed();
        return value;
    }

    std::string Text()
    {
        const uint32_t length = U32();
        // The length is checked against the remaining bytes before any allocation, so a damaged
        // length near four billion fails without reserving memory.
        if (!ok_ || length > stream_.BytesLeft()) {
            ok_ = false;
            return {};
        }
        std::string text(length, '\0');
        // A zero length skips ReadBlock, and a short read marks failure.
        ok_ = length == 0 || stream_.ReadBlock(text.data(), length) == length;
        return text;
    }

    // Room for `count` records of `size` bytes each.
    bool Holds(uint32_t count, uint32_t size)
    {
        // Widened to 64 bits so the product cannot wrap: 0x20000000 records of 8 bytes is 2^32
        // bytes, which would wrap to 0 in 32 bits and pass the check.
        ok_ = ok_ && uint64_t{count} * size <= stream_.BytesLeft();
        return ok_;
    }

private:
    IIOStream& stream_;
    bool ok_ = true;
};

// Fields are read in the order SaveSettings appends them, and the result counts only if every read
// succeeded.
bool ReadStoredSettings(IIOStream& stream, StoredSettings& stored)
{
    SettingsReader reader(stream);
    const uint32_t count = reader.U32();
    if (!reader.Holds(count, 8)) {
        return false;
    }
    stored.bindings.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // The action is read on its own line because two reads inside one argument list have no
        // guaranteed order.
        const uint32_t action = reader.U32();
        stored.bindings.emplace_back(action, reader.U32());
    }
    stored.effectVolume = reader.U32();
    stored.musicVolume = reader.U32();
    stored.inputLibrary = reader.Text();
    stored.soundLibrary = reader.Text();
    stored.musicLibrary = reader.Text();
    stored.rendererLibrary = reader.Text();
    stored.width = reader.U32();
    stored.height = reader.U32();
    stored.format = reader.U32();
    stored.fullscreen = reader.U32();
    stored.spare = reader.U32();
    return reader.Ok();
}

// Only a bare file name of the program folder may name a library: a path
// would let the configuration load code from anywhere. Empty stays empty,
// which means the default library.
std::string CheckedLibraryName(const std::string& name, const char* defaultName)
{
    // Names equal to a dot or two dots, and any name holding a slash, backslash or colon, count as
    // paths: sound.dll passes, while plugins/sound.dll and C:x.dll fall back to the default.
    const bool bare = name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
    if (name.empty() || bare) {
        return name;
    }
    DebugLogError("Framework::LoadSettings library name %s refused, %s used", name.c_str(), defaultName);
    return defaultName;
}

// A format counts as displayable when FormatDepth gives a nonzero depth for it.
bool IsDisplayFormat(uint32_t format) { return FormatDepth(format) != 0; }

}  // namespace

bool Framework::SaveSettings(IIOStream& stream)
{
    Chunk chunk(kSettingsChunkId);
    ByteBuffer& data = chunk.Data();
    data.AppendU32(static_cast<uint32_t>(bindings_.size()));
    for (const auto& [action, key] : bindings_) {
        data.AppendU32(action);
        data.AppendU32(key);
    }
    data.AppendU32(effectVolume_);
    data.AppendU32(musicVolume_);
    data.AppendString(inputLibraryName_);
    data.AppendString(soundLibraryName_);
    data.AppendString(musicLibraryName_);
    data.AppendString(rendererLibraryName_);
    const DisplayMode& mode = renderFrame_.displayMode;
    data.AppendU32(mode.width);
    data.AppendU32(mode.height);
    data.AppendU32(mode.format);
    data.AppendU32(mode.fullscreen ? 1 : 0);
    data.AppendU32(spareFlag_ ? 1 : 0);
    return chunk.Write(stream);
}

bool Framework::LoadSettings(IIOStream& stream)
{
    // Settings are reset before reading, so any failure below returns with the reset values, not
    // the earlier ones.
    ResetSettings();
    Chunk chunk;
    if (!chunk.Read(stream) || chunk.Id() != kSettingsChunkId) {
        return false;
    }
    MemoryStream data = chunk.OpenAsStream();
    StoredSettings stored;
    // Everything is parsed into StoredSettings first, and nothing is applied unless the whole
    // chunk reads, so damaged data is never half applied.
    if (!ReadStoredSettings(data, stored)) {
        DebugLogError("Framework::LoadSettings configuration data damaged, defaults kept");
        return false;
    }
    for (const auto& [action, key] : stored.bindings) {
        SetBinding(action, key);
    }
    // Volumes above kMaxVolume are clamped, not refused.
    effectVolume_ = std::min(stored.effectVolume, kMaxVolume);
    musicVolume_ = std::min(stored.musicVolume, kMaxVolume);
    inputLibraryName_ = CheckedLibraryName(stored.inputLibrary, kDefaultInputLibrary);
    soundLibraryName_ = CheckedLibraryName(stored.soundLibrary, kDefaultSoundLibrary);
    musicLibraryName_ = CheckedLibraryName(stored.musicLibrary, kDefaultMusicLibrary);
    rendererLibraryName_ = CheckedLibraryName(stored.rendererLibrary, kDefaultRendererLibrary);
    // Width, height and format are accepted or refused together. A zero side, a side beyond
    // kMaxDisplaySide or an unknown format keeps the current display mode, fullscreen flag
    // included.
    if (stored.width == 0 || stored.width > kMaxDisplaySide || stored.height == 0 || stored.height > kMaxDisplaySide ||
        !IsDisplayFormat(stored.format)) {
        DebugLogError("Framework::LoadSettings display mode %u x %u format %u refused, %u x %u format %u kept",
                      stored.width, stored.height, stored.format, renderFrame_.displayMode.width,
                      renderFrame_.displayMode.height, renderFrame_.displayMode.format);
    } else {
        renderFrame_.displayMode.Set(stored.width, stored.height, stored.format, stored.fullscreen == 1);
    }
    spareFlag_ = stored.spare == 1;
    // The clamped volumes are copied into the FX.Volume and Music.Volume variables.
    SetVarI("FX.Volume", static_cast<int32_t>(effectVolume_));
    SetVarI("Music.Volume", static_cast<int32_t>(musicVolume_));
    return true;
}

bool Framework::SaveSettingsFile(const std::string& path)
{
    // Writes to path plus .new and renames it over path only after a full write and flush, so a
    // failed save leaves the old file untouched. The inner scope closes the stream before the
    // rename.
    const std::string temporary = path + ".new";
    bool written = false;
    {
        Osk::IO::FileStream file(temporary.c_str(), kWriteMode);
        written = file.IsOpen() && SaveSettings(file) && file.Flush();
    }
    if (written && Win::Util::RenameFile(temporary, path, true)) {
        return true;
    }
    Win::Util::DeleteFile(temporary);
    DebugLogError("Framework::SaveSettingsFile could not write %s", path.c_str());
    return false;
}

bool Framework::LoadSettingsFile(const std::string& path)
{
    // LoadSettings runs even when the file did not open, so the settings are reset in every case.
    Osk::IO::FileStream file(path.c_str(), kReadMode);
    return LoadSettings(file);
}

}  // namespace Osk::Gamebase
