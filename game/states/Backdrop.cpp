/*
 * Loads and meshes "title" and aims the camera at its player, turning pixels into tiles by
 * dividing by 32.
 */
#include "game/states/Backdrop.h"

#include "game/objects/Player.h"

void Backdrop::Load(Level& level)
{
    level.Load("title");
    level.BuildMesh();
    Vector3 point(0.0f, 0.0f, 0.0f);
    if (level.player != nullptr) {
        const IntVector3& p = level.player->position;
        point =
            Vector3(static_cast<float>(p.x) / 32.0f, static_cast<float>(p.y) / 32.0f, static_cast<float>(p.z) / 32.0f);
    }
    level.AimCamera(point);
}
