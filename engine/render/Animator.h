#pragma once
// The animator: a controller's state machine playing clips on the object it sits on.
//
// A controller (AnimatorController, also a data asset "Trovask.Engine.AnimatorController") holds
// clips, parameters (booleans and triggers), states (each plays one clip with a speed, looping or
// not) and transitions between states. Every frame, in the Update phase after every component's
// Update (hook order 0), each enabled animator:
//   1. advances its state's time by the frame delta x animator.speed x the state's speed, and
//      delivers the clip events passed (IAnimationEventReceiver on the animator's object);
//   2. takes the first transition, in authored order, from the current state (or from any state,
//      when `from` is empty) whose conditions all hold and whose exit time, if it has one, is
//      reached (normalized time >= exitTime, counted over all loops); triggers it uses are
//      consumed. The switch is immediate (no cross-fade): the new state starts at time 0. One
//      transition per frame; a transition from any state never re-enters the current state;
//   3. samples the current state's clip and sets the animated properties.
// So a trigger set in a component's Update switches the state in that same frame.
//
// Unknown state or parameter names are logged as warnings and ignored, as the game often sets
// parameters before a controller has finished loading.
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/AnimatorClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Trovask::Engine {

enum class AnimatorParameterType : uint8_t { Bool, Trigger };
enum class AnimatorConditionMode : uint8_t { If, IfNot };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

// Holds when the parameter is set (If) or clear (IfNot); a trigger is used with If.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    // Loops when this or the clip's own loop flag is set.
    bool loop = false;
};

struct AnimatorTransition {
    // Empty: from any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

class AnimatorController {
public:
    std::vector<AnimationClip> clips;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    // -1 or nullptr when absent.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;
};

struct AnimatorStateInfo {
    // Empty before the controller is there.
    std::string_view name;
    // Time over the clip's length, counted over all loops (1.5 = half way through the second loop).
    float normalizedTime = 0;
    float length = 0;
    // The state's speed times animator.speed.
    float speed = 1;
    bool loop = false;
};

class Animator : public Component {
public:
    // Authored: the catalogue key of a controller asset, loaded at Start when none is set by code.
    AssetKey controllerKey;
    // Multiplies every state's speed.
    float speed = 1;
    bool unscaledTime = false;

    // Sets the controller and enters its default state (parameters back to their defaults).
    void SetController(std::shared_ptr<const AnimatorController> value);
    const AnimatorController* Controller() const { return controller.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Switches to the state at once, at the normalized time.
    void Play(std::string_view stateName, float normalizedTime = 0);
    AnimatorStateInfo CurrentStateInfo() const;
    bool IsInState(std::string_view stateName) const;

    // The current speed of a state (authored, or as set here).
    float StateSpeed(std::string_view stateName) const;
    void SetStateSpeed(std::string_view stateName, float value);

    // Advances by seconds of animation time (before speeds) and applies the pose; the frame hook
    // calls it with the frame's delta.
    void Advance(float seconds);

    // Every enabled animator, in enable order.
    static const std::vector<Animator*>& AllAnimators();

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Parameter {
        bool value = false;
    };

    void Enter(int state, float normalizedTime);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    ClipBinding* BindingFor(int state);
    const AnimationClip* ClipOf(int state) const;
    bool Loops(int state) const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Parameter> parameters;
    std::vector<float> stateSpeeds;
    std::vector<ClipBinding> bindings;
    // Per transition: the state it leaves (-1 any) and the state it enters (-1 unknown).
    std::vector<std::pair<int, int>> transitionStates;
    int current = -1;
    double stateTime = 0;
    bool freshState = true;
    bool loading = false;
};

// Registers the animation and particle components and assets (Animator, LegacyAnimation,
// TimelinePlayer, ParticleSystem, AnimatorController, TimelineAsset) with the type registry.
// Calling it again is harmless.
void RegisterAnimationTypes();

} // namespace Trovask::Engine
