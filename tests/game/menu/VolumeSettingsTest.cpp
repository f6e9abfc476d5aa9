// The authored volume table: the saved step reaches the mixer, from a menu loading it by key.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioEngine.h"
#include "game/GameTypes.h"
#include "game/audio/MixerLayout.h"
#include "game/audio/VolumeSettings.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestWorld.h"

#include <filesystem>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

class VolumeSettingsTest : public Testing::TestWorld {
protected:
    VolumeSettingsTest()
    {
        RegisterGameTypes();
        const auto source = Trovask::Engine::Testing::SourceFileFolder(__FILE__);
        // Three steps up from tests/game/menu is the source root, whose content folder holds the
        // authored table.
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
    }
    ~VolumeSettingsTest() override { Assets::SetContentRoot(""); }

    static float MasterDecibels()
    {
        // 99 matches no expected value, so if GetFloat leaves the variable alone, the comparison
        // in the test fails.
        float decibels = 99.0f;
        AudioEngine::Get().Mixer().GetFloat("MasterVolume", decibels);
        return decibels;
    }
};

TEST_F(VolumeSettingsTest, TheMenuAppliesTheSavedStepFromTheCataloguedTable)
{
    struct Case {
        int step;
        float decibels;
    };
    for (const Case c : {Case{0, -14.0f}, Case{1, -7.0f}, Case{2, 0.0f}}) {
        SCOPED_TRACE(c.step);
        auto save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        save->SetSoundVolume(c.step);
        SaveFile::SetCurrent(save);
        SceneObject& menu = CreateObject("Menu");
        // Inactive while it is built, so the layout and the loader have their fields before
        // SetActive(true) wakes them.
        menu.SetActive(false);
        auto& layout = menu.AddComponent<Trovask::Audio::MixerLayout>();
        layout.groupNames = {"Music"};
        layout.parameterNames = {"MasterVolume", "MusicVolume", "BrokenVolume"};
        // The third parameter names a group that does not exist. That must cost a logged error and
        // still leave MasterVolume working.
        layout.parameterGroups = {"Master", "Music", "NoSuchGroup"};
        auto& loader = menu.AddComponent<Trovask::Audio::LoadVolumeSettings>();
        loader.volumeSettingsKey = AssetKey("VolumeSettings");
        menu.SetActive(true);
        // The level is read after a second of steps, which leaves time for the table to load and
        // be applied.
        StepSeconds(1.0f);
        EXPECT_NEAR(MasterDecibels(), c.decibels, 0.01f);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[Audio] Mixer parameter 'BrokenVolume' not exposed"));
        // This row's menu goes before the next one is built, so the next level comes from its own
        // loader.
        menu.Destroy();
        Step();
    }
}

} // namespace
