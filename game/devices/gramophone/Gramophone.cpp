/*
 * Runs a record puzzle from finger input to solved state. Turns, taps and drops seen by a record's
 * rotator and Dragable are raised again as GramophoneRecord events; the gramophone element answers
 * them by updating the stack and angles in its save data, moving records, and testing for the
 * solution. Solving runs through timed callbacks, with the holdsBlock and interfaceHidden flags
 * marking which stage is still open, so that leaving early can finish the remainder. Saved state
 * must be restored before the element listens to its records. The proxy works from the same save
 * data, reading it when it is enabled.
 */
#include "game/devices/gramophone/Gramophone.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/ui/MainUI.h"
#include "game/ui/PlayerInputController.h"
#include "game/ui/ScreenUtility.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn {

using Engine::Log;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Vector3;

// The rotator.

PointerInputHandler* GramophoneRecordRotator::Input()
{
    // Looked up on first use and again if the handler has died; the result can still be null,
    // which OnPointerDown checks.
    if (!inputHandler.IsAlive()) {
        inputHandler = Object().GetComponentInParent<PointerInputHandler>();
    }
    return inputHandler.Get();
}

Vector3 GramophoneRecordRotator::Project(Engine::Vector2 screen) const
{
    return UI::ScreenToWorldUtility::ScreenToWorld({screen.x, screen.y, 0}, Object().GetTransform().Position(),
                                                   Engine::Camera::Main(), true);
}

// Claims one finger for the record. While pointerID is not -1 a second finger is ignored, and the
// drag and release methods compare their converted id with the one stored here.
void GramophoneRecordRotator::OnPointerDown(Engine::PointerEventData& data)
{
    if (!ReceiveInput || !IsActiveAndEnabled() || pointerID != -1) {
        return;
    }
    const int id = PointerInputHandler::ConvertEventDataPointerID(data.pointerId);
    if (PointerInputHandler* handler = Input(); handler != nullptr && handler->PointerValid(id)) {
        pointerID = id;
        dragedAngleDelta = 0;
    }
}

void GramophoneRecordRotator::OnBeginDrag(Engine::PointerEventData& data)
{
    if (!ReceiveInput || pointerID == -1 || PointerInputHandler::ConvertEventDataPointerID(data.pointerId) != pointerID) {
        return;
    }
    // From where the finger came down, so the part of the move inside the drag threshold turns too.
    pointerStartPos = Project(data.pressPosition);
    // Directions run from the record's centre to the finger. OnDrag measures its first angle from
    // this one, so it has to be set before the first drag step.
    lastPointerDirection = pointerStartPos - Object().GetTransform().Position();
}

// Adds up the turn step by step: the signed angle between the previous and the current direction
// goes to the record, its absolute value to the tap total.
void GramophoneRecordRotator::OnDrag(Engine::PointerEventData& data)
{
    if (!ReceiveInput || pointerID == -1 || PointerInputHandler::ConvertEventDataPointerID(data.pointerId) != pointerID) {
        return;
    }
    const Vector3 offset = Project(data.position) - Object().GetTransform().Position();
    // A finger on the centre gives no direction: keep the last one.
    if (offset.SqrLength() < 1e-12f || lastPointerDirection.SqrLength() < 1e-12f) {
        lastPointerDirection = offset;
        return;
    }
    const float angle = Vector3::SignedAngle(lastPointerDirection, offset, {0, 0, 1});
    if (std::isfinite(angle)) {
        // Absolute values, so that turning back does not cancel out: 2 degrees one way and 2 back
        // total 4, which is a turn, although the record ends where it began.
        dragedAngleDelta += std::fabs(angle);
        TurnBy(angle);
    }
    lastPointerDirection = offset;
}

