/*
 * Defines the library's one function table and fills it from the current context, one member at a
 * time in the list's order.
 */
#include "GlFunctions.h"

#include "Common/services/DebugLog.h"

#include <SDL.h>

GlFunctions gl;

bool GlFunctions::Load()
{
// For each entry, SDL is asked for "gl" followed by the member name, so Viewport looks up
// glViewport. Load returns at the first name missing, leaving the members after it untouched.
#define VEXLOR_GL_FETCH(type, name)                                                                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                                  \
    if (name == nullptr) {                                                                                             \
        DebugLog("Vexlor: the OpenGL driver has no gl%s", #name);                                                      \
        return false;                                                                                                  \
    }
    VEXLOR_GL_FUNCTIONS(VEXLOR_GL_FETCH)
#undef VEXLOR_GL_FETCH
    return true;
}
