/*
 * Breaks two kinds of item and can also put them straight into their broken state. Vase passes
 * anticipation phases and the break on to VaseBurstSimulation, which gives its VasePiece shards a
 * velocity, steps them in FixedUpdate while isPlaying is set, and hides them when a timer ends.
 * The shards' resting poses must be recorded before they move, so starting, resetting, hiding and
 * shivering first go through CollectPieces. ZodiacCookie has no simulation: it swaps two visuals,
 * fires an animator trigger and changes the zoom mode.
 */
#include "game/devices/Vase.h"

#include "engine/loop/Time.h"

#include <cmath>

namespace Trovask::Vorn {

using namespace Engine;

// --- Shards ------------------------------------------------------------------------------------

void VasePiece::RecordStart()
{
    // Only the first call counts. Start, CollectPieces and the burst all call this, and a later
    // call could find the shard away from its rest, which ResetSimulation would then restore as
    // the resting pose.
    if (recorded) {
        return;
    }
    recorded = true;
    startPosition = Object().GetTransform().localPosition;
    startRotation = Object().GetTransform().localRotation;
}

void VasePiece::Step(float dt)
{
    Transform& transform = Object().GetTransform();
    // Velocity changes before position, so a step already uses the new speed. With the default
    // gravity and dt 0.1, a shard at rest gets -0.981 on y and drops 0.0981 in that same step.
    velocity += gravity * gravityMultiplier * dt;
    transform.SetPosition(transform.Position() + velocity * dt);
    // Slerp from identity takes the fraction dt of the turn, which makes rotationVelocity the turn
    // made in one unit of dt: at 0.1 a turn of 10 degrees adds about 1 degree.
    transform.SetRotation(transform.Rotation() * Quaternion::Slerp(Quaternion::Identity(), rotationVelocity, dt));
}

void VaseBurstSimulation::OnCreated() { CollectPieces(); }

// Also on first use: a vase loaded broken hides its shards before the simulation is created.
void VaseBurstSimulation::CollectPieces()
{
    if (collected) {
        return;
    }
    collected = true;
    // An authored list is taken as it stands and only an empty one is filled by the search. As
    // this happens once, shards that later move under newParent stay in the list.
    if (pieces.empty()) {
        std::vector<VasePiece*> found;
        Object().GetComponentsInChildren(found, true);
        for (VasePiece* piece : found) {
            pieces.emplace_back(piece);
        }
    }
    for (const Ref<VasePiece>& ref : pieces) {
        if (VasePiece* piece = ref.Get()) {
            piece->RecordStart();
        }
    }
}

void VaseBurstSimulation::OnDestroyed()
{
    hideTimer.Kill();
    anticipation.Kill();
    // Shards that flew to another parent go with the simulation.
    for (const Ref<VasePiece>& ref : pieces) {
        if (VasePiece* piece = ref.Get(); piece != nullptr && piece->Object().Parent() != &Object()) {
            piece->Object().Destroy();
        }
    }
}

void VaseBurstSimulation::StartSimulation()
{
    CollectPieces();
    const Vector3 centre = Object().GetTransform().Position();
    for (const Ref<VasePiece>& ref : pieces) {
        VasePiece* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        piece->RecordStart();
        // The offset from the centre sets both direction and speed: with burstStrength 1 a shard
        // 0.2 units out starts at speed 0.2, and one exactly at the centre starts at rest.
        piece->velocity = (piece->Object().GetTransform().Position() - centre) * burstStrength;
        // Yields -1 or 0, drawn separately for the three axes. With burstRotationStrength 10 a
        // shard gets -10 or 0 on an axis, and no spin when all three draws give 0.
        auto axis = [this] { return random.Range(0, 2) == 0 ? -1.0f : 0.0f; };
        const float a = axis(), b = axis(), c = axis();
        piece->rotationVelocity = Quaternion::Euler(burstRotationStrength * a, burstRotationStrength * b, burstRotationStrength * c);
        if (SceneObject* parent = newParent.Get()) {
            piece->Object().SetParent(parent, true);
        }
    }
    isPlaying = true;
    // A second start must drop the timer of the first, which would otherwise hide the shards in
    // the middle of the new flight.
    hideTimer.Kill();
    Ref<VaseBurstSimulation> self(this);
    // A tween serves as the clock here: its value is ignored and only its completion matters.
    // Stepping stops before the shards are hidden, so FixedUpdate does not go on moving hidden
    // ones.
    hideTimer = Tweens::Float(0, 1, HideAfter, [](float) {}).OnComplete([self] {
        if (VaseBurstSimulation* simulation = self.Get()) {
            simulation->PauseSimulation();
            simulation->HideAll();
        }
    });
    hideTimer.SetOwner(*this);
}

void VaseBurstSimulation::FixedUpdate()
{
    if (isPlaying) {
        SimulateNextFrame();
    }
}

// Does not look at isPlaying, so a paused burst can still be advanced one step at a time by
// calling this directly.
void VaseBurstSimulation::SimulateNextFrame()
{
    for (const Ref<VasePiece>& ref : pieces) {
        if (VasePiece* piece = ref.Get()) {
            // SimulationSpeed scales time itself, so it slows flight, fall and spin together: at
            // the default 0.01 a fixed step of 0.02 s counts as 0.0002 s for the shard.
            piece->Step(Time::FixedDeltaTime() * piece->SimulationSpeed);
        }
    }
}

void VaseBurstSimulation::ResetSimulation()
{
    CollectPieces();
    // Stepping and both tweens stop before the pose is restored. A live shiver would write over
    // the restored scale and pose, and a live timer would hide the shards again.
    isPlaying = false;
    hideTimer.Kill();
    anticipation.Kill();
    for (const Ref<VasePiece>& ref : pieces) {
        VasePiece* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        SceneObject& shard = piece->Object();
        shard.GetTransform().localScale = Vector3::One();
        shard.SetParent(&Object(), true);
        shard.SetActive(true);
        // The recorded pose is local, so it can only be written once the shard has its parent
        // back; set earlier, it would be read against newParent.
        shard.GetTransform().localPosition = piece->startPosition;
        shard.GetTransform().localRotation = piece->startRotation;
        piece->velocity = Vector3::Zero();
        piece->rotationVelocity = Quaternion::Identity();
    }
}

// Gives the end state of a burst with no flight and no timer, for a vase that is already broken
// when it is set up.
void VaseBurstSimulation::BurstInstant() { HideAll(); }

void VaseBurstSimulation::HideAll()
{
    CollectPieces();
    for (const Ref<VasePiece>& ref : pieces) {
        if (VasePiece* piece = ref.Get()) {
            piece->Object().SetActive(false);
        }
    }
}

void VaseBurstSimulation::AnticipationAnimation(int phase)
{
    CollectPieces();
    if (phase != 0 && phase != 1) {
        ResetSimulation();
        return;
    }
    // A shiver: every shard shrinks a little, turns a hair and moves along its own direction.
    const float scale = phase == 0 ? 0.985f : 0.97f;
    const float angle = phase == 0 ? 0.15f : 1.0f;
    const float move = phase == 0 ? 0.0025f : 0.005f;
    // The previous shiver must end first, or two sequences would write the same shard transforms.
    anticipation.Kill();
    Sequence sequence = Tweens::NewSequence();
    for (const Ref<VasePiece>& ref : pieces) {
        VasePiece* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        piece->RecordStart();
        Transform* transform = &piece->Object().GetTransform();
        const Vector3 direction = piece->startPosition.Normalized();
        // The move is added to the present position, so a second shiver starts from where the
        // first left the shard, while the scale is an absolute target. In phase 1 a draw of 0.5
        // moves the shard 0.5 * 0.005 = 0.0025 along its direction. A shard resting at its
        // parent's origin has no direction to move in.
        const Vector3 target = transform->localPosition + direction * (random.Range(-1.0f, 1.0f) * move);
        const Quaternion turn = Quaternion::Euler(random.Range(-angle, angle), random.Range(-angle, angle), random.Range(-angle, angle));
        sequence.Join(Tweens::To([transform] { return transform->localScale; }, [transform](Vector3 s) { transform->localScale = s; },
                                 Vector3(scale, scale, scale), anticipationDuration));
        sequence.Join(Tweens::To([transform] { return transform->localRotation; },
                                 [transform](Quaternion q) { transform->localRotation = q; }, turn, anticipationDuration));
        sequence.Join(Tweens::To([transform] { return transform->localPosition; },
                                 [transform](Vector3 p) { transform->localPosition = p; }, target, anticipationDuration));
    }
    sequence.SetOwner(*this);
    // One handle covers the tweens of all shards, so a single Kill in a reset or in OnDestroyed
    // ends the whole shiver.
    anticipation = sequence;
}

// --- The vase ----------------------------------------------------------------------------------

void Vase::OnCreated()
{
    // The value becomes a tween duration in OnChange, so a negative authored delay is raised to 0
    // here.
    if (breakRotationDelay < 0.0f) {
        breakRotationDelay = 0.0f;
    }
    if (burstSimulation.IsNull()) {
        burstSimulation = Object().GetComponentInChildren<VaseBurstSimulation>(true);
    }
    BreakableItem::OnCreated();
}

void Vase::ShowButton(bool shown)
{
    if (SceneObject* button = elevatorButton.Get()) {
        button->SetActive(shown);
    }
}

void Vase::OverrideCone()
{
    ItemSetup* setup = itemSetup.Get();
    SceneObject* parent = Object().Parent();
    ConeVolume* cone = setup != nullptr ? setup->coneVolume.Get() : nullptr;
    // The cone named by the item setup comes first; the search below the parent is only the
    // fallback. With neither, the override is skipped.
    if (cone == nullptr && parent != nullptr) {
        cone = parent->GetComponentInChildren<ConeVolume>(true);
    }
    if (cone != nullptr) {
        cone->maxRadius = overrideConeVolumeMaxRadius;
        cone->distanceAtMaxZoomIn = overrideConeVolumeDistanceAtMaxZoom;
        // Comes last so that the recalculation works on the two overridden values and not on the
        // authored ones.
        cone->RecalculateDistanceAtMaxZoomOut();
    }
}

void Vase::InitializeDefaultState() { ShowButton(false); }

// Reaches the same end as OnChange for button, shards and cone, but at once: no flight and no
// delayed turn.
void Vase::InitializeChangedState()
{
    ShowButton(true);
    if (VaseBurstSimulation* simulation = burstSimulation.Get()) {
        simulation->BurstInstant();
    }
    OverrideCone();
}

void Vase::OnAnticipation(int phase)
{
    BreakableItem::OnAnticipation(phase);
    if (VaseBurstSimulation* simulation = burstSimulation.Get()) {
        simulation->AnticipationAnimation(phase);
    }
}

void Vase::OnChange()
{
    OverrideCone();
    BreakableItem::OnChange();
    ShowButton(true);
    if (VaseBurstSimulation* simulation = burstSimulation.Get()) {
        simulation->StartSimulation();
    }
    Ref<Vase> self(this);
    // With the defaults the turn starts 0.7 s after the break and ends at 1.4 s, before the shards
    // are hidden at 2 s. The rotation is looked up only when the delay ends, so a vase or rotation
    // that is gone by then is passed over.
    rotationDelay = Tweens::Float(0, 1, breakRotationDelay, [](float) {}).OnComplete([self] {
        Vase* vase = self.Get();
        ItemRotation* rotation = vase != nullptr ? vase->GetItemRotation() : nullptr;
        if (rotation != nullptr) {
            rotation->AnimateToDefaultRotation_Duration(vase->breakRotationDuration);
        }
    });
    rotationDelay.SetOwner(*this);
}

// --- The fortune cookie ------------------------------------------------------------------------

void ZodiacCookie::ShowOpen(bool open)
{
    // Both objects are optional. When both are set, exactly one of them is switched on.
    if (SceneObject* whole = wholeVisuals.Get()) {
        whole->SetActive(!open);
    }
    if (SceneObject* slip = openVisuals.Get()) {
        slip->SetActive(open);
    }
}

void ZodiacCookie::ReadMode(bool on)
{
    ZoomModeChanger* changer = zoomModeChanger.Get();
    ItemSetup* setup = itemSetup.Get();
    // Needs the changer and the item setup; if either is absent the zoom mode stays as it is.
    if (changer == nullptr || setup == nullptr) {
        return;
    }
    if (on) {
        changer->SetReadModeState(*setup);
    } else {
        changer->SetPinchZoomState(*setup);
    }
}

void ZodiacCookie::InitializeDefaultState()
{
    if (zoomModeChanger.IsNull()) {
        zoomModeChanger = Object().GetComponentInChildren<ZoomModeChanger>(true);
    }
    // The model starts in pinch zoom.
    ShowOpen(false);
}

void ZodiacCookie::InitializeChangedState()
{
    // Looked up here as well as in the default setup, since ReadMode below does nothing while the
    // changer is null.
    if (zoomModeChanger.IsNull()) {
        zoomModeChanger = Object().GetComponentInChildren<ZoomModeChanger>(true);
    }
    ShowOpen(true);
    ReadMode(true);
    if (Animator* cookieAnimator = animator.Get()) {
        // A separate trigger from the one in OnChange: a cookie set up as already open fires
        // instantOpenTriggerName, one cracked by the player openTriggerName.
        cookieAnimator->SetTrigger(instantOpenTriggerName);
    }
}

void ZodiacCookie::OnChange()
{
    // The turn is given as a speed, not a duration as for the vase, so a cookie turned further
    // away takes longer to come back. It also starts at once, without a delay.
    if (ItemRotation* rotation = GetItemRotation()) {
        rotation->AnimateToDefaultRotation_Speed(breakRotationSpeed);
    }
    BreakableItem::OnChange();
    ShowOpen(true);
    if (Animator* cookieAnimator = animator.Get()) {
        cookieAnimator->SetTrigger(openTriggerName);
    }
}

// OnChange does not itself enter read mode; after a live crack the switch waits for this call,
// whereas InitializeChangedState makes it immediately.
void ZodiacCookie::OnFittingAnimationComplete() { ReadMode(true); }

} // namespace Trovask::Vorn
