// Against the layers: a relative include up into the game.
#include "../../game/Level.h"
