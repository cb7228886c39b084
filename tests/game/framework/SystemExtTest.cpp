/*
 * Checks that the pointer-over-interface query follows a simulated press through three states: no
 * canvas at all, a panel under the pointer, and the pointer moved off that panel.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/SimulatedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/framework/SystemExt.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SimulatedInput;
using engine::Vector2;

class SystemExtTest : public testing_support::WorldTest {};

TEST_F(SystemExtTest, IsPointerOverUIFollowsThePointer) {
    engine::Screen::Set(1080, 1920, 160);
    SimulatedInput::Press({540, 960});
    Frames(2);
    EXPECT_FALSE(Velmora::SystemExt::IsPointerOverUI()) << "no interface yet";

    engine::Canvas* canvas = engine::UIFactory::CreateCanvas();
    engine::Image* panel = engine::UIFactory::CreateImage("Panel", canvas->transform());
    // The centre anchors and pivot put the panel around (540, 960), the point already pressed;
    // (100, 100) is near a corner, well clear of it.
    engine::UIFactory::Place(panel->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, 0}, {200, 200});
    Frames(2);
    EXPECT_TRUE(Velmora::SystemExt::IsPointerOverUI());

    SimulatedInput::Move({100, 100});
    Frames(2);
    EXPECT_FALSE(Velmora::SystemExt::IsPointerOverUI());
}

}  // namespace
