// The game world: a grid of tile stacks read from a level text file, the
// game objects living in it, the spawners, the carrot goal, the lives and
// attempt counters and the camera. The level runs the 50 Hz rules (time
// slicing, collisions, pixel-stepping moves, touches, links) and draws
// itself through the renderer: the tiles as one vertex buffer, the objects as
// upright quads with their shadows.
//
// Positions are whole pixels, 32 to a tile; x grows to the right (file
// columns), y toward the camera (file rows), z upward. Stack index k covers z
// from 32 (k - 1) to 32 k: index 0 is the base tile under ground level.
#pragma once

#include "Common/Grafik/math/IntBox.h"
#include "Common/Grafik/math/IntVector3.h"
#include "Common/Grafik/math/Vector3.h"
#include "framework/render/XRenderer.h"
#include "game/level/GameHost.h"
#include "game/level/Spawner.h"
#include "game/level/TileType.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

class IIOStream;
class GameObject;
class Player;

class Level {
public:
    using TileStack = std::vector<TileType>;
    using ObjectList = std::list<std::unique_ptr<GameObject>>;

    // Refused level files: grid sides above this, more layers than kMaxLayers,
    // lines longer than kMaxLineLength bytes, more than kMaxTiles tiles.
    static constexpr int kMaxSide = 1024;
    static constexpr int kMaxLayers = 64;
    static constexpr size_t kMaxLineLength = 64 * 1024;
    // Tiles of all stacks together (some 90 MB): a 1024 x 512 grid of base
    // tiles, or 128 x 128 cells with 31 layers.
    static constexpr size_t kMaxTiles = size_t(1) << 19;
    // The 50 Hz tick, single precision.
    static constexpr float kTickSeconds = 0.02f;
    // Unit coordinates from a file are held inside this many pixels of 0.
    static constexpr int kMaxCoordinate = 1 << 24;

    explicit Level(GameHost& host);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level();

    // Loading (LevelLoading.cpp).
    // Clears, then reads "data/" + name + ".txt" from the working folder. A
    // name that is not a plain name, or a file that cannot be opened, leaves
    // the level cleared.
    void Load(const std::string& levelName);
    // Clears, then reads a level text from the stream; false and a cleared
    // level when the text is refused.
    bool LoadFromStream(IIOStream& stream);
    void Clear();
    // Null when the kind (before any '-' suffix) is not registered.
    GameObject* SpawnUnit(const std::string& kindString, int x, int y, int z, int linkNumber);
    // The z of the top of the highest solid tile at or below z in the cell of
    // (x, y); 0 outside the grid or with none.
    int SolidTopAt(int x, int y, int z) const;
    // The pixel of a cell's centre (or a layer's middle), held inside
    // kMaxCoordinate so that moves and boxes cannot overflow.
    static int CellCentre(int64_t cell);
    // Letters, digits, '_', '.' and '-', not empty, no "..".
    static bool IsPlainName(const std::string& levelName);

    // Simulation (LevelSimulation.cpp).
    void Update(float seconds);
    void UpdateObjects(float seconds);
    void FixedStep();
    void RemoveObject(GameObject* object);
    // Whether the object at `bounds`, after a one-pixel step (dx, dy, dz),
    // would be blocked; hit gets the blocking object or null.
    bool Collides(GameObject* object, const IntBox& bounds, int dx, int dy, int dz, GameObject*& hit, bool pushing);
    // True when no step was blocked.
    bool MoveObject(GameObject* object, float dx, float dy, float dz);
    bool MoveObjectBy(GameObject* object, int dx, int dy, int dz, bool pushing);
    void CheckTouches(GameObject* toucher);
    void OnPlayerTouch(GameObject* toucher, GameObject* other);
    void SpawnBlood(int x, int y, int z);
    // Every object but `object` rides on the first object that blocks it
    // where it stands, leaving its former carrier; one blocked by a tile or
    // by nothing keeps its carrier.
    void UpdateStanding(GameObject* object);
    void ActivateLinked(GameObject* object);
    void DeactivateLinked(GameObject* object);
    // Reached when the picked carrots reach the goal (1 or more); then the
    // live player is frozen.
    bool IsGoalReached();
    bool IsMastered() const;

    // Drawing (LevelDrawing.cpp).
    void BuildMesh();
    void Render(XRenderer& renderer);
    // The camera's start over a point in tile units: the target lies 3 tiles
    // behind the point (lower y), the eye 7 tiles in front of the target and
    // 4 above it.
    void AimCamera(const Vector3& point);

    // Sounds by name through the host; nothing without a sound service.
    void PlaySound(const std::string& soundName);
    void PlaySoundLooped(const std::string& soundName);
    void StopSound(const std::string& soundName);

    GameHost& Host() const { return host_; }
    const TileStack& Stack(int cx, int cy) const { return cells[static_cast<size_t>(cy) * width + cx]; }

    int width = 0;
    int height = 0;
    std::vector<TileStack> cells;  // row-major, index y * width + x
    std::list<Spawner> spawners;
    std::string next;
    std::string name;
    std::string base;
    XRenderer::VertexBuffer vertexBuffer = 0;
    ObjectList objects;
    float tickTime = 0.0f;
    Vector3 eye;
    Vector3 target;
    int goal = 0;
    int picked = 0;
    int lives = 0;
    int attempt = 0;
    int master = 0;
    IntVector3 start;
    Player* player = nullptr;        // not owned
    GameObject* followed = nullptr;  // not owned

private:
    // False refuses the file (a grid size out of range).
    bool ReadKeyLine(const std::string& line);
    void ReadMapRow(const std::string& line, int layer, int row);
    void HideInnerFaces();
    // The toucher dies: marked removed, `player` cleared.
    void KillPlayer(GameObject* toucher);
    // Removed objects are deleted, the others given `visit`.
    template <typename Visit>
    void WalkObjects(Visit visit);
    void StepSpawners();
    // An upward step blocked by `hit`: the object now rides on it.
    void RideOnBlocker(GameObject* object, GameObject* hit);
    // One pixel along the axis (0 x, 1 y, 2 z) in the step's direction;
    // false when blocked (a blocked upward step rides on the blocker). After
    // a step `moved` books it, then the riders follow.
    template <typename Moved>
    bool StepPixel(GameObject* object, int axis, int step, bool pushing, Moved moved);
    // One line of at most kMaxLineLength bytes; false at the end of the data
    // and for a longer line (`tooLong` set).
    static bool ReadBoundedLine(IIOStream& stream, std::string& line, bool& tooLong);
    // Refuses the text being read: log line, cleared level.
    bool Refuse(const char* reason);
    // Before a burning player is deleted.
    void StopBurningLoopOf(const GameObject* object);
    size_t tileCount_ = 0;
    GameHost& host_;
};
