// The game's entry point: the application object is built here, not before
// main, so that every part of the system it needs is ready; then the asset
// project is read, the window made and the game run.
#include "game/app/Tarnel.h"

#include <cstdio>

namespace {

constexpr DWORD kWindowStyle = 0x10480000;  // visible, caption, system menu
constexpr int kIconResource = 106;

}  // namespace

int main()
{
    Tarnel game;
    game.SetUpAssetProject();
    if (!game.Create(kWindowStyle, 800, 600, "Tarnel", 0, kIconResource, 0)) {
        std::fprintf(stderr, "Tarnel: the game window cannot be opened (is a display available?)\n");
        return 1;
    }
    if (game.Run() != 0) {
        std::fprintf(stderr, "Tarnel: the game could not start its renderer (is a display available?)\n");
        return 1;
    }
    return 0;
}