// Ends the gesture and decides what it was. A turn is reported here, once, with the final angles;
// the steps in between raise nothing.
void GramophoneRecordRotator::OnPointerUp(Engine::PointerEventData& data)
{
    if (pointerID == -1 || PointerInputHandler::ConvertEventDataPointerID(data.pointerId) != pointerID) {
        return;
    }
    // Has to be read before Forget, which zeroes the total.
    const bool tap = dragedAngleDelta < TapDegrees;
    // The finger is released even when input has been switched off mid-gesture; otherwise
    // pointerID would stay set and OnPointerDown would refuse every later finger. It also comes
    // before the events, so their handlers find the rotator idle.
    Forget();
    if (!ReceiveInput) {
        return;
    }
    if (tap) {
        ClickDetected.Raise();
    } else {
        RecordRotated.Raise(Object().GetTransform().localRotation.EulerAngles());
    }
}

void GramophoneRecordRotator::TurnBy(float degrees)
{
    Engine::Transform& transform = Object().GetTransform();
    // Multiplying on the right applies the turn in the record's own axes, so a tilted record still
    // turns about its own z axis.
    transform.localRotation = transform.localRotation * Quaternion::AngleAxis(degrees, {0, 0, 1});
}

// Every frame sets the angle from the fixed start rotation instead of adding to the last one, so
// no error builds up. With 3 seconds a round, the record stands at -60 degrees after half a
// second.
void GramophoneRecordRotator::Spin()
{
    // A second call replaces the running spin; two tweens would both write localRotation.
    spinAnimation.Kill();
    Engine::Transform* transform = &Object().GetTransform();
    const Quaternion start = transform->localRotation;
    spinAnimation = Engine::Tweens::Float(0.0f, -360.0f, SpinSeconds, [transform, start](float angle) {
                        transform->localRotation = start * Quaternion::AngleAxis(angle, {0, 0, 1});
                    })
                        .SetEase(Engine::Ease::Linear)
                        .SetLoops(-1, Engine::LoopType::Restart)
                        .SetOwner(*this);
}

void GramophoneRecordRotator::Forget()
{
    pointerID = -1;
    dragedAngleDelta = 0;
    pointerStartPos = Vector3::Zero();
    lastPointerDirection = Vector3::Zero();
}

void GramophoneRecordRotator::OnDisabled()
{
    // A disabled rotator may not get the release of its finger, so the gesture is dropped here,
    // without an event.
    Forget();
    spinAnimation.Kill();
}

// The solution of one record.

bool GramophoneRecordSolution::CheckRotation(float target) const
{
    const float angle = Object().GetTransform().localRotation.EulerAngles().z;
    // DeltaAngle goes the short way round, so the seam at 360 does not matter: at 350 degrees with
    // target 5 the difference is 15, which the default tolerance of 15 still accepts; at 349 it is
    // 16 and fails.
    const float difference = std::fabs(Engine::Math::DeltaAngle(angle, target));
    if (difference <= rotationTolerance) {
        return true;
    }
    Log::Info("[Gramophone Record] Expected rotation " + std::to_string(target) + " (+- " +
              std::to_string(rotationTolerance) + ") but was of by " + std::to_string(difference) + " degree.");
    return false;
}

bool GramophoneRecordSolution::IsCorrect() const
{
    // Stops at the first accepted angle, so a correct record can still log misses for the angles
    // listed before it. With no angles listed the answer is false.
    return std::any_of(zRotations.begin(), zRotations.end(), [this](float target) { return CheckRotation(target); });
}

// The drawing order.

void GramophoneRecordSortingManager::OnCreated()
{
    for (const Ref<GramophoneRecord>& record : records) {
        if (const GramophoneRecord* r = record.Get()) {
            std::vector<Engine::Renderer*> found;
            r->Object().GetComponentsInChildren(found, true);
            std::vector<Ref<Engine::Renderer>>& list = recordRendererCollections[r];
            for (Engine::Renderer* renderer : found) {
                list.emplace_back(renderer);
            }
        }
    }
    Apply();
}

