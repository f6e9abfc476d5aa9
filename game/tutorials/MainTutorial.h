#pragma once
// The main tutorial of the first room: collecting an item, the inventory, turning and zooming the
// item, a close-up, a rotatable control, the menu bar and the hint menu. While it runs every click
// area of its scene is off except the current step's, the main interface is hidden until a step
// brings a part back, back navigation is blocked and nothing is saved by ordinary saves. When a
// step ends and the next resumable step has been reached, the sequence records that progress and
// saves the file itself, so a player who leaves mid-tutorial comes back to the room as it was then
// (items taken, view, rings) and the tutorial picks up at that resumable step. At its end (also
// after a skip) the profile records it as completed and saves.
//
// Each step sets only global state that it (or, when the sequence is skipped, its skip handler)
// sets back, and every subscription of a step ends in EndStep, which also runs when the step is
// destroyed.
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "game/core/SceneQuery.h"
#include "game/tutorials/Tutorial.h"
#include "game/tutorials/TutorialArrowVFX.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {
class CloseUpTransition;
class Rotatable;
class AttentionEffectTrigger_UI;
class AttentionEffectSaveState;
class AttentionEffectUI;
} // namespace Trovask::Vorn

namespace Trovask::Vorn::Tutorials {

class MainTutorialSequence : public TutorialSequence {
public:
    static inline Engine::Event<> MainTutorialStarted{Engine::StaticEvent};
    static inline Engine::Event<> MainTutorialCompleted{Engine::StaticEvent};

    const SceneColliderState& ColliderState() const { return colliderState; }

    // The save key recording that the sequence has reached the resumable step `stepName`.
    std::string ProgressKey(const std::string& stepName) const { return saveKey + "/Reached/" + stepName; }

protected:
    void StartSequence() override;
    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    size_t FirstStep(const std::vector<Engine::Ref<Tutorial>>& steps) override;
    void OnStepFinished(const std::vector<Engine::Ref<Tutorial>>& steps, size_t index) override;
    // Left before its end: the global state goes back, nothing is recorded.
    void OnDestroyed() override;

private:
    void RestoreGlobalState();
    SceneColliderState colliderState;
};

// Whether the workbench's item title stays hidden for the item steps; the title reads it from
// the fade provider, where this sets it.
class ItemTitleOverride {
public:
    static bool TutorialOverride();
    static void SetTutorialOverride(bool value);
};

class Tutorial_CollectItem : public Tutorial {
public:
    Engine::Ref<AttentionEffectTrigger_UI> closeEffect;
    void EndStep() override;

protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_OpenInventory : public Tutorial {
protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_SelectItem : public Tutorial, public ISkipHandler {
public:
    std::string itemID = "Item_CheckInKey";
    void OnSequenceSkip() override;

protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_ItemManipulation : public Tutorial {
public:
    void EndStep() override;
    virtual void OnTrackingStarted(Engine::SceneObject& transform) = 0;
    virtual Engine::SceneObject* GetTransform(const ItemTutorialEffects& vfx) = 0;
    virtual bool IsThresholdCrossed(const Engine::SceneObject& transform) const = 0;

protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_RotateItem : public Tutorial_ItemManipulation {
public:
    float angleThreshold = 90.0f;
    Engine::Vector3 startingRotation;

    void OnTrackingStarted(Engine::SceneObject& transform) override;
    Engine::SceneObject* GetTransform(const ItemTutorialEffects& vfx) override { return vfx.RotationTransform(); }
    bool IsThresholdCrossed(const Engine::SceneObject& transform) const override;
};

class Tutorial_ZoomItem : public Tutorial_ItemManipulation {
public:
    float zoomDistanceThreshold = 1.0f;
    Engine::Vector3 startingPosition;

    void OnTrackingStarted(Engine::SceneObject& transform) override;
    Engine::SceneObject* GetTransform(const ItemTutorialEffects& vfx) override { return vfx.ZoomTransform(); }
    bool IsThresholdCrossed(const Engine::SceneObject& transform) const override;
};

class Tutorial_CloseInventory : public Tutorial, public ISkipHandler {
public:
    void OnSequenceSkip() override;
    // The menu bar stays blocked (the interface is hidden by the sequence's start).
    void OnResumedPast() override;

protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_CloseUp : public Tutorial {
public:
    Engine::Ref<CloseUpTransition> transition;

protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_NavigationArrow : public Tutorial {
public:
    Engine::Ref<CloseUpTransition> transition;

protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_UseInteractiveElement : public Tutorial {
public:
    std::vector<Engine::Ref<TutorialArrowVFX>> arrowVFX;
    std::vector<Engine::Ref<Rotatable>> rings;
    bool wasAnyRingMoved = false;
    bool canContinue = false;

    void EndStep() override;

protected:
    Engine::Routine ExecuteStep() override;

private:
    void OnAreaChanged();
    void OnSnapFinished();
    void UnsubscribeAreas();
    std::vector<std::pair<Engine::Ref<Rotatable>, Engine::Subscription>> areaSubscriptions;
    std::vector<std::pair<Engine::Ref<Rotatable>, Engine::Subscription>> snapSubscriptions;
};

class Tutorial_OpenMenuBar : public Tutorial, public ISkipHandler {
public:
    void OnSequenceSkip() override;

protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_OpenHintPanel : public Tutorial {
protected:
    Engine::Routine ExecuteStep() override;
};

class Tutorial_UseHint : public Tutorial {
public:
    std::string hintMenuCloseAttentionEffect = "HintMenuClose";
    void EndStep() override;

protected:
    Engine::Routine ExecuteStep() override;

private:
    void OnHintUsed(int usedCount);
    void OnMenuCloseStarted();
    Engine::Subscription hintUsed{};
    Engine::Subscription closeStarted{};
    Engine::Ref<UI::Panel> hintMenu;
    Engine::Ref<AttentionEffectUI> closeEffect;
};

// The last step: a tap ends it, then its effects play. additionalEffects are persistent effects of
// its own scene; additionalEffectIDs name interface effects (AttentionEffectUI, any scene) by
// their identifier, played through a persistent state beside them when they have one.
class Tutorial_USP : public Tutorial {
public:
    std::vector<Engine::Ref<AttentionEffectSaveState>> additionalEffects;
    std::vector<std::string> additionalEffectIDs = {"InventoryButton", "MenuBarButton"};

protected:
    Engine::Routine ExecuteStep() override;
};

// Registers the tutorial engine, the main tutorial's steps and the item attention trigger.
void RegisterTutorialTypes();

} // namespace Trovask::Vorn::Tutorials
