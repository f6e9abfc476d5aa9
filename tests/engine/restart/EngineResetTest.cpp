// An engine reset leaves nothing of the run behind: what a restart of the game would forget, the
// reset forgets too, and what is on disk comes back from there.
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <stdlib.h>

namespace Trovask::Engine {
namespace {

TEST(EngineResetTest, ForgetsUnsavedPreferencesAndRequestsButKeepsTheDevice)
{
    char pattern[] = "/tmp/vorn-reset-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    Files::SetDataFolder(pattern);
    Prefs::SetInt("Saved", 3);
    ASSERT_TRUE(Prefs::Save().ok);
    Prefs::SetInt("Saved", 4);
    Prefs::SetString("Unsaved", "gone");
    Device::RequestQuit();
    Device::RequestTextInput(true);
    Device::SetPlatform(PlatformKind::Headless);
    Device::SetSystemLanguage("de");

    Loop::ResetEngine();

    EXPECT_EQ(Prefs::GetInt("Saved"), 3);
    EXPECT_FALSE(Prefs::HasKey("Unsaved"));
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_FALSE(Device::TextInputRequested());
    // What the front-end said about the device still holds: it is the same front-end.
    EXPECT_EQ(Device::Platform(), PlatformKind::Headless);
    EXPECT_EQ(Device::SystemLanguage(), "de");

    Device::ResetForTests();
    Prefs::ResetForTests();
    Files::SetDataFolder("");
    std::filesystem::remove_all(pattern);
}

} // namespace
} // namespace Trovask::Engine