// The position in `records` is the drawing order, last on top. With A, B, C at 20, 30, 40, moving
// A gives B, C, A: B drops to 20, C to 30 and A gets 40.
void GramophoneRecordSortingManager::MoveOnTop(GramophoneRecord& record)
{
    std::erase_if(records, [&record](const Ref<GramophoneRecord>& r) { return r.Get() == &record; });
    records.emplace_back(record);
    Apply();
}

// Returns 0 both for a record that is not in the list and for one placed beyond the available
// orders.
int GramophoneRecordSortingManager::SortingOrderOf(const GramophoneRecord& record) const
{
    for (size_t i = 0; i < records.size() && i < availableSortingOrders.size(); ++i) {
        if (records[i].Get() == &record) {
            return availableSortingOrders[i];
        }
    }
    return 0;
}

void GramophoneRecordSortingManager::Apply()
{
    for (size_t i = 0; i < records.size() && i < availableSortingOrders.size(); ++i) {
        // A dead reference yields null, which was never stored as a key, so it is skipped here; it
        // still uses up its sorting order.
        auto found = recordRendererCollections.find(records[i].Get());
        if (found == recordRendererCollections.end()) {
            continue;
        }
        for (const Ref<Engine::Renderer>& renderer : found->second) {
            if (Engine::Renderer* r = renderer.Get()) {
                r->sortingOrder = availableSortingOrders[i];
            }
        }
    }
}

// A record.

void GramophoneRecord::Initialize()
{
    if (initialized) {
        return;
    }
    initialized = true;
    if (!recordRotator.IsAlive()) {
        recordRotator = Object().GetComponent<GramophoneRecordRotator>();
    }
    if (!dragable.IsAlive()) {
        dragable = Object().GetComponent<Dragable>();
    }
    if (!dragableAnimation.IsAlive()) {
        dragableAnimation = Object().GetComponent<DragableAnimation>();
    }
    if (GramophoneRecordRotator* rotator = recordRotator.Get()) {
        // The rotator's events carry no sender; the record adds itself so that the gramophone can
        // tell which one was touched.
        rotated = rotator->RecordRotated.Add([this](Vector3 angles) { RecordRotated.Raise(*this, angles); });
        clicked = rotator->ClickDetected.Add([this] { RemoveRecordRequested.Raise(*this); });
    }
    if (Dragable* drag = dragable.Get()) {
        dropped = drag->Droped.Add([this] { RecordDropped.Raise(*this); });
    }
    SetTurning(false);
    // Taken before the move methods change the position, since they call Initialize first.
    // MoveToTable returns the record to this point.
    defaultPosition = Object().GetTransform().Position();
}

// Takes back the subscriptions, whose lambdas hold a raw pointer to this record. The rotator and
// the Dragable may already be gone, so both are checked.
void GramophoneRecord::OnDestroyed()
{
    if (GramophoneRecordRotator* rotator = recordRotator.Get()) {
        rotator->RecordRotated.Remove(rotated);
        rotator->ClickDetected.Remove(clicked);
    }
    if (Dragable* drag = dragable.Get()) {
        drag->Droped.Remove(dropped);
    }
}

Engine::Collider2D* GramophoneRecord::Collider() const { return Object().GetComponent<Engine::Collider2D>(); }

void GramophoneRecord::SetDragging(bool on)
{
    if (Dragable* drag = dragable.Get()) {
        // A record still held by a finger lets go before its Dragable is disabled.
        if (!on && drag->Draged()) {
            drag->DropPointer();
        }
        drag->SetEnabled(on);
    }
}

void GramophoneRecord::SetTurning(bool on)
{
    if (GramophoneRecordRotator* rotator = recordRotator.Get()) {
        rotator->ReceiveInput = on;
    }
}

void GramophoneRecord::OnTop()
{
    if (GramophoneRecordSortingManager* sorting = sortingManager.Get()) {
        sorting->MoveOnTop(*this);
    }
}

