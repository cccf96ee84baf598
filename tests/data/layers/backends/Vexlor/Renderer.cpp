// Allowed: a back-end includes the system and SDL.
#include "framework/app/App.h"
#include "game/Level.h"
#include <SDL2/SDL.h>
