#pragma once
// The insurer's form for the vase: one checkbox per property of a vase. The form is released
// (solved, and stamped) exactly when the ticked properties are the authored target set, no more
// and no fewer. Ticks are stored as the properties' save keys in the form's record as they change;
// once released the ticks are frozen.
//
//   VaseForm          VaseFormInteractionElement (targetProperties, stamp, stampSound)
//     Box_<Property>  VaseFormCheckbox + collider (displayedProperty = the property's save key)
//       Tick          checkmarkVisuals
//   Cabinet           InteractionElementVisuals on VaseFormSaveData (the glass door opens)
//   ZodiacStand       ItemTakenSwitch: shown once the vase has been taken
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/DeviceSound.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn {

// A property of a vase is named by its save key, which is also its string-table key
// ("VaseProperty_BlueGlaze").
namespace VaseProperty {
// The current save file's form record; none without a save file.
VaseFormSaveData* Record();
bool IsActivated(std::string_view saveKey);
void SavePropertyState(std::string_view saveKey, bool checked);
bool IsVaseFormSolved();
// The ticked set equals the targets: as many ticks as targets, every target ticked. An empty
// target list is never met.
bool IsSolution(const std::vector<std::string>& checked, const std::vector<std::string>& targets);
} // namespace VaseProperty

class VaseFormInteractionElement : public SaveableInteractionElement<VaseFormSaveData> {
public:
    Engine::Ref<Engine::SceneObject> stamp;
    Engine::AssetKey stampSoundKey;
    DeviceSound stampSound;
    // The solution: the save keys of the properties the vase really has.
    std::vector<std::string> targetProperties;

    std::string LogPrefix() const override { return "[Vase Form] "; }
    // The base solve, then the stamp shows, its sound plays and the queued solved sound with it.
    void Solve() override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void ShowStamp(bool shown);
    bool warnedEmptyTargets = false;
};

// One property's box on the form: a tap ticks or unticks it, unless the form is released.
class VaseFormCheckbox : public Engine::Component, public Engine::IPointerClickHandler {
public:
    std::string displayedProperty;
    Engine::Ref<Engine::SceneObject> checkmarkVisuals;
    Engine::AssetKey checkSoundKey;
    Engine::AssetKey uncheckSoundKey;
    DeviceSound checkSound;
    DeviceSound uncheckSound;

    bool State() const { return state; }
    void Toggle();
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void ShowState();
    bool state = false;
};

// Shows its visuals exactly when the form is released (tested each time it becomes active).
class VaseDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> visuals;

protected:
    void OnEnabled() override;
};

// Shows some objects and hides others once an item has been taken (carried, or used up since):
// the zodiac stand behind the vase, reachable once the vase is in the bag. Checked when it
// becomes active and whenever an item is collected.
class ItemTakenSwitch : public Engine::Component {
public:
    std::string itemID;
    std::vector<Engine::Ref<Engine::SceneObject>> shownWhenTaken;
    std::vector<Engine::Ref<Engine::SceneObject>> hiddenWhenTaken;

    bool Taken() const;
    void Refresh();

protected:
    void OnCreated() override;
    void OnEnabled() override { Refresh(); }
    void OnDestroyed() override;

private:
    Engine::Subscription collected{};
};

} // namespace Trovask::Vorn