// Puts the record into its platter state at once and moves it afterwards; turning is therefore on
// during the flight. onFinished runs on both paths: within this call for a jump, on landing for a
// flight.
void GramophoneRecord::MoveToGramophone(Vector3 position, bool instant, std::function<void()> onFinished)
{
    Initialize();
    onMoveToGramophonFinished = std::move(onFinished);
    SetDragging(false);
    SetTurning(true);
    OnTop();
    DragableAnimation* animation = dragableAnimation.Get();
    if (instant || animation == nullptr) {
        Object().GetTransform().SetPosition(position);
        // Moved to a local and cleared before the call, so that a callback which starts another
        // move can store a new one without it being wiped afterwards.
        std::function<void()> finished = std::move(onMoveToGramophonFinished);
        onMoveToGramophonFinished = nullptr;
        if (finished) {
            finished();
        }
        return;
    }
    // The animation may outlast the record, so its callback holds a Ref and does nothing once the
    // record is gone.
    Ref<GramophoneRecord> self(this);
    animation->PlayDropAnimation(position, [self] {
        if (GramophoneRecord* record = self.Get()) {
            std::function<void()> finished = std::move(record->onMoveToGramophonFinished);
            record->onMoveToGramophonFinished = nullptr;
            if (finished) {
                finished();
            }
        }
    });
}

// Switches dragging on again at the end of the flight. A record coming from the platter has had it
// off since MoveToGramophone, so it cannot be grabbed on the way back.
void GramophoneRecord::MoveToTable()
{
    Initialize();
    SetTurning(false);
    OnTop();
    DragableAnimation* animation = dragableAnimation.Get();
    if (animation == nullptr) {
        Object().GetTransform().SetPosition(defaultPosition);
        SetDragging(true);
        return;
    }
    Ref<GramophoneRecord> self(this);
    animation->PlayDropAnimation(defaultPosition, [self] {
        if (GramophoneRecord* record = self.Get()) {
            record->SetDragging(true);
        }
    });
}

void GramophoneRecord::DisableRecord()
{
    Initialize();
    SetTurning(false);
    SetDragging(false);
    SetEnabled(false);
}

void GramophoneRecord::Spin()
{
    if (GramophoneRecordRotator* rotator = recordRotator.Get()) {
        rotator->Spin();
    }
}

// The arm.

