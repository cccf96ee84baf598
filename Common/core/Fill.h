// Fills a run of 8-, 16-, 24- or 32-bit pixels with one value. Counts are in
// bytes; bytes that do not make a whole pixel at the end are not touched.
// The destination needs no alignment.
#pragma once

#include <cstdint>

void FillBytes(void* destination, uint32_t count, uint32_t value);
void FillWords(void* destination, uint32_t count, uint32_t value);
// The colour's bits 0-7, 8-15 and 16-23 per pixel: 0x00RRGGBB lands as blue,
// green, red.
void FillRGB24(void* destination, uint32_t count, uint32_t colour);
void FillDWords(void* destination, uint32_t count, uint32_t value);
