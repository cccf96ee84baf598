// The renderer's texture record, kept with the texture sections that point
// at it (Common/Grafik/mesh/TextureRecord.h); the renderer contract and its
// back-ends include it under this name.
#pragma once

#include "Common/Grafik/mesh/TextureRecord.h"
