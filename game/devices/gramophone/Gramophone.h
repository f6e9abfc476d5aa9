#pragma once
// The bar's gramophone: three records lie on a table beside it. The player drags records onto
// the platter, where they stack; a record on the platter turns about its centre under a finger,
// and a tap sends it back to the table. All three in the authored order, bottom first, each
// turned to one of its angles within its tolerance, solve it: the waltz plays, the top record
// spins and the tone arm comes down. A proxy elsewhere shows the same stack as a still picture.
//
//   GramophoneInteractionElement (SaveableInteractionElement<GramophoneSaveData>)
//     Platter          the drop area (a 2-D collider)
//     Arm              GramophoneArm
//     Record_<Name>    collider + Dragable + DragableAnimation + GramophoneRecord
//                      + GramophoneRecordRotator + GramophoneRecordSolution
//     Sorting          GramophoneRecordSortingManager
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/DeviceSound.h"
#include "game/audio/MusicSystem.h"
#include "game/devices/Dragable.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"
#include "game/ui/PointerInputHandler.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Trovask::Vorn {

class GramophoneRecord;

// Turns a record on the platter under one finger; less than TapDegrees in all is a tap.
class GramophoneRecordRotator : public Engine::Component,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerUpHandler,
                                public Engine::IBeginDragHandler,
                                public Engine::IDragHandler {
public:
    static constexpr float TapDegrees = 3.0f;
    static constexpr float SpinSeconds = 3.0f;

    bool ReceiveInput = true;
    // The record's local Euler angles after a turn.
    Engine::Event<Engine::Vector3> RecordRotated;
    Engine::Event<> ClickDetected;
    // The handler of the nearest parent when not authored.
    Engine::Ref<PointerInputHandler> inputHandler;

    // Turns endlessly, once round every SpinSeconds.
    void Spin();
    bool Spinning() const { return spinAnimation.IsActive(); }
    // Turns the record about its own z axis (what a finger does).
    void TurnBy(float degrees);

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;

protected:
    void OnDisabled() override;
    void OnDestroyed() override { spinAnimation.Kill(); }

private:
    PointerInputHandler* Input();
    Engine::Vector3 Project(Engine::Vector2 screen) const;
    void Forget();

    int pointerID = -1;
    Engine::Vector3 lastPointerDirection;
    Engine::Vector3 pointerStartPos;
    Engine::Tween spinAnimation;
    float dragedAngleDelta = 0;
};

// The accepted angles of one record about its local z axis.
class GramophoneRecordSolution : public Engine::Component {
public:
    std::vector<float> zRotations;
    float rotationTolerance = 15.0f;

    // Some accepted angle is at most rotationTolerance from the record's local z angle (the
    // shortest way round). Each miss is logged.
    bool IsCorrect() const;
    bool CheckRotation(float target) const;
};

// The drawing order of the records: the last moved on top.
class GramophoneRecordSortingManager : public Engine::Component {
public:
    std::vector<int> availableSortingOrders{20, 30, 40};
    std::vector<Engine::Ref<GramophoneRecord>> records;

    void MoveOnTop(GramophoneRecord& record);
    int SortingOrderOf(const GramophoneRecord& record) const;

protected:
    void OnCreated() override;

private:
    void Apply();
    std::map<const GramophoneRecord*, std::vector<Engine::Ref<Engine::Renderer>>> recordRendererCollections;
};

class GramophoneRecord : public Engine::Component {
public:
    Engine::Event<GramophoneRecord&> RemoveRecordRequested;
    Engine::Event<GramophoneRecord&, Engine::Vector3> RecordRotated;
    Engine::Event<GramophoneRecord&> RecordDropped;

    Engine::Ref<GramophoneRecordSortingManager> sortingManager;
    Engine::Ref<GramophoneRecordRotator> recordRotator;
    Engine::Ref<Dragable> dragable;
    Engine::Ref<DragableAnimation> dragableAnimation;

    // Dragging off, turning on, on top; flies there (or jumps, when instant), then onFinished.
    void MoveToGramophone(Engine::Vector3 position, bool instant, std::function<void()> onFinished);
    // Turning off, on top, flies back to its place on the table; dragging on when it lands.
    void MoveToTable();
    // Frozen: no turning, no dragging.
    void DisableRecord();
    void Spin();
    // Its place on the table, taken when it is first set up.
    Engine::Vector3 DefaultPosition() { Initialize(); return defaultPosition; }
    // The collider tested against the platter: the one on the record's own object.
    Engine::Collider2D* Collider() const;
    void Initialize();

protected:
    void Start() override { Initialize(); }
    void OnDestroyed() override;

private:
    void SetDragging(bool on);
    void SetTurning(bool on);
    void OnTop();