void GramophoneArm::PlayMoveAnimation(std::function<void()> callback)
{
    // Ends an earlier move without its callback, so two quick calls report one lowered arm.
    armAnimation.Kill();
    armSound.Play(&Object());
    if (Engine::Animator* a = animator.Get()) {
        a->SetTrigger(MoveArmAnimationParam);
    }
    armAnimation = Engine::Tweens::NewSequence();
    if (animator.Get() == nullptr) {
        Engine::Transform* transform = &Object().GetTransform();
        armAnimation.Join(Engine::Tweens::To([transform] { return transform->localRotation; },
                                             [transform](Quaternion q) { transform->localRotation = q; },
                                             Quaternion::Euler(loweredRotation), animationDuration)
                              .SetEase(Engine::Ease::InOutSine));
    }
    armAnimation.AppendInterval(animator.Get() == nullptr ? 0.0f : animationDuration);
    armAnimation.AppendCallback([callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
    armAnimation.SetOwner(*this);
}

void GramophoneArm::SetInstant()
{
    if (Engine::Animator* a = animator.Get()) {
        a->SetTrigger(InstantSolveAnimationParam);
    } else {
        Object().GetTransform().localRotation = Quaternion::Euler(loweredRotation);
    }
}

void GramophoneArm::OnDestroyed()
{
    armAnimation.Kill();
    armSound.Release();
}

// The gramophone.

void GramophoneInteractionElement::Start()
{
    // Set before the early return; OnEnabled can run before Start and uses this flag to leave the
    // save data alone until it has been restored.
    started = true;
    if (!HasSaveData()) {
        // Without save data the records' events are not subscribed to either, so drops, taps and
        // turns go unanswered.
        Log::Warning(LogPrefix() + "No save file; the gramophone keeps no state.");
        return;
    }
    // Comes before the subscriptions, so that setting up the records raises nothing this element
    // would take for the player's action.
    Restore();
    for (const Ref<GramophoneRecord>& ref : records) {
        GramophoneRecord* record = ref.Get();
        if (record == nullptr) {
            continue;
        }
        Listening entry{ref};
        entry.remove = record->RemoveRecordRequested.Add([this](GramophoneRecord& r) { OnRemoveRequested(r); });
        entry.rotate = record->RecordRotated.Add([this](GramophoneRecord& r, Vector3 a) { OnRecordRotated(r, a); });
        entry.drop = record->RecordDropped.Add([this](GramophoneRecord& r) { OnRecordDropped(r); });
        listening.push_back(entry);
    }
    ApplySolvedState();
}

// Showing the element again repeats the solved look, because the rotator stops its spin when
// disabled.
void GramophoneInteractionElement::OnEnabled()
{
    if (started && HasSaveData()) {
        ApplySolvedState();
    }
}

// Brings the records to their saved angles and stack, and writes a cleaned-up stack back. The
// later code relies on that: an index in the stack is in range of `records` and appears once.
void GramophoneInteractionElement::Restore()
{
    GramophoneSaveData& record = SaveData();
    // Angles are the records' own (local) ones, as the turns store them.
    for (size_t i = 0; i < record.RecordRotations.size() && i < records.size(); ++i) {
        if (GramophoneRecord* r = records[i].Get()) {
            r->Initialize();
            r->Object().GetTransform().localRotation = Quaternion::Euler(record.RecordRotations[i]);
        }
    }
    // Makes the list match `records`, so that a record's index has an entry.
    if (record.RecordRotations.size() != records.size()) {
        record.RecordRotations.resize(records.size());
    }
    std::vector<int> kept;
    for (int index : record.RecordsOnGramophone) {
        const bool known = index >= 0 && static_cast<size_t>(index) < records.size() && records[static_cast<size_t>(index)].IsAlive();
        // With three records, a saved stack of 2, 7, 2, 0 keeps 2 and 0: 7 is out of range and the
        // second 2 is a duplicate. Both are logged as unknown.
        if (!known || std::find(kept.begin(), kept.end(), index) != kept.end()) {
            Log::Error(LogPrefix() + "Unknown record: " + std::to_string(index));
            continue;
        }
        GramophoneRecord& r = *records[static_cast<size_t>(index)].Get();
        // The level counts the kept records, so a dropped entry leaves no gap. Going bottom to top
        // also gives the right drawing order, as each move puts its record on top. The null
        // callback means no solution check runs here.
        r.MoveToGramophone(StackPosition(kept.size()), true, nullptr);
        kept.push_back(index);
    }
    record.RecordsOnGramophone = std::move(kept);
}

void GramophoneInteractionElement::ApplySolvedState()
{
    // During a running solve the sequence itself sets the arm and the spin; interfering here would
    // jump the arm down early.
    if (!SaveData().Solved() || Solving()) {
        return;
    }
    for (const Ref<GramophoneRecord>& record : records) {
        if (GramophoneRecord* r = record.Get()) {
            r->DisableRecord();
        }
    }
    if (GramophoneArm* a = arm.Get()) {
        a->SetInstant();
    }
    if (GramophoneRecord* top = TopRecord()) {
        top->Spin();
    }
}

Vector3 GramophoneInteractionElement::StackPosition(size_t level) const
{
    return Object().GetTransform().Position() + stackOffset * static_cast<float>(level);
}

GramophoneRecord* GramophoneInteractionElement::TopRecord() const
{
    // SaveData is not const, hence the cast; the stack is just read.
    const std::vector<int>& stack = const_cast<GramophoneInteractionElement*>(this)->SaveData().RecordsOnGramophone;
    if (stack.empty() || stack.back() < 0 || static_cast<size_t>(stack.back()) >= records.size()) {
        return nullptr;
    }
    return records[static_cast<size_t>(stack.back())].Get();
}

// Compares addresses, so the result is the record's place in `records`, the number used throughout
// the save data.
int GramophoneInteractionElement::IndexOf(const GramophoneRecord& record) const
{
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].Get() == &record) {
            return static_cast<int>(i);
        }
    }
    Log::Error(LogPrefix() + "Unknown record: " + record.Object().Name());
    return -1;
}

