// A new level, reached on the real Main scene by placing pieces: the tenth piece placed brings
// level 2, announced by the toast "Level 2" with the success sound while the level badge pops;
// the pieces before it announce nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/framework/AudioManager.h"
#include "game/persistence/PrefManager.h"
#include "game/ui/CanvasManager.h"
#include "tests/game/fields/PieceScene.h"

namespace {

using tessel::AudioType;
using tessel::FieldShape;
using tessel::PoolType;
using tessel::PrefManager;

class LevelUpTest : public piece_test::PieceScene {
protected:
    // Sources now sounding the clip of `type`.
    int Sounding(AudioType type) {
        Velmora::AudioManager* audio = Velmora::AudioManager::Find();
        const engine::AudioClip* clip = audio != nullptr ? audio->FindClip(type) : nullptr;
        EXPECT_NE(clip, nullptr) << "the game has the sound";
        int sounding = 0;
        for (engine::AudioSource* source : world->FindObjectsOfType<engine::AudioSource>()) {
            if (source->clip.get() == clip && source->isPlaying())
                ++sounding;
        }
        return sounding;
    }
    float BadgeScale() {
        return tessel::CanvasManager::Instance()->levelBadge->transform()->localScale().x;
    }
    // Places a one-triangle piece on (x, y), watching the badge meanwhile; its largest scale.
    float PlaceWatchingTheBadge(int x, int y) {
        Generate(FieldShape::Dot, PoolType::Wheat);
        engine::SimulatedInput::Press(Feed(SlotPoint()));
        engine::SimulatedInput::Move(Feed(AimAt(x, y)), 20);
        engine::SimulatedInput::Release();
        float largest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {  // the glide, the landing and the pop
            Frames(1);
            largest = std::max(largest, BadgeScale());
            successHeard = std::max(successHeard, Sounding(AudioType::Success));
            refusedHeard = std::max(refusedHeard, Sounding(AudioType::Refused));
        }
        return largest;
    }
    // The most sources sounding the success and the refusal sounds at once, so far.
    int successHeard = 0;
    int refusedHeard = 0;
};

TEST_F(LevelUpTest, TheTenthPiecePlacedShowsLevel2WithTheSuccessSoundAndPopsTheBadge) {
    PrefManager::SetPlacedTileCount(8);
    LoadAndPlay();
    ASSERT_EQ(Dump()["level"], 1);

    // The ninth piece: no news.
    float ninth = PlaceWatchingTheBadge(15, 9);
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Dump()["level"], 1);
    EXPECT_TRUE(Dump()["toasts"].empty());
    EXPECT_EQ(successHeard, 0);
    EXPECT_FLOAT_EQ(ninth, 1.0f) << "the badge stays still";

    // The tenth: level 2, told and celebrated.
    float tenth = PlaceWatchingTheBadge(16, 9);
    ASSERT_EQ(Pieces().size(), 2u);
    Json dump = Dump();
    EXPECT_EQ(dump["level"], 2);
    EXPECT_EQ(PrefManager::GetLevel(), 2);
    EXPECT_EQ(dump["ui"]["LevelText"]["text"], "Lv.2");
    EXPECT_EQ(dump["toasts"], Json::array({"Level 2"}));
    EXPECT_TRUE(dump["ui"]["Toast"]["visible"].get<bool>());
    EXPECT_EQ(dump["ui"]["ToastText"]["text"], "Level 2");
    EXPECT_EQ(successHeard, 1) << "the success sound, once";
    EXPECT_EQ(refusedHeard, 0) << "not the sound of a refusal";
    EXPECT_NEAR(tenth, tessel::CanvasManager::kLevelPopScale, 0.05f) << "the badge pops";
    EXPECT_FLOAT_EQ(BadgeScale(), 1.0f) << "and settles back";
    EXPECT_EQ(PrefManager::PlacedTileCount(), 0) << "the count starts again for level 3";

    Advance(5.0f);
    EXPECT_FALSE(Dump()["ui"]["Toast"]["visible"].get<bool>()) << "the toast goes after a while";
}

}  // namespace
