#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/LayerMask.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LayerMask;

class LayersTest : public testing_support::WorldTest {};

// The engine names only its general layers; the game's own come with its content, per world.
TEST_F(LayersTest, TheGameLayersAreDefinedByTheContentOfTheirWorld) {
    engine::World bare;
    EXPECT_EQ(LayerMask::NameToLayer("GridCell"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);

    world->MakeCurrent();
    content::RegisterContent(*world);
    EXPECT_EQ(LayerMask::NameToLayer("GridCell"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("SecondCameraRender"), 9);
    EXPECT_EQ(LayerMask::GetMask({"GridCell", "UI"}), (1 << 8) | (1 << 5));

    bare.MakeCurrent();
    EXPECT_EQ(LayerMask::NameToLayer("GridCell"), -1);
    world->MakeCurrent();
}

}  // namespace
