/*
 * Draws a platform only as a box the size of its collision box, in one fixed colour.
 */
#include "game/objects/Platform.h"

void Platform::Display(Level&, XRenderer& renderer) { DisplayBox(renderer, 0xFFFF0000u); }
