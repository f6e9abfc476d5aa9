/*
 * Checks that a close-up switch without a default source logs a warning once it starts, and that
 * an engine reset clears the static tutorial block on back navigation.
 */
#include "engine/loop/Loop.h"
#include "game/exploration/BackNavigation.h"
#include "tests/game/exploration/RoomFixture.h"

#include <gtest/gtest.h>

namespace Trovask::Vorn::Testing {
namespace {

constexpr const char* NoDefaultView =
    "No default source in transition set. This will probably lead to nothing being enabled when starting the scene.";

TEST_F(RoomTest, AMissingRoomViewIsReportedWhenTheRoomStarts)
{
    UseSaveFile();
    BuildRoom();
    Step();
    // The fixture's own switch has a defaultSource, so the later match can only come from the
    // second one.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, NoDefaultView));

    // A second switch authored without its room view has nothing to show.
    Engine::SceneObject& holder = CreateObject("Unfinished");
    // Inactive while the component is added, so blackFade is set before the switch starts.
    holder.SetActive(false);
    holder.AddComponent<CloseUpTransition>().blackFade = fade;
    holder.SetActive(true);
    Step();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, NoDefaultView));
    EXPECT_EQ(holder.GetComponent<CloseUpTransition>()->CurrentSource(), nullptr);
}

TEST(BackNavigationReset, AnEngineResetLiftsTheTutorialBlock)
{
    BackNavigation::BlockForTutorial = true;
    Engine::Loop::ResetEngine();
    EXPECT_FALSE(BackNavigation::BlockForTutorial);
}

} // namespace
} // namespace Trovask::Vorn::Testing
