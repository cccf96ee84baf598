// The colour table of the palette pixel formats: `Entries()` colours of three
// bytes each (red, green, blue). Every pixel buffer holds one; it also reads and
// writes its own palette file (a 6-byte header and 768 bytes of entries) and
// reads headerless PAL files of 768 bytes.
#pragma once

#include "win32/types.h"

#include <cstdint>

class Palette {
public:
    // 256 black entries.
    Palette();
    // `count` black entries; no memory for 0.
    explicit Palette(uint32_t count);
    Palette(const Palette& other);
    Palette& operator=(const Palette& other);
    ~Palette();

    // Replaces the entries by `count` black ones. False (and no entries) when
    // the memory cannot be had.
    bool Create(uint32_t count);
    void Release();

    uint8_t* Data() { return entries_; }
    const uint8_t* Data() const { return entries_; }
    uint32_t Entries() const { return count_; }

    bool operator==(const Palette& other) const;

    // Index and missing-memory errors are logged; the setter then answers
    // false and the getters 0.
    bool SetColor(uint32_t index, uint8_t red, uint8_t green, uint8_t blue);
    uint8_t Red(uint32_t index) const;
    uint8_t Green(uint32_t index) const;
    uint8_t Blue(uint32_t index) const;

    // The first entry equal to 0xRRGGBB, else the nearest one by the sum of
    // channel distances (times 3) when that is below 945, else 0.
    uint32_t FindNearestColor(uint32_t color) const;

    // One shared palette of `count` greys from black to white, renewed by
    // every call.
    static const Palette& GreyRamp(uint32_t count);

    // Palette file: byte 4, byte 8, u32 768, then the entries.
    bool Load(const char* path);
    // Reads the header and entries from the handle's current position.
    bool Load(HANDLE file);
    // Reads 256 entries (768 bytes) from the handle's current position.
    bool LoadAt(HANDLE file);
    // PAL file: 768 bytes of entries, no header.
    bool LoadPAL(const char* path);
    bool LoadPALAt(HANDLE file);
    bool Save(const char* path) const;
    // Writes the entries (Entries() x 3 bytes) at the handle's position.
    bool SaveAt(HANDLE file) const;

private:
    bool ReadEntries(HANDLE file, const char* function);

    uint8_t* entries_ = nullptr;
    uint32_t count_ = 0;
};