// Decides where a released record goes: onto the stack if its collider overlaps an active drop
// area and the puzzle is unsolved, otherwise back to the table.
void GramophoneInteractionElement::OnRecordDropped(GramophoneRecord& record)
{
    const int index = IndexOf(record);
    if (index < 0 || !HasSaveData()) {
        return;
    }
    // The platter itself is tested against the record, so no other collider can crowd it out.
    const Engine::Collider2D* area = dropArea.Get();
    const Engine::Collider2D* own = record.Collider();
    const bool onPlatter = area != nullptr && own != nullptr && area->IsActiveAndEnabled() &&
                           Engine::Shape2DMath::Overlaps(area->WorldShape(), own->WorldShape());
    std::vector<int>& stack = SaveData().RecordsOnGramophone;
    if (!onPlatter || SaveData().Solved() || std::find(stack.begin(), stack.end(), index) != stack.end()) {
        record.MoveToTable();
        return;
    }
    // The level is the size before the push: with one record on the platter, the next goes to
    // level 1.
    const size_t level = stack.size();
    // Entered before the flight, so a second record dropped meanwhile gets the next level rather
    // than the same one. The solution is tested when the record lands.
    stack.push_back(index);
    Ref<GramophoneInteractionElement> self(this);
    record.MoveToGramophone(StackPosition(level), false, [self] {
        if (GramophoneInteractionElement* element = self.Get()) {
            element->CheckForSolution();
        }
    });
}

// Takes any record out of the stack, not just the top one. A solved or solving gramophone ignores
// the tap.
void GramophoneInteractionElement::OnRemoveRequested(GramophoneRecord& record)
{
    const int index = IndexOf(record);
    if (index < 0 || !HasSaveData() || SaveData().Solved() || Solving()) {
        return;
    }
    std::vector<int>& stack = SaveData().RecordsOnGramophone;
    auto found = std::find(stack.begin(), stack.end(), index);
    if (found == stack.end()) {
        return;
    }
    stack.erase(found);
    record.MoveToTable();
    // The records above close up.
    for (size_t level = 0; level < stack.size(); ++level) {
        if (GramophoneRecord* r = records[static_cast<size_t>(stack[level])].Get()) {
            r->Object().GetTransform().SetPosition(StackPosition(level));
        }
    }
}

void GramophoneInteractionElement::OnRecordRotated(GramophoneRecord& record, Vector3 angles)
{
    const int index = IndexOf(record);
    if (index < 0 || !HasSaveData()) {
        return;
    }
    std::vector<Vector3>& rotations = SaveData().RecordRotations;
    if (rotations.size() < records.size()) {
        rotations.resize(records.size());
    }
    // Stored for records on the table as well as on the platter, because the index refers to
    // `records` and not to the stack.
    rotations[static_cast<size_t>(index)] = angles;
    CheckForSolution();
}

