#pragma once
// The debug menu's own options providers, authored in its scene (content/debug/) so they are
// always loaded beside the game's scenes:
//
//   SaveFileCheats       "Debug"  delete every profile, or the current save file (each asks first)
//   RoomCheats           "Rooms"  one button per room of the catalogue
//   ItemCheats           "Items"  one button per item of an authored table
//   FeedbackFormCheats   "Debug"  opens the feedback form, while one is loaded
//   ToggleFPSDisplay     "Perf"   a frame-rate counter, remembered across starts
//   ProfilerDisplay      "Perf"   frame time and the last scene change's length, remembered
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/debug/DebugOption.h"

#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::UI {

// A button that asks before it acts: the first click turns it into "Tap again to confirm"; a
// second click (while the same menu stays open) runs the action.
std::shared_ptr<ButtonOption> MakeConfirmedButton(std::string label, std::string buttonName, std::function<void()> action);
inline constexpr const char* ConfirmButtonName = "Tap again to confirm";

class SaveFileCheats : public Engine::Component, public IDebugOptionsProvider {
public:
    static constexpr const char* MainMenuScene = "MainMenu";

    std::string TabName() const override { return "Debug"; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override;

    // Both leave for the main menu, so no room runs without a save file.
    static void DeleteProfiles();
    static void DeleteSave();
};

class RoomCheats : public Engine::Component, public IDebugOptionsProvider {
public:
    std::string TabName() const override { return "Rooms"; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
};

class ItemCheats : public Engine::Component, public IDebugOptionsProvider {
public:
    // Authored: item identifiers and, at the same position, their icons' sprite keys.
    std::vector<std::string> items;
    std::vector<std::string> icons;

    std::string TabName() const override { return "Items"; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
};

class FeedbackFormCheats : public Engine::Component, public IDebugOptionsProvider {
public:
    std::string TabName() const override { return "Debug"; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
    // Opens the feedback form of the game.
    static void OpenForm();
};

// A text in the corner, shown while its switch is on. The switch's stored value applies as soon
// as the options are listed, and also when the component starts.
class StatsDisplay : public Engine::Component, public IDebugOptionsProvider {
public:
    Engine::Ref<Engine::Text> text;

    std::string TabName() const override { return "Perf"; }
    bool Shown() const { return shown; }
    void SetShown(bool value);

protected:
    virtual const char* SaveKey() const = 0;
    virtual std::string Describe() = 0;
    void Start() override;
    void Update() override;

    float smoothedDelta = 1.0f / 60.0f;

private:
    bool shown = false;
};

class ToggleFPSDisplay : public StatsDisplay {
public:
    static constexpr const char* SaveKeyName = "FPSDisplay.Enabled";
    std::vector<std::shared_ptr<IDebugOption>> Options() override;

protected:
    const char* SaveKey() const override { return SaveKeyName; }
    std::string Describe() override;
};

class ProfilerDisplay : public StatsDisplay {
public:
    static constexpr const char* SaveKeyName = "ProfilerDisplay.Enabled";
    std::vector<std::shared_ptr<IDebugOption>> Options() override;

protected:
    const char* SaveKey() const override { return SaveKeyName; }
    std::string Describe() override;
};

} // namespace Trovask::Vorn::UI
