#pragma once
// The mixer's groups, exposed parameters and snapshots. Groups form a tree under "Master"; each
// has a volume in decibels, and a group's gain is the product of its own and its ancestors'
// linear gains. An exposed parameter names one group's volume, so game code and settings say
// SetFloat("MusicVolume", dB) without knowing the tree. A snapshot is a named set of volumes
// (by group or parameter name) that TransitionTo blends to over time, in decibels.
//
// The mixer lives on the main thread. It advances its transitions once per frame in the late
// phase (unscaled time, so a paused game still fades) and publishes the group gains to the audio
// thread whenever they change.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Trovask::Engine {

class AudioMixerSnapshot {
public:
    explicit AudioMixerSnapshot(std::string snapshotName) : name(std::move(snapshotName)) {}
    const std::string& Name() const { return name; }
    // `target` is a group name or an exposed parameter name; resolved when a transition starts.
    AudioMixerSnapshot& Set(std::string target, float decibels);
    const std::vector<std::pair<std::string, float>>& Values() const { return values; }

private:
    std::string name;
    std::vector<std::pair<std::string, float>> values;
};

class AudioMixer {
public:
    static constexpr int MaxGroups = 32;
    static constexpr int MasterGroup = 0;
    // At or below this a volume is silence.
    static constexpr float SilenceDecibels = -80.0f;

    using GainPublisher = std::function<void(const std::array<float, MaxGroups>& gains)>;

    AudioMixer();
    explicit AudioMixer(GainPublisher publisher);

    static float DecibelsToLinear(float decibels);
    static float LinearToDecibels(float linear);

    // Creates a group under `parent`. Throws std::invalid_argument for an empty or taken name or an
    // unknown parent, std::length_error past MaxGroups. Returns the group's index.
    int CreateGroup(std::string name, std::string_view parent = "Master");
    // The group's index, or -1.
    int FindGroup(std::string_view name) const;
    int GroupCount() const { return static_cast<int>(groups.size()); }
    const std::string& GroupName(int group) const { return groups.at(static_cast<size_t>(group)).name; }
    int GroupParent(int group) const { return groups.at(static_cast<size_t>(group)).parent; }

    // Volumes are clamped to [SilenceDecibels, +20]. Setting a volume stops any transition of it.
    bool SetGroupVolume(std::string_view group, float decibels);
    bool GetGroupVolume(std::string_view group, float& decibels) const;
    // Linear gain of the group including its ancestors.
    float EffectiveGain(int group) const { return gains.at(static_cast<size_t>(group)); }

    // Binds a parameter name to a group's volume. Throws std::invalid_argument for an unknown group
    // or an empty name; exposing a name again rebinds it.
    void ExposeParameter(std::string name, std::string_view group);
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Throws std::invalid_argument for an empty or taken name.
    AudioMixerSnapshot& CreateSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name);
    // Blends from the current volumes to the snapshot's over `seconds` (0 = at once). Names the
    // snapshot does not know are logged and skipped. False for an unknown snapshot.
    bool TransitionTo(std::string_view snapshot, float seconds);
    bool IsTransitioning() const { return !blends.empty(); }
    // Advances the transition; called once per frame by the audio engine.
    void Advance(float seconds);

    // Back to a lone Master at 0 dB.
    void Reset();

private:
    struct Group {
        std::string name;
        int parent = -1;
        float decibels = 0.0f;
    };
    struct Blend {
        int group = 0;
        float from = 0.0f;
        float to = 0.0f;
    };

    int FindParameterGroup(std::string_view parameter) const;
    int ResolveTarget(std::string_view target) const;
    void SetVolume(int group, float decibels);
    void Publish();

    GainPublisher publisher;
    std::vector<Group> groups;
    std::vector<std::pair<std::string, int>> parameters;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots; // stable addresses for callers
    std::vector<Blend> blends;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
    std::array<float, MaxGroups> gains{};
};

} // namespace Trovask::Engine
