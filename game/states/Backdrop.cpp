#include "game/states/Backdrop.h"

#include "game/objects/Player.h"

void Backdrop::Load(Level& level)
{
    level.Load("title");
    level.BuildMesh();
    Vector3 target(0.0f, -3.0f, 0.0f);
    if (level.player != nullptr) {
        const IntVector3& p = level.player->position;
        target = Vector3(static_cast<float>(p.x) / 32.0f, static_cast<float>(p.y) / 32.0f - 3.0f,
                         static_cast<float>(p.z) / 32.0f);
    }
    level.target = target;
    level.eye = Vector3(target.x, target.y + 7.0f, target.z + 4.0f);
}
