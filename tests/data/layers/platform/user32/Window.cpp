// Against the layers: SDL outside platform/sdl/.
#include <SDL2/SDL.h>
