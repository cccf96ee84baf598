// A level over the test host, with the project's random generator put back
// to its start for every test, and helpers to load level texts and find
// objects by kind.
#pragma once

#include "TestHost.h"

#include "Common/core/RandomGenerator.h"
#include "Common/io/MemoryStream.h"
#include "game/level/Level.h"
#include "game/objects/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LevelFixture : public testing::Test {
protected:
    void SetUp() override { Osk::RandomGenerator::Process().Reset(); }

    bool Load(const std::string& text)
    {
        MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 1);
        return level.LoadFromStream(stream);
    }

    std::vector<GameObject*> All(const std::string& kind) const
    {
        std::vector<GameObject*> found;
        for (const auto& object : level.objects) {
            if (object->kind == kind) {
                found.push_back(object.get());
            }
        }
        return found;
    }
    GameObject* First(const std::string& kind) const
    {
        const std::vector<GameObject*> found = All(kind);
        return found.empty() ? nullptr : found.front();
    }
    // The names of the stack's tile kinds, told apart by their faces.
    std::string Tiles(int cx, int cy) const
    {
        std::string names;
        for (const TileType& tile : level.Stack(cx, cy)) {
            names += names.empty() ? "" : " ";
            names += TileName(tile);
        }
        return names;
    }
    // The registered kind whose flags the tile has and whose faces agree
    // with every face the tile still shows; "hidden" for a tile of faces
    // whose faces are all hidden.
    std::string TileName(const TileType& tile) const
    {
        bool showsFace = false;
        for (const std::string& face : tile.face) {
            showsFace = showsFace || !face.empty();
        }
        for (const auto& [name, registered] : host.kinds.Tiles()) {
            if (registered.solid != tile.solid || registered.seeThrough != tile.seeThrough) {
                continue;
            }
            bool agrees = showsFace || registered.face[TileType::kTop].empty();
            for (int face = 0; face < TileType::kFaceCount && agrees; ++face) {
                agrees = tile.face[face].empty() || tile.face[face] == registered.face[face];
            }
            if (agrees) {
                return name;
            }
        }
        return showsFace ? "?" : "hidden";
    }

    TestHost host;
    Level level{host};
};