    std::function<void()> onMoveToGramophonFinished;
    Engine::Vector3 defaultPosition;
    bool initialized = false;
    Engine::Subscription rotated{}, clicked{}, dropped{};
};

// The tone arm: lowered by the animator's "SetUp" over animationDuration, or at once. An arm
// without an animator turns its own object to loweredRotation (local Euler angles) instead.
class GramophoneArm : public Engine::Component {
public:
    static constexpr const char* MoveArmAnimationParam = "SetUp";
    static constexpr const char* InstantSolveAnimationParam = "ArmOnInstant";

    Engine::Ref<Engine::Animator> animator;
    float animationDuration = 4.0f;
    Engine::Vector3 loweredRotation;
    Engine::AssetKey armSoundKey;
    DeviceSound armSound;

    // The sound, the trigger, and callback once animationDuration has passed.
    void PlayMoveAnimation(std::function<void()> callback);
    void SetInstant();
    bool Playing() const { return armAnimation.IsActive(); }
    // Ends a running move without its callback.
    void Stop() { armAnimation.Kill(); }

protected:
    void OnCreated() override { armSound.Load(armSoundKey); }
    void OnDestroyed() override;

private:
    Engine::Sequence armAnimation;
};

class GramophoneInteractionElement : public SaveableInteractionElement<GramophoneSaveData> {
public:
    Engine::Ref<GramophoneArm> arm;
    Engine::Ref<Engine::Collider2D> dropArea;
    // Bottom first.
    std::vector<Engine::Ref<GramophoneRecord>> solutionRecordOrder;
    // A record's index here is its number in the saved record.
    std::vector<Engine::Ref<GramophoneRecord>> records;
    Engine::Ref<Audio::MusicTrigger> gramophoneMusik;
    // Where each level of the stack sits, from the element's position: level n at n times this.
    Engine::Vector3 stackOffset;
    // The interface comes back this long after the arm is down.
    float interfaceFadeInDelay = 0.5f;

    std::string LogPrefix() const override { return "[Gramophone] "; }

    // The waltz, the interface out, input blocked, the top record spinning, the arm down; then
    // the block goes, the record is solved and the interface comes back.
    void Solve() override;
    void CheckForSolution();
    // The index of the record in `records`; -1 (and the "Unknown record: " error) when absent.
    int IndexOf(const GramophoneRecord& record) const;
    bool Solving() const { return holdsBlock || interfaceHidden; }

    const GramophoneSaveData& Record() { return SaveData(); }

#ifdef VORN_DEBUG_MENU
    // The inherited "Solve" (while unsolved) and "Gramophone": the order and the angles.
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
#endif
    std::string SolutionText() const;

protected:
    void Start() override;
    void OnEnabled() override;
    // Leaving mid-solve finishes it at once: the block goes, the interface comes back, and the
    // record is solved, so nothing is left waiting for a sequence that no longer runs.
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Restore();
    void ApplySolvedState();
    void OnRecordDropped(GramophoneRecord& record);
    void OnRemoveRequested(GramophoneRecord& record);
    void OnRecordRotated(GramophoneRecord& record, Engine::Vector3 angles);
    void OnArmDown();
    void FinishSolve();
    void ShowInterface();
    Engine::Vector3 StackPosition(size_t level) const;
    GramophoneRecord* TopRecord() const;

    bool started = false;
    bool holdsBlock = false;
    bool interfaceHidden = false;
    Engine::Sequence recordRotation;
    Engine::Sequence delayedMusicSequence;
    struct Listening {
        Engine::Ref<GramophoneRecord> record;
        Engine::Subscription remove{}, rotate{}, drop{};
    };
    std::vector<Listening> listening;
};

// A still picture of the stack (the 2024 bar's shelf): read from the save file when shown.
struct GramophoneProxyRecord {
    Engine::Ref<Engine::SceneObject> RecordOnTable;
    Engine::Ref<Engine::SceneObject> RecordOnGramophone;
};
enum class ProxyState { OnTable = 0, OnGramophone = 1, TopMostOnGramophone = 2 };

class GramophoneProxy : public Engine::Component {
public:
    std::vector<GramophoneProxyRecord> Records;
    // As authored: the two pictures of each record, in parallel; they make `Records` when the
    // proxy is created.
    std::vector<Engine::Ref<Engine::SceneObject>> recordsOnTable;
    std::vector<Engine::Ref<Engine::SceneObject>> recordsOnGramophone;

    static ProxyState StateOf(const GramophoneSaveData& record, int index);

protected:
    void OnCreated() override;
    void OnEnabled() override;
};

} // namespace Trovask::Vorn
