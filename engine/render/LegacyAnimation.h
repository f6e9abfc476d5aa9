#pragma once
// Plays named clips on its object without a state machine: Play("Open"), Stop(), IsPlaying().
//
// The playhead advances in the Update phase after every component's Update (the animators' hook),
// by the frame delta times `speed`. Wrap modes: Once plays to the end, holds the last pose and
// stops; Loop repeats; PingPong goes back and forth; ClampForever holds the last pose and keeps
// playing; Default takes Loop or Once from the clip's loop flag. Clip events are delivered to the
// IAnimationEventReceiver components of the object (on the way back too, under PingPong).
#include "engine/core/Component.h"
#include "engine/render/AnimatorClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

class LegacyAnimation : public Component {
public:
    // Authored.
    std::vector<AnimationClip> clips;
    // Played by Play() and, with playAutomatically, when the component starts.
    std::string clip;
    bool playAutomatically = false;
    WrapMode wrapMode = WrapMode::Default;
    float speed = 1;
    bool unscaledTime = false;

    // Adds or replaces (by name) a clip; bindings made so far are dropped.
    void AddClip(AnimationClip value);
    // Plays the named clip from its start; false (and a warning) if there is none of that name.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    void Stop();
    bool IsPlaying() const { return playing >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds since the clip started (before wrapping), and the clip's own time being shown.
    double PlayTime() const { return playTime; }
    float ClipTime() const;
    // The wrap mode in force for the playing clip.
    WrapMode EffectiveWrapMode() const;

    void Advance(float seconds);

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    int Find(std::string_view name) const;

    ClipBinding* BindingFor(int index);

    // Bindings point into `clips`: they are dropped when its storage moves.
    std::vector<ClipBinding> bindings;
    const AnimationClip* boundBase = nullptr;
    size_t boundCount = 0;
    int playing = -1;
    double playTime = 0;
    bool fresh = false;
};

} // namespace Trovask::Engine
