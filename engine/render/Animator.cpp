/*
 * Runs a state machine over animation clips. Enabled animators sit in one shared list that is set
 * up with StepAnimator for the Update phase, and each step goes through Advance, which moves the
 * time, fires clip events, takes at most one transition and samples the pose. A controller arrives
 * through SetController, either directly or from the asynchronous load in Start. It is held as
 * const, so everything that changes (parameter values, state speeds, bindings) lives in the
 * animator, in arrays indexed like the controller's own lists.
 */
#include "engine/render/Animator.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/AnimatorRegistry.h"

#include <algorithm>

namespace Trovask::Engine {
namespace {

void StepAnimator(Animator& animator)
{
    animator.Advance(animator.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

AnimationDetail::ComponentList<Animator>& Animators()
{
    static AnimationDetail::ComponentList<Animator> list(FramePhase::Update, 0, &StepAnimator, "animator");
    return list;
}

} // namespace

// A linear scan, as in the two lookups below: with duplicate names the first one wins.
int AnimatorController::FindState(std::string_view name) const
{
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const
{
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const
{
    for (const AnimationClip& clip : clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

const std::vector<Animator*>& Animator::AllAnimators() { return Animators().Items(); }

void Animator::OnEnabled() { Animators().Add(this); }
void Animator::OnDisabled() { Animators().Remove(this); }
void Animator::OnDestroyed() { Animators().Remove(this); }

void Animator::Start()
{
    // A controller set by hand, an empty key or a load already under way each make this a no-op.
    if (controller != nullptr || controllerKey.Empty() || loading) {
        return;
    }
    loading = true;
    // The load may finish after the animator is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<Animator> self(this);
    Assets::LoadAsync<AnimatorController>(controllerKey).OnCompleted([self](const LoadHandle& handle) {
        Animator* animator = self.Get();
        if (animator == nullptr) {
            return;
        }
        animator->loading = false;
        auto typed = std::make_shared<AssetHandle<AnimatorController>>(handle);
        // A controller assigned while the load was running takes precedence over the loaded one.
        if (const AnimatorController* loaded = typed->Result(); loaded != nullptr && animator->controller == nullptr) {
            // The handle lives as long as the pointer: the asset stays loaded while it is used.
            animator->SetController(std::shared_ptr<const AnimatorController>(typed, loaded));
        }
    });
}

// Starts from scratch even when given the same controller again: parameter values, state speeds
// and the current state are all reset.
void Animator::SetController(std::shared_ptr<const AnimatorController> value)
{
    controller = std::move(value);
    current = -1;
    parameters.clear();
    stateSpeeds.clear();
    bindings.clear();
    transitionStates.clear();
    if (controller == nullptr) {
        return;
    }
    for (const AnimatorParameter& p : controller->parameters) {
        // Only bools take their default; a trigger starts unset whatever its defaultValue says.
        parameters.push_back({p.type == AnimatorParameterType::Bool && p.defaultValue});
    }
    for (const AnimatorState& s : controller->states) {
        stateSpeeds.push_back(s.speed);
    }
    // Left unbound here; BindingFor fills each entry when its state is first sampled.
    bindings.resize(controller->states.size());
    for (const AnimatorTransition& t : controller->transitions) {
        const int to = controller->FindState(t.to);
        const int from = t.from.empty() ? -1 : controller->FindState(t.from);
        if (to < 0 || (from < 0 && !t.from.empty())) {
            Log::Warning("animator on '" + Object().Path() + "': transition '" + t.from + "' -> '" + t.to +
                         "' names an unknown state");
        }
        // A from of -1 means any state and -2 an unknown name, which matches no current state, so
        // the transition never fires. Broken transitions still get an entry, because Advance uses
        // the same index for this list and the controller's.
        transitionStates.emplace_back(t.from.empty() || from >= 0 ? from : -2, to);
    }
    // An unknown default name gives -1, which becomes state 0 below. With no states at all,
    // current stays -1 and Advance does nothing.
    const int first = controller->defaultState.empty() ? 0 : controller->FindState(controller->defaultState);
    if (!controller->states.empty()) {
        Enter(std::max(first, 0), 0);
    }
}

// A trigger is stored as a plain bool: it stays set across frames until a transition consumes it
// or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::SetBool(std::string_view name, bool value)
{
    const int index = controller != nullptr ? controller->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning("animator on '" + Object().Path() + "': no parameter '" + std::string(name) + "'");
        return;
    }
    parameters[static_cast<size_t>(index)].value = value;
}

bool Animator::GetBool(std::string_view name) const
{
    const int index = controller != nullptr ? controller->FindParameter(name) : -1;
    return index >= 0 && parameters[static_cast<size_t>(index)].value;
}

// Switches at once, without looking at transitions or consuming triggers, and restarts the state
// if it is already playing.
void Animator::Play(std::string_view stateName, float normalizedTime)
{
    const int index = controller != nullptr ? controller->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("animator on '" + Object().Path() + "': no state '" + std::string(stateName) + "'");
        return;
    }
    Enter(index, normalizedTime);
}

void Animator::Enter(int state, float normalizedTime)
{
    current = state;
    const AnimationClip* clip = ClipOf(state);
    // normalizedTime is a fraction of the clip: 0.5 of a 2 second clip starts at 1 second. A state
    // without a clip starts at 0.
    stateTime = static_cast<double>(normalizedTime) * (clip != nullptr ? clip->Length() : 0.0f);
    freshState = true;
}

const AnimationClip* Animator::ClipOf(int state) const
{
    if (controller == nullptr || state < 0) {
        return nullptr;
    }
    return controller->FindClip(controller->states[static_cast<size_t>(state)].clip);
}

// Either the state or its clip can ask for looping. Needs a controller and a valid state index,
// which the callers check first.
bool Animator::Loops(int state) const
{
    const AnimationClip* clip = ClipOf(state);
    return controller->states[static_cast<size_t>(state)].loop || (clip != nullptr && clip->loop);
}

ClipBinding* Animator::BindingFor(int state)
{
    const AnimationClip* clip = ClipOf(state);
    if (clip == nullptr) {
        return nullptr;
    }
    ClipBinding& binding = bindings[static_cast<size_t>(state)];
    // Bound on first use and kept until SetController clears the list, which also invalidates the
    // returned pointer.
    if (!binding.IsBound()) {
        binding = ClipBinding(*clip, Object());
    }
    return &binding;
}

AnimatorStateInfo Animator::CurrentStateInfo() const
{
    AnimatorStateInfo info;
    if (controller == nullptr || current < 0) {
        return info;
    }
    const AnimationClip* clip = ClipOf(current);
    info.name = controller->states[static_cast<size_t>(current)].name;
    info.length = clip != nullptr ? clip->Length() : 0.0f;
    // Not wrapped: 5 seconds into a looping 2 second clip gives 2.5. Without a clip or length it
    // is 1, so the state counts as finished for exit times.
    info.normalizedTime = info.length > 0 ? static_cast<float>(stateTime / info.length) : 1.0f;
    info.speed = stateSpeeds[static_cast<size_t>(current)] * speed;
    info.loop = Loops(current);
    return info;
}

bool Animator::IsInState(std::string_view stateName) const
{
    return controller != nullptr && current >= 0 && controller->states[static_cast<size_t>(current)].name == stateName;
}

float Animator::StateSpeed(std::string_view stateName) const
{
    const int index = controller != nullptr ? controller->FindState(stateName) : -1;
    return index >= 0 ? stateSpeeds[static_cast<size_t>(index)] : 0.0f;
}

void Animator::SetStateSpeed(std::string_view stateName, float value)
{
    const int index = controller != nullptr ? controller->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("animator on '" + Object().Path() + "': no state '" + std::string(stateName) + "'");
        return;
    }
    stateSpeeds[static_cast<size_t>(index)] = value;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const AnimatorCondition& c : transition.conditions) {
        const int index = controller->FindParameter(c.parameter);
        // An unknown parameter counts as unset, so it fails an If condition and satisfies the
        // opposite mode. With no conditions the result is true.
        const bool set = index >= 0 && parameters[static_cast<size_t>(index)].value;
        if (set != (c.mode == AnimatorConditionMode::If)) {
            return false;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const AnimatorCondition& c : transition.conditions) {
        const int index = controller->FindParameter(c.parameter);
        // The type comes from the controller, as the animator's own entries hold only the value.
        // Bools keep theirs.
        if (index >= 0 && controller->parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger) {
            parameters[static_cast<size_t>(index)].value = false;
        }
    }
}

void Animator::Advance(float seconds)
{
    if (controller == nullptr || current < 0) {
        return;
    }
    // 1. Time and the events it passes.
    const AnimationClip* clip = ClipOf(current);
    const double before = stateTime;
    stateTime += static_cast<double>(seconds) * speed * stateSpeeds[static_cast<size_t>(current)];
    // A negative speed can play backwards only to the start: 0.1 with a step of -0.3 becomes 0.
    stateTime = std::max(stateTime, 0.0);
    if (clip != nullptr) {
        // Event handlers run in here and may change the state or controller, so clip must not be
        // used after this call.
        FireClipEvents(*clip, Loops(current) ? WrapMode::Loop : WrapMode::Once, before, stateTime, freshState, Object());
    }
    freshState = false;
    if (controller == nullptr || current < 0 || IsDestroying()) {
        return; // an event handler took the controller away
    }

    // 2. The first transition that holds.
    const float normalized = CurrentStateInfo().normalizedTime;
    for (size_t i = 0; i < controller->transitions.size(); ++i) {
        const auto [from, to] = transitionStates[i];
        const AnimatorTransition& t = controller->transitions[i];
        // With current 2, a transition from 2 passes, even back to 2. One from any state passes
        // when it leads to 3 but not to 2, or it could restart the playing state over and over.
        if (to < 0 || (from != current && !(from == -1 && to != current))) {
            continue;
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            continue; // would fire every frame
        }
        // As normalized keeps growing over loops, a value of 2.1 still passes an exit time of 0.9;
        // the transition does not wait for that point in the next loop.
        if ((t.hasExitTime && normalized < t.exitTime) || !ConditionsHold(t)) {
            continue;
        }
        // Only the transition actually taken uses up its triggers; those of rejected ones stay
        // set.
        ConsumeTriggers(t);
        Enter(to, 0);
        // List order is priority, and one transition per call is the limit, so the new state's own
        // transitions wait for the next call.
        break;
    }

    // 3. The pose.
    if (ClipBinding* binding = BindingFor(current)) {
        const AnimationClip* playing = binding->Clip();
        binding->Sample(WrapClipTime(static_cast<float>(stateTime), playing->Length(),
                                     Loops(current) ? WrapMode::Loop : WrapMode::Once));
    }
}

} // namespace Trovask::Engine
