/*
 * Plays one clip at a time by moving a playhead and sampling the clip onto the object. Enabled
 * components sit in a shared list that steps them in the Update phase; each step moves the time,
 * fires clip events, then samples the pose. Bindings between clips and the object are made on
 * first use and rebuilt when the clip storage changes.
 */
#include "engine/render/LegacyAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/AnimatorRegistry.h"

#include <algorithm>

namespace Trovask::Engine {
namespace {

void StepLegacy(LegacyAnimation& animation)
{
    animation.Advance(animation.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

AnimationDetail::ComponentList<LegacyAnimation>& Legacies()
{
    static AnimationDetail::ComponentList<LegacyAnimation> list(FramePhase::Update, 0, &StepLegacy, "animation");
    return list;
}

} // namespace

void LegacyAnimation::OnEnabled() { Legacies().Add(this); }
// Leaves the playhead alone, so a clip interrupted by disabling carries on from the same time once
// enabled again.
void LegacyAnimation::OnDisabled() { Legacies().Remove(this); }
void LegacyAnimation::OnDestroyed() { Legacies().Remove(this); }

void LegacyAnimation::Start()
{
    // A clip already started by other code before Start is not restarted.
    if (playAutomatically && !clip.empty() && !IsPlaying()) {
        Play(clip);
    }
}

void LegacyAnimation::AddClip(AnimationClip value)
{
    const int existing = Find(value.name);
    if (existing >= 0) {
        clips[static_cast<size_t>(existing)] = std::move(value);
    } else {
        clips.push_back(std::move(value));
    }
    // Replacing a clip in place changes neither the storage address nor the count, so BindingFor
    // would not notice; clearing boundBase forces the rebuild.
    bindings.clear();
    boundBase = nullptr;
}

int LegacyAnimation::Find(std::string_view name) const
{
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ClipBinding* LegacyAnimation::BindingFor(int index)
{
    // Clips is public and may be edited directly; a moved buffer or a different count shows that
    // the old bindings are stale. The caller must pass a valid index.
    if (boundBase != clips.data() || boundCount != clips.size()) {
        bindings.clear();
        bindings.resize(clips.size());
        boundBase = clips.data();
        boundCount = clips.size();
    }
    ClipBinding& binding = bindings[static_cast<size_t>(index)];
    if (!binding.IsBound()) {
        binding = ClipBinding(clips[static_cast<size_t>(index)], Object());
    }
    return &binding;
}

bool LegacyAnimation::Play(std::string_view name)
{
    const int index = Find(name);
    if (index < 0) {
        Log::Warning("animation on '" + Object().Path() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    playing = index;
    playTime = 0;
    fresh = true;
    // Shows the first pose at once instead of waiting for the next Update.
    BindingFor(index)->Sample(0);
    return true;
}

void LegacyAnimation::Stop() { playing = -1; }

bool LegacyAnimation::IsPlaying(std::string_view name) const
{
    return playing >= 0 && clips[static_cast<size_t>(playing)].name == name;
}

WrapMode LegacyAnimation::EffectiveWrapMode() const
{
    if (wrapMode != WrapMode::Default) {
        return wrapMode;
    }
    return playing >= 0 && clips[static_cast<size_t>(playing)].loop ? WrapMode::Loop : WrapMode::Once;
}

float LegacyAnimation::ClipTime() const
{
    if (playing < 0) {
        return 0;
    }
    return WrapClipTime(static_cast<float>(playTime), clips[static_cast<size_t>(playing)].Length(), EffectiveWrapMode());
}

void LegacyAnimation::Advance(float seconds)
{
    // The clip list may have shrunk since Play, so the index is checked before use.
    if (playing < 0 || static_cast<size_t>(playing) >= clips.size()) {
        playing = -1;
        return;
    }
    const int index = playing;
    const WrapMode mode = EffectiveWrapMode();
    const double before = playTime;
    // The time stays unwrapped and stops at 0 under negative speed. With speed 2, a 0.5 s step
    // adds 1 s.
    playTime = std::max(0.0, playTime + static_cast<double>(seconds) * speed);
    FireClipEvents(clips[static_cast<size_t>(index)], mode, before, playTime, fresh, Object());
    fresh = false;
    if (playing != index || IsDestroying()) {
        return; // an event handler played another clip or stopped this one
    }
    BindingFor(index)->Sample(ClipTime());
    // Comes after sampling, because ClipTime() returns 0 once playing is -1 and the final pose
    // would be lost.
    if (mode == WrapMode::Once && playTime >= clips[static_cast<size_t>(index)].Length()) {
        playing = -1;
    }
}

} // namespace Trovask::Engine
