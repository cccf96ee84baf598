// One entry of a WAD archive's directory: a named run of bytes inside the
// archive.
#pragma once

#include <cstdint>
#include <string>

struct WADEntry {
    std::string name;
    uint32_t offset = 0;  // from the start of the archive
    uint32_t size = 0;
};
