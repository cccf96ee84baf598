/*
 * Holds a palette as one heap block of three bytes per entry. Create sizes that block and Release
 * frees it, and the copies, the loaders and the destructor all go through them. Colour accessors
 * check the index against the count and log errors rather than fail hard. The path-taking Load and
 * LoadPAL open a Win32 handle, pass it to the handle readers and close it again. Both formats end
 * in ReadEntries, which always builds 256 entries, while Save writes the fixed header before
 * SaveAt writes the raw entries.
 */
#include "Common/Grafik/image/Palette.h"

#include "Common/services/DebugLog.h"
#include "win32/win32.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Palette file header: a byte 4, the depth 8 and the u32 768 (little-endian).
constexpr uint8_t kFileHeader[6] = {4, 8, 0x00, 0x03, 0x00, 0x00};
// A file holds exactly 256 entries of three bytes, 768 bytes in all; Load compares the header's
// size field with kFileEntryBytes.
constexpr uint32_t kFileEntries = 256;
constexpr DWORD kFileEntryBytes = kFileEntries * 3;

// A null handle from a caller is refused as well as the INVALID_HANDLE_VALUE that CreateFileA
// reports on failure.
bool IsMissing(HANDLE file) { return file == nullptr || file == INVALID_HANDLE_VALUE; }

HANDLE OpenForReading(const char* path)
{
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

bool WriteAll(HANDLE file, const void* bytes, DWORD size)
{
    DWORD written = 0;
    // A short write counts as failure even when WriteFile itself succeeds.
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

}  // namespace

Palette::Palette() { Create(256); }

Palette::Palette(uint32_t count) { Create(count); }

Palette::Palette(const Palette& other) { *this = other; }

Palette& Palette::operator=(const Palette& other)
{
    // Without this check, Release would free the very entries about to be copied.
    if (this == &other) {
        return *this;
    }
    Release();
    // An empty source, or a failed allocation, leaves this palette empty too.
    if (other.entries_ != nullptr && Create(other.count_)) {
        std::memcpy(entries_, other.entries_, size_t(count_) * 3);
    }
    return *this;
}

Palette::~Palette() { Release(); }

bool Palette::Create(uint32_t count)
{
    Release();
    if (count == 0) {
        return true;
    }
    // The trailing () zero-fills the block, so every new entry is black. With nothrow, a failed
    // allocation becomes a false return with count_ still 0.
    entries_ = new (std::nothrow) uint8_t[size_t(count) * 3]();
    if (entries_ == nullptr) {
        return false;
    }
    count_ = count;
    return true;
}

void Palette::Release()
{
    delete[] entries_;
    entries_ = nullptr;
    count_ = 0;
}

bool Palette::operator==(const Palette& other) const
{
    if (count_ != other.count_) {
        return false;
    }
    // Palettes of different sizes never compare equal; two empty ones do, without touching their
    // null memory.
    return count_ == 0 || std::memcmp(entries_, other.entries_, size_t(count_) * 3) == 0;
}

bool Palette::SetColor(uint32_t index, uint8_t red, uint8_t green, uint8_t blue)
{
    // The index test comes first, so an empty palette reports every index as out of bounds.
    if (index >= count_) {
        DebugLog("Palette::SetColor Index out of bounds (%d>%d)\n", int(index), int(count_));
        return false;
    }
    if (entries_ == nullptr) {
        DebugLog("Fehler: Palette.SetColor Keine Palette da.");
        return false;
    }
    uint8_t* entry = entries_ + size_t(index) * 3;
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
    return true;
}

uint8_t Palette::Red(uint32_t index) const
{
    if (index >= count_) {
        DebugLog("Palette::Red Index out of bounds (%d > %d)", int(index), int(count_));
        return 0;
    }
    if (entries_ == nullptr) {
        DebugLog("Fehler: Palette.GetRed Keine Palette da.");
        return 0;
    }
    return entries_[size_t(index) * 3];
}

uint8_t Palette::Green(uint32_t index) const
{
    if (index >= count_) {
        DebugLog("Palette::Green Index out of bounds (%d > %d)", int(index), int(count_));
        return 0;
    }
    if (entries_ == nullptr) {
        DebugLog("Fehler: Palette.GetGreen Keine Palette da.");
        return 0;
    }
    return entries_[size_t(index) * 3 + 1];
}

uint8_t Palette::Blue(uint32_t index) const
{
    if (index >= count_) {
        DebugLog("Palette::Blue Index out of bounds (%d > %d)", int(index), int(count_));
        return 0;
    }
    if (entries_ == nullptr) {
        DebugLog("Fehler: Palette.GetBlue Keine Palette da.");
        return 0;
    }
    return entries_[size_t(index) * 3 + 2];
}

uint32_t Palette::FindNearestColor(uint32_t color) const
{
    // The colour is read as 0xRRGGBB; the top byte is ignored.
    const int red = (color >> 16) & 0xFF;
    const int green = (color >> 8) & 0xFF;
    const int blue = color & 0xFF;
    // First pass: an exact match wins at its first index.
    for (uint32_t i = 0; i < count_; ++i) {
        const uint8_t* entry = entries_ + size_t(i) * 3;
        if (entry[0] == red && entry[1] == green && entry[2] == blue) {
            return i;
        }
    }
    // An entry has to be nearer than this to be chosen at all.
    int best = 945;
    // With no entry below the limit, or no entries at all, index 0 is returned.
    uint32_t result = 0;
    for (uint32_t i = 0; i < count_; ++i) {
        const uint8_t* entry = entries_ + size_t(i) * 3;
        // Example: 0x102030 against entry (0x10, 0x20, 0x40) differs only in blue by 16, giving
        // distance 48. That is below the limit, so it is chosen unless a nearer entry follows;
        // ties keep the earlier index because the comparison is strict.
        const int distance = 3 * (std::abs(entry[0] - red) + std::abs(entry[1] - green) + std::abs(entry[2] - blue));
        if (distance < best) {
            best = distance;
            result = i;
        }
    }
    return result;
}

const Palette& Palette::GreyRamp(uint32_t count)
{
    // The static starts empty and every call rebuilds it, so a reference kept from an earlier call
    // sees the new ramp.
    static Palette ramp(0);
    ramp.Create(count);
    if (count < 2) {
        return ramp;  // a single entry has no step to divide by; it stays black
    }
    for (uint32_t i = 0; i < ramp.count_; ++i) {
        // The 64-bit product keeps i x 255 from overflowing for large counts. Example: count 4
        // gives greys 0, 85, 170 and 255.
        const uint8_t grey = uint8_t(uint64_t(i) * 255 / (count - 1));
        ramp.SetColor(i, grey, grey, grey);
    }
    return ramp;
}

bool Palette::Load(const char* path)
{
    const HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Palette.Load Could'nt load %s.", path != nullptr ? path : "");
        return false;
    }
    const bool loaded = Load(file);
    CloseHandle(file);
    return loaded;
}

