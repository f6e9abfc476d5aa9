#pragma once
// A looping sound that gets louder the faster a target turns: every frame the angle the target's
// local rotation moved (clamped to angleDeltaForMaxSound) goes into a ten-frame buffer, and the
// volume is the buffer's mean over angleDeltaForMaxSound. The source plays from the moment the
// component becomes active (silent at first) and stops when it becomes inactive; the buffer is
// kept across re-enabling.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "game/core/RollingBuffer.h"

namespace Trovask::Vorn {

class RotationDependentSound : public Engine::Component {
public:
    static constexpr int BufferFrames = 10;

    // The object whose turning is measured.
    Engine::Ref<Engine::SceneObject> target;
    // Degrees per frame at which the volume is full; a value that is not positive keeps it silent.
    float angleDeltaForMaxSound = 10.0f;
    // A source with a looping clip.
    Engine::Ref<Engine::AudioSource> rotateSoundSource;

    // Degrees between two orientations, 0 for (nearly) equal ones.
    static float AngleDelta(Engine::Quaternion from, Engine::Quaternion to);

protected:
    void OnEnabled() override;
    void Update() override;
    void OnDisabled() override;

private:
    Engine::Quaternion lastRotation = Engine::Quaternion::Identity();
    FloatRollingBuffer deltaBuffer{BufferFrames};
};

} // namespace Trovask::Vorn
