#pragma once
// Audio clips from the content catalogue: WAV (or Ogg) files catalogued as "bytes" assets, loaded
// asynchronously by key or by labels and decoded once the load is done. A ClipLoad owns one
// hold on its assets, like the LoadHandle inside it; once its clips are decoded it lets go of the
// encoded bytes (the hold stays), so only the samples are kept. Release gives up the hold (a
// pending load is cancelled). Copies share one load.
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Audio {

class ClipLoad {
public:
    ClipLoad() = default;

    static ClipLoad ByKey(std::string_view key);
    static ClipLoad ByLabels(const std::vector<std::string>& labels);

    bool IsValid() const;
    bool IsDone() const;
    bool Succeeded() const;
    // The key, or the labels joined with '+', for log lines.
    const std::string& DebugName() const;
    // The decoded clips (decoded on first use, after the load is done); a file that does not
    // decode is logged and left out. Empty while loading, after a failure or a release.
    const std::vector<Engine::AudioClipHandle>& Clips() const;
    Engine::AudioClipHandle FirstClip() const;
    // Decodes for about `seconds` of this frame (a long track takes several frames); true once the
    // clips are decoded (or there is nothing to decode: a failed, pending-then-released load).
    // False while the load is pending.
    bool DecodeFor(double seconds) const;
    const Engine::LoadHandle& Handle() const;
    void Release();
    // The same load (copies of one ClipLoad).
    bool operator==(const ClipLoad& other) const { return state == other.state; }

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Trovask::Audio
