#include "game/core/SingletonComponent.h"
#include "tests/support/TestWorld.h"

using namespace Trovask::Engine;
using Trovask::Engine::Testing::TestWorld;
using Trovask::Vorn::SingletonComponent;

namespace {
class Global : public SingletonComponent<Global> {};
class SingletonComponentTest : public TestWorld {};
} // namespace

TEST_F(SingletonComponentTest, FirstRegistersSecondIsLeftAloneUntilTheFirstIsGone)
{
    EXPECT_FALSE(Global::IsInstantiated());
    Global& first = CreateObject("First").AddComponent<Global>();
    EXPECT_EQ(Global::instance(), &first);

    // A second one in a newly loaded scene does not replace the registered one, and survives.
    Scene& room = World::Get().CreateScene("Room_Next");
    Global& second = room.CreateObject("Second").AddComponent<Global>();
    EXPECT_EQ(Global::instance(), &first);
    Step();
    EXPECT_TRUE(Ref<Global>(second).IsAlive());

    // Once the first is destroyed, the next read finds and registers the other.
    first.Object().Destroy();
    Step();
    EXPECT_EQ(Global::instance(), &second);
}

TEST_F(SingletonComponentTest, SearchFindsOnlyActiveComponentsAndSetInstanceWrites)
{
    SceneObject& hidden = CreateObject("Hidden");
    hidden.SetActive(false);
    Global& inactive = hidden.AddComponent<Global>();
    EXPECT_EQ(Global::instance(), nullptr);
    Global::SetInstance(&inactive);
    EXPECT_EQ(Global::instance(), &inactive);
    Global::SetInstance(nullptr);
    hidden.SetActive(true); // created now: fills the empty slot itself
    EXPECT_EQ(Global::instance(), &inactive);
}
