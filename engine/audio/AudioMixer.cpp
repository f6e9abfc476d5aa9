/*
 * Turns a tree of decibel volumes into a flat array of linear gains and hands it to a publisher
 * callback. Parameters and blends refer to groups by index, which stays valid because groups are
 * only appended until Reset clears all three lists together. Volume changes go through SetVolume,
 * which only stores, and then Publish, which recomputes the whole array. TransitionTo fills the
 * blend list and Advance moves it along.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Trovask::Engine {
namespace {
constexpr float MaxDecibels = 20.0f;
}

// Keeps one entry per name: a repeated target overwrites its earlier value. Values are stored as
// given and clamped only when a transition applies them.
AudioMixerSnapshot& AudioMixerSnapshot::Set(std::string target, float decibels)
{
    for (auto& value : values) {
        if (value.first == target) {
            value.second = decibels;
            return *this;
        }
    }
    values.emplace_back(std::move(target), decibels);
    return *this;
}

AudioMixer::AudioMixer() : AudioMixer(GainPublisher{}) {}

// Reset publishes, so the callback already runs during construction and whatever it captures must
// be usable by then.
AudioMixer::AudioMixer(GainPublisher gainPublisher) : publisher(std::move(gainPublisher))
{
    groups.reserve(MaxGroups);
    blends.reserve(MaxGroups);
    Reset();
}

float AudioMixer::DecibelsToLinear(float decibels)
{
    // The negated comparison sends NaN to silence as well. Otherwise -20 dB gives 0.1, and
    // anything above +20 dB is held at a gain of 10.
    if (!(decibels > SilenceDecibels)) {
        return 0.0f;
    }
    return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear)
{
    if (!(linear > 0.0f)) {
        return SilenceDecibels;
    }
    return Math::Clamp(20.0f * std::log10(linear), SilenceDecibels, MaxDecibels);
}

int AudioMixer::CreateGroup(std::string name, std::string_view parent)
{
    if (name.empty() || FindGroup(name) >= 0) {
        throw std::invalid_argument("AudioMixer: group name '" + name + "' is empty or taken");
    }
    const int parentIndex = FindGroup(parent);
    if (parentIndex < 0) {
        throw std::invalid_argument("AudioMixer: unknown parent group '" + std::string(parent) + "'");
    }
    if (groups.size() >= MaxGroups) {
        throw std::length_error("AudioMixer: too many groups");
    }
    // The parent was found among the existing groups, so its index is below the new one, the order
    // Publish depends on.
    groups.push_back({std::move(name), parentIndex, 0.0f});
    Publish();
    return static_cast<int>(groups.size()) - 1;
}

int AudioMixer::FindGroup(std::string_view name) const
{
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AudioMixer::SetGroupVolume(std::string_view group, float decibels)
{
    const int index = FindGroup(group);
    if (index < 0) {
        return false;
    }
    // A blend left in place would overwrite this volume on the next Advance. Blends of other
    // groups keep running.
    std::erase_if(blends, [index](const Blend& b) { return b.group == index; });
    SetVolume(index, decibels);
    Publish();
    return true;
}

bool AudioMixer::GetGroupVolume(std::string_view group, float& decibels) const
{
    const int index = FindGroup(group);
    if (index < 0) {
        return false;
    }
    decibels = groups[static_cast<size_t>(index)].decibels;
    return true;
}

void AudioMixer::ExposeParameter(std::string name, std::string_view group)
{
    const int index = FindGroup(group);
    if (name.empty() || index < 0) {
        throw std::invalid_argument("AudioMixer: cannot expose '" + name + "' on group '" + std::string(group) + "'");
    }
    for (auto& parameter : parameters) {
        if (parameter.first == name) {
            parameter.second = index;
            return;
        }
    }
    parameters.emplace_back(std::move(name), index);
}

int AudioMixer::FindParameterGroup(std::string_view parameter) const
{
    for (const auto& p : parameters) {
        if (p.first == parameter) {
            return p.second;
        }
    }
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    const int index = FindParameterGroup(parameter);
    return index >= 0 && SetGroupVolume(groups[static_cast<size_t>(index)].name, decibels);
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const
{
    const int index = FindParameterGroup(parameter);
    if (index < 0) {
        return false;
    }
    decibels = groups[static_cast<size_t>(index)].decibels;
    return true;
}

AudioMixerSnapshot& AudioMixer::CreateSnapshot(std::string name)
{
    if (name.empty() || FindSnapshot(name) != nullptr) {
        throw std::invalid_argument("AudioMixer: snapshot name '" + name + "' is empty or taken");
    }
    return *snapshots.emplace_back(std::make_unique<AudioMixerSnapshot>(std::move(name)));
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name)
{
    for (auto& s : snapshots) {
        if (s->Name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

int AudioMixer::ResolveTarget(std::string_view target) const
{
    const int group = FindGroup(target);
    return group >= 0 ? group : FindParameterGroup(target);
}

bool AudioMixer::TransitionTo(std::string_view snapshotName, float seconds)
{
    const AudioMixerSnapshot* snapshot = FindSnapshot(snapshotName);
    if (snapshot == nullptr) {
        Log::Warning("audio mixer: no snapshot '" + std::string(snapshotName) + "'");
        return false;
    }
    // Replaces a running transition: its groups stay at the volume they had reached, and the new
    // blends start from there.
    blends.clear();
    for (const auto& [target, decibels] : snapshot->Values()) {
        const int group = ResolveTarget(target);
        if (group < 0) {
            Log::Warning("audio mixer: snapshot '" + snapshot->Name() + "' names unknown group or parameter '" + target + "'");
            continue;
        }
        // Two entries can reach one group, by its name and by a parameter; the later entry wins,
        // so a group has at most one blend.
        std::erase_if(blends, [group](const Blend& b) { return b.group == group; });
        blends.push_back({group, groups[static_cast<size_t>(group)].decibels, decibels});
    }
    blendElapsed = 0.0f;
    blendDuration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    // With a duration of zero this applies the targets and ends the transition at once; otherwise
    // it restates the starting volumes.
    Advance(0.0f);
    return true;
}

void AudioMixer::Advance(float seconds)
{
    if (blends.empty()) {
        return;
    }
    blendElapsed += std::max(0.0f, seconds);
    const float t = blendDuration > 0.0f ? Math::Clamp01(blendElapsed / blendDuration) : 1.0f;
    for (const Blend& b : blends) {
        // Going from 0 to -20 dB over 2 seconds, 0.5 seconds in gives t = 0.25 and -5 dB.
        // SetVolume cuts a target outside the range: from 0 towards -100, the floor of -80 is
        // reached at t = 0.8.
        SetVolume(b.group, Math::LerpUnclamped(b.from, b.to, t));
    }
    if (t >= 1.0f) {
        blends.clear();
    }
    Publish();
}

// Destroys the snapshots, so references from CreateSnapshot and pointers from FindSnapshot are
// invalid afterwards.
void AudioMixer::Reset()
{
    groups.clear();
    groups.push_back({"Master", -1, 0.0f});
    parameters.clear();
    snapshots.clear();
    blends.clear();
    blendElapsed = 0.0f;
    blendDuration = 0.0f;
    Publish();
}

// Stores without publishing; callers run Publish after their last change. NaN is replaced first
// because clamping by comparison cannot bring it into range.
void AudioMixer::SetVolume(int group, float decibels)
{
    if (std::isnan(decibels)) {
        decibels = SilenceDecibels;
    }
    groups[static_cast<size_t>(group)].decibels = Math::Clamp(decibels, SilenceDecibels, MaxDecibels);
}

void AudioMixer::Publish()
{
    // Parents always come before their children, so one pass in index order suffices.
    gains.fill(0.0f);
    for (size_t i = 0; i < groups.size(); ++i) {
        const float own = DecibelsToLinear(groups[i].decibels);
        // The parent's gain already includes its ancestors: Master at -20 dB and a child at -20 dB
        // give 0.1 * 0.1 = 0.01.
        gains[i] = groups[i].parent < 0 ? own : own * gains[static_cast<size_t>(groups[i].parent)];
    }
    if (publisher) {
        publisher(gains);
    }
}

} // namespace Trovask::Engine
