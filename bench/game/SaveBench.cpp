// Saving the whole farm: a full seven-island game (200 placed pieces, every cell of every
// island filled) written as GameData.json the way the game saves after each change, beside
// writing the same bytes with one plain write. Goal: one save costs at most 2x the plain write
// followed by the flush to the disk that a durable save needs (counter `ratio_flushed`).
//
// A save serialises the tree, writes a temporary file, flushes it to the disk, renames it over
// the old file and flushes the folder, so that a crash or power cut leaves the old or the new
// game. The plain write is measured twice: as the bare open-write-close (`plain_us`, the base
// of `ratio`) and followed by the same flush to the disk (`plain_flushed_us`, the base of
// `ratio_flushed`, which shows what a save costs beyond getting the bytes onto the disk).
// BM_SerializeFullGame gives the serialising part alone, into a string kept from one save to
// the next as the store keeps its own; BM_SerializeFullGameFresh into a new string each time.
//
// BM_PlacedPieceBurst is what the game pays on its main thread when a six-triangle piece is
// placed: six OnDataUpdated raises within one frame and the end of that frame, with the full
// seven-island farm (every one of about 2,700 cells covered). Goal: under 1 ms of main-thread
// time per burst (`main_us`), with one document written per burst (`writes`); the flush to the
// disk happens on the background writer and is waited for outside the measured time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/DeferredWrites.h"
#include "game/core/ActionManager.h"
#include "game/framework/DataManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataController.h"
#include "game/persistence/GameDataJson.h"

using namespace tessel;

namespace {

// Each island: a grid of 20 x 6 triangle cells, all covered; 200 pieces over the seven islands.
constexpr int kWidth = 20;
constexpr int kHeight = 6;
constexpr int kPieces = 200;

GameData FullGame() {
    GameData game;
    for (int type = 0; type < EnumCount<IslandType>(); ++type) {
        Island island;
        island.islandType = static_cast<IslandType>(type);
        island.isPurchased = true;
        for (int area = 1; area <= 14; ++area)
            island.activatedAreas.push_back(static_cast<AreaType>(area));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                island.filledGrids.push_back(GridData{{float(x), float(y)}, false});
        }
        for (int plant = 0; plant < EnumCount<PoolType>(); ++plant)
            island.purchasedButton.push_back({static_cast<PoolType>(plant)});
        island.upgradeData = {7, 9};
        for (int slot = 0; slot < 3; ++slot)
            island.fieldSlots.push_back({slot, FieldShape::L2, PoolType::Tulip});
        game.islands.push_back(std::move(island));
    }
    for (int i = 0; i < kPieces; ++i) {
        Island& island = game.islands[static_cast<std::size_t>(i % 7)];
        FieldData piece;
        piece.shape = static_cast<FieldShape>(i % 33);
        piece.plantType = static_cast<PoolType>(i % 15);
        int cell = i / 7;
        piece.locatedCellCoords = {float(cell % kWidth), float(cell / kWidth)};
        piece.position = {12.5f * float(i % 7) + 0.433f * float(cell % kWidth), 0.0f,
                          -0.75f * float(cell / kWidth) + 0.1f};
        island.locatedFields.push_back(piece);
    }
    return game;
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

bool PlainWrite(const std::string& path, const std::string& bytes, bool flush) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (flush)
        ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

void BM_SaveFullGame(benchmark::State& state) {
    char pattern[] = "/tmp/tessel-save-bench-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    engine::World world;
    engine::Application::SetPersistentDataPath(folder);
    const GameData game = FullGame();
    const std::string bytes = WriteGameDataDocument(game);
    const std::string plainPath = folder + "/Plain.json";
    Velmora::DataManager store;

    double save = 0, plain = 0, plainFlushed = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!store.WriteJson<GameData>(game, false, false, false)) {
            state.SkipWithError(store.lastError.c_str());
            break;
        }
        double seconds = Seconds(start);
        save += seconds;
        state.SetIterationTime(seconds);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainWrite(plainPath, bytes, false));
        plain += Seconds(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainWrite(plainPath, bytes, true));
        plainFlushed += Seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["bytes"] = static_cast<double>(bytes.size());
        state.counters["save_us"] = save / n * 1e6;
        state.counters["plain_us"] = plain / n * 1e6;
        state.counters["plain_flushed_us"] = plainFlushed / n * 1e6;
        state.counters["ratio"] = save / plain;
        state.counters["ratio_flushed"] = save / plainFlushed;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFullGame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The serialising part of a save on its own: the tree to the pretty-printed document.
