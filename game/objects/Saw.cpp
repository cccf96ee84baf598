/*
 * Turns a saw blade on each tick and draws it with its own world transform. The transform rotates
 * the blade about x, then places it at its position in tiles. The blade is two quads a fifth of a
 * tile apart.
 */
#include "game/objects/Saw.h"

#include "Common/Grafik/math/Matrix4.h"
#include "Common/Grafik/mesh/TextureSection.h"
#include "framework/render/XRenderer.h"
#include "game/level/Level.h"

void Saw::Tick(Level& level)
{
    // Adding 356 mod 360 turns back 4 degrees and stays in 0 to 359: 0 becomes 356, then 352.
    angle = (angle + 356) % 360;
    GameObject::Tick(level);
}

void Saw::Display(Level& level, XRenderer& renderer)
{
    const TextureSection blade = level.Host().Section(image);
    const float w = static_cast<float>(blade.width) / 32.0f;
    const float h = static_cast<float>(blade.height) / 32.0f;
    renderer.SetState(13, 6, 0);
    Matrix4 placed;
    // This replaces the world transform the level set, so the saw places itself.
    placed.SetTranslation(position.x / 32.0f, position.y / 32.0f, position.z / 32.0f);
    renderer.SetTransform(XRenderer::kWorldTransform,
                          Matrix4::Multiply(Matrix4::RotationX(static_cast<float>(angle)), placed));
    for (const float x : {-0.1f, 0.1f}) {
        renderer.RenderQuad3D(Vector3(x, -w / 2, h / 2), Vector3(x, w / 2, h / 2), Vector3(x, -w / 2, -h / 2),
                              Vector3(x, w / 2, -h / 2), &blade, colour, 0, 0, 0, -1);
    }
    renderer.SetState(13, 7, 0);
}
