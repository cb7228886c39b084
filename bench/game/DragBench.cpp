// Dragging a six-triangle piece over a full island: Island1 with every area open and every cell
// covered by a piece except one hexagon. Each measured step is the pointer controller's work for
// one frame of the drag (the pointer's ray, the search for a fitting anchor round the cell one
// row up, the piece tried there by each of its triangles' rays down, the fit colour and the
// shadow), the finger alternating
// between the hexagon, where the piece fits, and covered cells, where it does not. Goal: under
// 0.1 ms a frame (`drag_ms`) with no heap allocation (`allocs`, per frame, must read 0). Also
// reported: a whole headless frame of the scene while the piece is held (`frame_ms`).
//
// Sound is switched off: the measured steps do not advance time, so the snap sound of one step
// would still be playing at the next and the sound manager would make a new source for each
// (in play its sources finish and are reused).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/AllocCounter.h"
#include "content/MainScene.h"
#include "content/ShapeTable.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/fields/FieldFit.h"
#include "game/fields/FieldTri.h"
#include "game/fields/PlayerController.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/PrefabManager.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"

using namespace tessel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The hexagon left free: the cells of a Hexa anchored here (an upward cell), in the third ring.
constexpr int kHoleX = 15;
constexpr int kHoleY = 11;

struct FullIsland {
    FullIsland() {
        char pattern[] = "/tmp/tessel-drag-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        engine::Application::SetPersistentDataPath(folder);
        engine::Application::SetHeadless(true);
        GameData saved;
        for (int i = 0; i < 7; ++i) {
            Island island;
            island.islandType = static_cast<IslandType>(i);
            island.isPurchased = i == 0;
            saved.islands.push_back(island);
        }
        for (int area = 1; area <= 6; ++area)
            saved.islands[0].activatedAreas.push_back(static_cast<AreaType>(area));
        std::ofstream(std::filesystem::path(folder) / "GameData.json")
            << WriteGameDataDocument(saved);
        PrefManager::SetTutorialActive(false);
        PrefManager::SetSound(0);  // see the note at the top

        content::RegisterMainScene(world);
        world.LoadSceneNow("Main");
        world.Step(kFrame);
        grid = ActionManager::GetPlayGridController.Ask(IslandType::Island1);
        CoverAllButTheHole();
        PickUpHexa();
    }
    ~FullIsland() {
        world.LoadSceneNow("Main");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    GridCell* CellAt(int x, int y) const {
        for (GridCell* cell : grid->cells) {
            if (static_cast<int>(cell->coords.x) == x && static_cast<int>(cell->coords.y) == y)
                return cell;
        }
        return nullptr;
    }

    void CoverAllButTheHole() {
        const content::ShapeEntry* hexa = content::FindShape(FieldShape::Hexa);
        auto inHole = [hexa](const GridCell* cell) {
            for (const content::ShapeTriangle& t : hexa->triangles) {
                if (static_cast<int>(cell->coords.x) == kHoleX + t.dx &&
                    static_cast<int>(cell->coords.y) == kHoleY + t.dy)
                    return true;
            }
            return false;
        };
        auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
        for (GridCell* cell : grid->cells) {
            if (!cell->IsActive() || !cell->IsEmpty() || inHole(cell))
                continue;
            FieldShape shape =
                cell->direction == TriDirection::Up ? FieldShape::Dot : FieldShape::DotR;
            engine::GameObject* piece = prefabs->GetField(shape, nullptr);
            piece->transform()->SetPosition(cell->transform()->position());
            cell->FillCell();
            piece->GetComponent<FieldController>()->Init(nullptr, PoolType::Wheat, grid,
                                                         cell->coords);
            ++covered;
        }
        world.Step(kFrame);
    }

    // The finger holds a Hexa from the middle of the screen, and the camera is moved so that
    // that point lies over the cell below the hole or over covered cells further down.
    void PickUpHexa() {
        auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
        held = prefabs->GetField(FieldShape::Hexa, nullptr)->GetComponent<FieldController>();
        // As a shop slot would have bound it.
        held->childTris = held->gameObject()->GetComponentsInChildren<FieldTri>(true);
        player = PlayerController::Instance();
        camera = engine::Camera::main();
        engine::Vector2 centre(static_cast<float>(world.screen.width) * 0.5f,
                               static_cast<float>(world.screen.height) * 0.5f);
        engine::InputFeed::PointerDown(0, centre);
        world.Step(kFrame);
        world.Step(kFrame);
        player->SetSelectedField(held);

        engine::RaycastHit hit;
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(centre)), hit, 100.0f,
                                 player->rayLayer);
        engine::Vector3 offset = camera->transform()->position() - hit.point;
        fitting = CellAt(kHoleX, kHoleY - 1)->transform()->position() + offset;
        covering = CellAt(kHoleX, kHoleY - 4)->transform()->position() + offset;
    }

    void AimAt(bool fits) { camera->transform()->SetPosition(fits ? fitting : covering); }

    std::string folder;
    engine::World world;
    PlayGridController* grid = nullptr;
    PlayerController* player = nullptr;
    FieldController* held = nullptr;
    engine::Camera* camera = nullptr;
    engine::Vector3 fitting, covering;
    int covered = 0;
};