bool Palette::Load(HANDLE file)
{
    if (IsMissing(file)) {
        return false;
    }
    // Header bytes the file does not have stay 0 and fail the check.
    uint8_t header[6] = {};
    DWORD read = 0;
    ReadFile(file, header, sizeof header, &read, nullptr);
    // The size field is assembled little-endian from bytes 2 to 5.
    const uint32_t size =
        uint32_t(header[2]) | uint32_t(header[3]) << 8 | uint32_t(header[4]) << 16 | uint32_t(header[5]) << 24;
    // Only the depth byte and the size field are compared; byte 0 is not.
    if (header[1] != 8 || size != kFileEntryBytes) {
        DebugLog("Fehler: Palette.Load Wrong Paletteformat.");
        return false;
    }
    return LoadAt(file);
}

bool Palette::LoadAt(HANDLE file)
{
    if (IsMissing(file)) {
        DebugLog("Fehler: Palette.LoadAt Could'nt load Palette.");
        return false;
    }
    return ReadEntries(file, "LoadAt");
}

bool Palette::LoadPAL(const char* path)
{
    const HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Palette.LoadPAL Could'nt load %s.", path != nullptr ? path : "");
        return false;
    }
    const bool loaded = LoadPALAt(file);
    CloseHandle(file);
    return loaded;
}

bool Palette::LoadPALAt(HANDLE file)
{
    if (IsMissing(file)) {
        DebugLog("Fehler: Palette.LoadPALAt Could'nt load Palette.");
        return false;
    }
    return ReadEntries(file, "LoadPALAt");
}

bool Palette::ReadEntries(HANDLE file, const char* function)
{
    // Entries the file does not supply stay black; the palette still counts
    // as loaded.
    uint8_t bytes[kFileEntryBytes] = {};
    DWORD read = 0;
    // A failed ReadFile is treated like a read of nothing, so the palette still loads, all black.
    if (!ReadFile(file, bytes, kFileEntryBytes, &read, nullptr)) {
        read = 0;
    }
    if (read < kFileEntryBytes) {
        DebugLog("Palette::%s Palette ends after %d of %d bytes", function, int(read), int(kFileEntryBytes));
    }
    // The old entries are replaced only here, after the read; a failed allocation leaves the
    // palette empty.
    if (!Create(kFileEntries)) {
        return false;
    }
    std::memcpy(entries_, bytes, kFileEntryBytes);
    return true;
}

bool Palette::Save(const char* path) const
{
    // CREATE_ALWAYS truncates an existing file, and no other opener may share it meanwhile.
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Palette.Save Could'nt save %s.", path != nullptr ? path : "");
        return false;
    }
    const bool saved = WriteAll(file, kFileHeader, sizeof kFileHeader) && SaveAt(file);
    CloseHandle(file);
    if (!saved) {
        DebugLog("Fehler: Palette.Save Could'nt save %s.", path != nullptr ? path : "");
    }
    return saved;
}

bool Palette::SaveAt(HANDLE file) const
{
    const uint64_t size = uint64_t(count_) * 3;
    // WriteFile takes a DWORD length, so sizes above 32 bits are refused. An empty palette writes
    // nothing and succeeds when the handle is valid.
    if (IsMissing(file) || size > 0xFFFFFFFF || (size > 0 && !WriteAll(file, entries_, DWORD(size)))) {
        DebugLog("Fehler: Palette.SaveAt Could'nt save Palette.");
        return false;
    }
    return true;
}