void BM_SerializeFullGame(benchmark::State& state) {
    const GameData game = FullGame();
    std::string text;
    for (auto _ : state) {
        JsonHelper::ToJsonInto<GameData>({&game, 1}, true, text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SerializeFullGame)->Unit(benchmark::kMicrosecond);

void BM_SerializeFullGameFresh(benchmark::State& state) {
    const GameData game = FullGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteGameDataDocument(game));
}
BENCHMARK(BM_SerializeFullGameFresh)->Unit(benchmark::kMicrosecond);

// The whole farm as the seven authored islands hold it: 384 cells each (a hexagon of radius 8),
// all covered by hexagon pieces, six areas open, every plant kind unlocked.
GameData SevenFullIslands() {
    constexpr int kCellsPerIsland = 384;
    GameData game;
    for (int type = 0; type < EnumCount<IslandType>(); ++type) {
        Island island;
        island.islandType = static_cast<IslandType>(type);
        island.isPurchased = true;
        for (int area = 1; area <= 6; ++area)
            island.activatedAreas.push_back(static_cast<AreaType>(area));
        for (int cell = 0; cell < kCellsPerIsland; ++cell) {
            const engine::Vector2 coords{float(cell % 32), float(cell / 32)};
            island.filledGrids.push_back(GridData{coords, false});
            if (cell % 6 == 0) {
                FieldData piece;
                piece.shape = FieldShape::Hexa;
                piece.plantType = static_cast<PoolType>(cell % 15);
                piece.locatedCellCoords = coords;
                piece.position = {40.0f * float(type) + 0.5f * coords.x, 0.0f,
                                  -0.866f * coords.y + 0.25f};
                island.locatedFields.push_back(piece);
            }
        }
        for (int plant = 0; plant < EnumCount<PoolType>(); ++plant)
            island.purchasedButton.push_back({static_cast<PoolType>(plant)});
        island.upgradeData = {5, 6};
        for (int slot = 0; slot < 3; ++slot)
            island.fieldSlots.push_back({slot, FieldShape::T2, PoolType::Sunflower});
        game.islands.push_back(std::move(island));
    }
    return game;
}

void BM_PlacedPieceBurst(benchmark::State& state) {
    char pattern[] = "/tmp/tessel-burst-bench-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    long long bursts = 0, texts = 0, writes = 0;
    double mainSeconds = 0;
    std::size_t bytes = 0;
    {
        engine::World world;
        engine::Application::SetPersistentDataPath(folder);
        engine::Application::SetHeadless(true);
        auto* controller =
            engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        controller->gameData = SevenFullIslands();
        bytes = WriteGameDataDocument(controller->gameData).size();
        auto& saves = world.System<engine::DeferredWrites>();
        Island& island = controller->gameData.islands[0];
        const long long textsBefore = saves.textsMade();
        const long long writesBefore = saves.writesDone();
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            for (int triangle = 0; triangle < 6; ++triangle) {
                island.upgradeData.speedLevel = triangle;
                ActionManager::OnDataUpdated.Raise();
            }
            world.Step(1.0f / 60.0f);
            double seconds = Seconds(start);
            mainSeconds += seconds;
            state.SetIterationTime(seconds);
            saves.Flush();
            ++bursts;
        }
        texts = saves.textsMade() - textsBefore;
        writes = saves.writesDone() - writesBefore;
    }
    if (bursts > 0) {
        const double n = static_cast<double>(bursts);
        state.counters["bytes"] = static_cast<double>(bytes);
        state.counters["main_us"] = mainSeconds / n * 1e6;
        state.counters["texts"] = static_cast<double>(texts) / n;
        state.counters["writes"] = static_cast<double>(writes) / n;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlacedPieceBurst)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