// Called after a landing and after a turn, the two actions that can complete the puzzle. Leaves at
// the first record that is out of place or at a wrong angle.
void GramophoneInteractionElement::CheckForSolution()
{
    if (!HasSaveData() || SaveData().Solved() || Solving()) {
        return;
    }
    const std::vector<int>& stack = SaveData().RecordsOnGramophone;
    for (size_t i = 0; i < stack.size(); ++i) {
        // A stack taller than the solution has no entry to match at its top.
        if (i >= solutionRecordOrder.size() || stack[i] < 0 || static_cast<size_t>(stack[i]) >= records.size()) {
            return;
        }
        GramophoneRecord* record = records[static_cast<size_t>(stack[i])].Get();
        if (record == nullptr || solutionRecordOrder[i].Get() != record) {
            return;
        }
        const GramophoneRecordSolution* solution = record->Object().GetComponent<GramophoneRecordSolution>();
        if (solution == nullptr || !solution->IsCorrect()) {
            return;
        }
        Log::Info(LogPrefix() + "Record " + std::to_string(stack[i]) + " is correct.");
    }
    // The loop also passes for a short stack: with two of three records right it logs both, and
    // this comparison then keeps the puzzle unsolved.
    if (stack.size() == records.size() && stack.size() == solutionRecordOrder.size()) {
        Solve();
    }
}

// Starts the closing sequence; the element is marked as solved later, in OnArmDown. With the
// default times the arm takes 4 seconds and the interface returns 0.5 seconds after that.
void GramophoneInteractionElement::Solve()
{
    if (Solving()) {
        return;
    }
    if (Audio::MusicTrigger* music = gramophoneMusik.Get()) {
        music->Execute();
    }
    UI::MainUI::FadeOut();
    // Both flags are set before the arm starts, so Solving is true throughout and no drop, tap or
    // turn can start a second solve. holdsBlock covers the arm's move, interfaceHidden lasts until
    // the fade-in.
    interfaceHidden = true;
    holdsBlock = true;
    PlayerInputController::RequestInputBlock(this);
    for (const Ref<GramophoneRecord>& record : records) {
        if (GramophoneRecord* r = record.Get()) {
            r->DisableRecord();
        }
    }
    if (GramophoneRecord* top = TopRecord()) {
        top->Spin();
    }
    Ref<GramophoneInteractionElement> self(this);
    if (GramophoneArm* a = arm.Get()) {
        a->PlayMoveAnimation([self] {
            if (GramophoneInteractionElement* element = self.Get()) {
                element->OnArmDown();
            }
        });
    } else {
        // Without an arm there is nothing to wait for, so the next stage follows in the same call.
        OnArmDown();
    }
}

void GramophoneInteractionElement::OnArmDown()
{
    if (holdsBlock) {
        // The flag is cleared together with the revoke, so FinishSolve will not give the same
        // block back twice.
        holdsBlock = false;
        PlayerInputController::RevokeInputBlock(this);
    }
    // The base class is named on purpose: a plain Solve() would call the override above, which
    // returns at once because interfaceHidden is still set.
    SaveableInteractionElement<GramophoneSaveData>::Solve();
    delayedMusicSequence.Kill();
    Ref<GramophoneInteractionElement> self(this);
    delayedMusicSequence = Engine::Tweens::NewSequence();
    delayedMusicSequence.AppendInterval(interfaceFadeInDelay);
    delayedMusicSequence.AppendCallback([self] {
        if (GramophoneInteractionElement* element = self.Get()) {
            element->ShowInterface();
        }
    });
}

void GramophoneInteractionElement::ShowInterface()
{
    // The flag pairs one fade-in with one fade-out, so this may be called from the delay and from
    // FinishSolve alike.
    if (interfaceHidden) {
        interfaceHidden = false;
        UI::MainUI::FadeIn();
    }
}

// Completes whatever stage the solve is in: with the arm still moving it does the arm, the block
// and the solved state; during the delay it just brings back the interface. With neither flag set
// nothing visible happens, so running from both OnDisabled and OnDestroyed does no harm.
void GramophoneInteractionElement::FinishSolve()
{
    if (GramophoneArm* a = arm.Get(); a != nullptr && holdsBlock) {
        // Stopping ends the move without its callback, so OnArmDown will not run; its work is done
        // below.
        a->Stop();
        a->SetInstant();
    }
    // Remembered before the flag is cleared, because it also tells whether OnArmDown has already
    // marked the element as solved.
    const bool waitingForArm = holdsBlock;
    if (holdsBlock) {
        holdsBlock = false;
        PlayerInputController::RevokeInputBlock(this);
    }
    if (waitingForArm && HasSaveData()) {
        SaveableInteractionElement<GramophoneSaveData>::Solve();
    }
    delayedMusicSequence.Kill();
    ShowInterface();
}

