#pragma once

// The real Main scene with pieces to drag: a small stand-in shop slot in front of the camera that
// holds one piece and hands it to the finger once a press on it has moved far enough, as the
// shop's slots do, plus helpers that find cells and read the saved game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/storage/DeferredWrites.h"
#include "game/core/ActionManager.h"
#include "game/core/ClickableObject.h"
#include "game/core/ManagerAssets.h"
#include "game/core/PrefabManager.h"
#include "game/fields/FieldController.h"
#include "game/fields/IFieldSlot.h"
#include "game/grid/PlayGridController.h"
#include "tests/support/MainScene.h"

namespace piece_test {

using Json = tessel::StateDump::Json;

// Holds one piece; a press on it that moves more than 10 pixels hands the piece to the finger.
class TestSlot : public tessel::ClickableObject, public tessel::IFieldSlot {
public:
    engine::Ref<engine::GameObject> display;
    engine::Ref<tessel::FieldController> held;
    int freed = 0;
    int takenBack = 0;
    bool dragged = false;

    engine::GameObject* FieldDisplay() const override { return display.get(); }
    void FreeHoldinField(tessel::FieldController* field) override {
        if (field != held.get())
            return;
        held.reset();
        dragged = false;
        ++freed;
    }
    void TakeFieldBack() override {
        dragged = false;
        ++takenBack;
    }

    void OnMouseDown() override {
        tessel::ActionManager::IsMouseOverCollectable.Assign(
            this, tessel::HandlerKey{7}, [this]() -> tessel::ClickableObject* { return this; });
        clickedPos_ = engine::Input::mousePosition();
        clicked_ = true;
    }
    void OnMouseDrag() override {
        tessel::FieldController* field = held.get();
        if (field == nullptr || !clicked_)
            return;
        if ((engine::Input::mousePosition() - clickedPos_).magnitude() <= 10.0f)
            return;
        clicked_ = false;
        dragged = true;
        field->SetSelected();
        if (tessel::PlayGridController* grid =
                tessel::ActionManager::ActivePlayGridController.Ask())
            grid->FieldStartedDragging.Raise();
    }
    void OnMouseUp() override {
        tessel::ActionManager::IsMouseOverCollectable.Assign(
            this, tessel::HandlerKey{7}, []() -> tessel::ClickableObject* { return nullptr; });
        clicked_ = false;
    }

    tessel::FieldController* Generate(tessel::FieldShape shape, tessel::PoolType plant) {
        auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
        engine::GameObject* piece = prefabs->GetField(shape, display->transform());
        auto* field = piece->GetComponent<tessel::FieldController>();
        field->Init(this, plant, tessel::ActionManager::ActivePlayGridController.Ask());
        held = field;
        return field;
    }

private:
    engine::Vector3 clickedPos_;
    bool clicked_ = false;
};

class PieceScene : public testing_support::MainSceneTest {
protected:
    // The scene with play started and a slot near the bottom of the screen.
    void LoadAndPlay() {
        Load();
        Frames(2);
        StartPlaying();
        slot = MakeSlot();
        Frames(1);
    }

    TestSlot* MakeSlot() {
        engine::Camera* camera = engine::Camera::main();
        engine::GameObject* go = engine::GameObject::Create("TestSlot", camera->transform());
        go->SetLayer(engine::LayerMask::NameToLayer("UI"));
        go->transform()->SetLocalPosition({-0.2f, -0.4f, 1.2f});
        go->transform()->SetLocalRotation(engine::Quaternion::identity());
        go->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.05f});
        auto* made = go->AddComponent<TestSlot>();
        engine::GameObject* holder = engine::GameObject::Create("Display", go->transform());
        holder->transform()->SetLocalScale({0.05f, 0.05f, 0.05f});
        made->display = holder;
        return made;
    }
    engine::Vector2 SlotPoint() const {
        return Point(tessel::StateDump::ScreenPoint(slot->transform()->position()));
    }

    // A cell of an island as the dump shows it.
    Json Cell(int x, int y, int island = 0) {
        Json dump = Dump();
        for (const Json& cell : dump["islands"][island]["cells"]) {
            if (cell["coords"][0] == x && cell["coords"][1] == y)
                return cell;
        }
        ADD_FAILURE() << "no cell " << x << "," << y;
        return Json::object();
    }
    // Where the finger goes to drop a piece with its anchor on (x, y): the cell one row below.
    engine::Vector2 AimAt(int x, int y) { return Point(Cell(x, y - 1)["screen"]); }
    // Drags the slot's piece onto the cell (x, y) and lets go.
    void DropOn(int x, int y) { Drag(SlotPoint(), AimAt(x, y)); }

    Json Pieces(int island = 0) { return Dump()["islands"][island]["pieces"]; }

    // The saved game on disk once every pending write is done; null when nothing has been saved.
    Json SavedIsland(int island = 0) {
        world->System<engine::DeferredWrites>().Flush();
        std::filesystem::path file = dataDir.path() / "GameData.json";
        if (!std::filesystem::exists(file))
            return Json();
        std::ifstream in(file);
        return Json::parse(in)["name"][0]["islands"][island];
    }
    static bool HasFilled(const Json& island, int x, int y) {
        for (const Json& cell : island["filledGrids"]) {
            if (cell["coords"]["x"] == x && cell["coords"]["y"] == y)
                return true;
        }
        return false;
    }

    TestSlot* slot = nullptr;
};

}  // namespace piece_test
