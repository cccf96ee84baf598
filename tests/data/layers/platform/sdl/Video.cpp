// Allowed: SDL in its own folder of the layer.
#include <SDL2/SDL.h>
#include "../user32/Window.h"