void GramophoneInteractionElement::OnDisabled()
{
    recordRotation.Kill();
    FinishSolve();
}

void GramophoneInteractionElement::OnDestroyed()
{
    FinishSolve();
    // The handlers hold a raw pointer to this element, so they are removed from the records that
    // still exist.
    for (Listening& entry : listening) {
        if (GramophoneRecord* r = entry.record.Get()) {
            r->RemoveRecordRequested.Remove(entry.remove);
            r->RecordRotated.Remove(entry.rotate);
            r->RecordDropped.Remove(entry.drop);
        }
    }
    listening.clear();
}

std::string GramophoneInteractionElement::SolutionText() const
{
    std::string text;
    for (const Ref<GramophoneRecord>& ref : solutionRecordOrder) {
        const GramophoneRecord* record = ref.Get();
        if (record == nullptr) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += record->Object().Name();
        if (const auto* solution = record->Object().GetComponent<GramophoneRecordSolution>(); solution != nullptr &&
                                                                                            !solution->zRotations.empty()) {
            // Shows the first accepted angle alone, rounded to whole degrees: 89.6 appears as 90.
            text += " " + std::to_string(static_cast<int>(std::lround(solution->zRotations.front())));
        }
    }
    return text;
}

#ifdef VORN_DEBUG_MENU
std::vector<std::shared_ptr<IDebugOption>> GramophoneInteractionElement::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options = SaveableInteractionElement<GramophoneSaveData>::Options();
    options.push_back(std::make_shared<UI::TextOption>("Gramophone", SolutionText()));
    return options;
}
#endif

// The proxy.

ProxyState GramophoneProxy::StateOf(const GramophoneSaveData& record, int index)
{
    const std::vector<int>& stack = record.RecordsOnGramophone;
    auto found = std::find(stack.begin(), stack.end(), index);
    if (found == stack.end()) {
        return ProxyState::OnTable;
    }
    return found + 1 == stack.end() ? ProxyState::TopMostOnGramophone : ProxyState::OnGramophone;
}

void GramophoneProxy::OnCreated()
{
    // Runs to the longer of the two lists and fills the shorter with empty references, which
    // OnEnabled skips. The position in the lists must match the record's index in the save data.
    for (size_t i = 0; i < recordsOnTable.size() || i < recordsOnGramophone.size(); ++i) {
        Records.push_back({i < recordsOnTable.size() ? recordsOnTable[i] : Engine::Ref<Engine::SceneObject>{},
                           i < recordsOnGramophone.size() ? recordsOnGramophone[i] : Engine::Ref<Engine::SceneObject>{}});
    }
}

// The pictures are set when the proxy is enabled; a change to the stack while it stays enabled
// shows the next time.
void GramophoneProxy::OnEnabled()
{
    const std::shared_ptr<SaveFile>& save = SaveFile::Current();
    if (!save) {
        return;
    }
    const GramophoneSaveData& record = *save->GetInteractionElementSaveData<GramophoneSaveData>();
    for (size_t i = 0; i < Records.size(); ++i) {
        const ProxyState state = StateOf(record, static_cast<int>(i));
        if (Engine::SceneObject* table = Records[i].RecordOnTable.Get()) {
            table->SetActive(state == ProxyState::OnTable);
        }
        if (Engine::SceneObject* platter = Records[i].RecordOnGramophone.Get()) {
            // A record lower in the stack shows neither of its pictures, leaving the top record as
            // the one seen on the platter.
            platter->SetActive(state == ProxyState::TopMostOnGramophone);
        }
    }
}

} // namespace Trovask::Vorn