void BM_DragAPieceOverAFullIsland(benchmark::State& state) {
    FullIsland island;
    long long frames = 0;
    int fits = 0;
    // Warm up both ways once.
    for (int i = 0; i < 4; ++i) {
        island.AimAt(i % 2 == 0);
        island.player->Update();
    }
    benchsupport::AllocScope allocs;
    double seconds = 0.0;
    for (auto _ : state) {
        island.AimAt(frames % 2 == 0);
        auto start = std::chrono::steady_clock::now();
        island.player->Update();
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
        fits += island.player->HeldFits() ? 1 : 0;
        ++frames;
    }
    const auto allocated = static_cast<double>(allocs.count());
    if (frames > 0) {
        state.counters["allocs"] = allocated / static_cast<double>(frames);
        state.counters["drag_ms"] = seconds / static_cast<double>(frames) * 1e3;
        state.counters["fit_share"] = static_cast<double>(fits) / static_cast<double>(frames);
        state.counters["pieces"] = island.covered;
    }
}
BENCHMARK(BM_DragAPieceOverAFullIsland)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SceneFrameWhileHoldingAPiece(benchmark::State& state) {
    FullIsland island;
    long long frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        island.AimAt(frames % 2 == 0);
        auto start = std::chrono::steady_clock::now();
        island.world.Step(kFrame);
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
        ++frames;
    }
    if (frames > 0)
        state.counters["frame_ms"] = seconds / static_cast<double>(frames) * 1e3;
}
BENCHMARK(BM_SceneFrameWhileHoldingAPiece)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The shop's "no room" test for three full slots over the same full island: a Hexa (which fits
// the one free hexagon) and an L and a T, which fit nowhere, so every free anchor and every turn
// of their families is tried. Goal: under 1 ms for the three (`fits_ms`), no allocation.
void BM_FitsNowhereOnAFullIslandForThreeSlots(benchmark::State& state) {
    FullIsland island;
    auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
    const FieldShape slots[] = {FieldShape::Hexa, FieldShape::L0, FieldShape::T0};
    long long runs = 0;
    int fitting = 0;
    benchsupport::AllocScope allocs;
    double seconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int fits = 0;
        for (FieldShape shape : slots)
            fits += FieldFit::FitsSomewhere(*island.grid, shape, *prefabs) ? 1 : 0;
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
        fitting = fits;
        ++runs;
    }
    if (runs > 0) {
        state.counters["allocs"] = static_cast<double>(allocs.count()) / static_cast<double>(runs);
        state.counters["fits_ms"] = seconds / static_cast<double>(runs) * 1e3;
        state.counters["slots_with_room"] = fitting;
    }
}
BENCHMARK(BM_FitsNowhereOnAFullIslandForThreeSlots)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
