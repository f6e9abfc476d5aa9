#pragma once
// The breakable items of the 1921 suite, on the workbench. Both break on the tap after their
// anticipation taps (the count is authored) and then become their changed item through the
// changeable-item table: the vase bursts into shards and shows the lift button it held, the
// fortune cookie cracks open and is read as the slip inside. The change is saved as the changed
// item (the old one archived), so a model created later starts broken.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "game/items/ChangeableItem.h"
#include "game/items/ZoomModeChanger.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

// One shard of the vase. Its resting pose is recorded on its first frame.
class VasePiece : public Engine::Component {
public:
    float gravityMultiplier = 1.0f;
    float SimulationSpeed = 0.01f;
    Engine::Vector3 velocity;
    Engine::Quaternion rotationVelocity = Engine::Quaternion::Identity();
    Engine::Vector3 gravity{0, -9.81f, 0};

    void RecordStart();
    void Step(float dt);
    Engine::Vector3 StartPosition() const { return startPosition; }

protected:
    void Start() override { RecordStart(); }

private:
    friend class VaseBurstSimulation;
    bool recorded = false;
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation = Engine::Quaternion::Identity();
};

// The burst: every shard flies from the vase's centre, falls, and is hidden after 2 s.
class VaseBurstSimulation : public Engine::Component {
public:
    float burstStrength = 1.0f;
    float burstRotationStrength = 10.0f;
    Engine::Ref<Engine::SceneObject> newParent;
    // Authoring default: every shard below.
    std::vector<Engine::Ref<VasePiece>> pieces;
    float anticipationDuration = 0.03f;
    static constexpr float HideAfter = 2.0f;

    bool IsPlaying() const { return isPlaying; }
    void StartSimulation();
    void ResetSimulation();
    void BurstInstant();
    // Phase 0 and 1: the two shivers before the break; any other phase resets.
    void AnticipationAnimation(int phase);
    void PauseSimulation() { isPlaying = false; }
    void ContinueSimulation() { isPlaying = true; }
    void SimulateNextFrame();

protected:
    void OnCreated() override;
    void FixedUpdate() override;
    void OnDestroyed() override;

private:
    void CollectPieces();
    void HideAll();
    bool collected = false;
    bool isPlaying = false;
    Engine::Tween hideTimer;
    Engine::Tween anticipation;
    Engine::Random random{7};
};

class Vase : public BreakableItem {
public:
    Engine::Ref<VaseBurstSimulation> burstSimulation;
    Engine::Ref<Engine::SceneObject> elevatorButton;
    float breakRotationDelay = 0.7f;
    float breakRotationDuration = 0.7f;
    float overrideConeVolumeMaxRadius = 0.6f;
    float overrideConeVolumeDistanceAtMaxZoom = 0.2f;

protected:
    void OnCreated() override;
    void InitializeDefaultState() override;
    void InitializeChangedState() override;
    void OnAnticipation(int phase) override;
    void OnChange() override;

private:
    void ShowButton(bool shown);
    void OverrideCone();
    Engine::Tween rotationDelay;
};

// The fortune cookie: zoomed while whole, read once cracked.
class ZodiacCookie : public BreakableItem {
public:
    Engine::Ref<Engine::Animator> animator;
    std::string openTriggerName = "CrackOpen";
    std::string instantOpenTriggerName = "InstantOpen";
    float breakRotationSpeed = 180.0f;
    Engine::Ref<ZoomModeChanger> zoomModeChanger;
    // Shown whole and cracked (the animator's work when there is one).
    Engine::Ref<Engine::SceneObject> wholeVisuals;
    Engine::Ref<Engine::SceneObject> openVisuals;

protected:
    void InitializeDefaultState() override;
    void InitializeChangedState() override;
    void OnChange() override;
    void OnFittingAnimationComplete() override;

private:
    void ShowOpen(bool open);
    void ReadMode(bool on);
};

} // namespace Trovask::Vorn
