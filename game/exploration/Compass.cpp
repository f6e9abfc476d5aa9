/*
 * Carries a direction from an entered close-up to the needle by way of the save file.
 * CloseUpCompassDirectionChanger only writes the value; Compass reads it when it is enabled and
 * turns it into a rotation through its mappings. Show then replaces the running tween with either
 * an endless spin or a fixed angle with an endless shake. The tween handle is the only running
 * state, and it is stopped on disable and before each new animation.
 */
#include "game/exploration/Compass.h"

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

using namespace Engine;

std::string CompassDirectionName(CompassDirection direction)
{
    switch (direction) {
    case CompassDirection::None: return "None";
    case CompassDirection::Spin: return "Spin";
    case CompassDirection::North: return "North";
    case CompassDirection::East: return "East";
    case CompassDirection::South: return "South";
    case CompassDirection::West: return "West";
    }
    return std::to_string(static_cast<int32_t>(direction));
}

bool IsValidCompassDirection(int32_t value)
{
    // The check spans None to West as one range, so it relies on the enum values staying
    // contiguous, with these two at the ends.
    return value >= static_cast<int32_t>(CompassDirection::None) && value <= static_cast<int32_t>(CompassDirection::West);
}

void CompassDirectionExtension::SetCompass(CompassDirection direction)
{
    if (const auto& saveFile = SaveFile::Current()) {
        saveFile->SetCompassDirection(static_cast<int32_t>(direction));
    }
}

void CloseUpCompassDirectionChanger::OnCloseUpEnter()
{
    Log::Info("[" + Object().Name() + "] Setting compass direction to: " + CompassDirectionName(compassDirection));
    CompassDirectionExtension::SetCompass(compassDirection);
}

std::optional<float> Compass::FindRotation(CompassDirection direction) const
{
    for (const CompassMapping& mapping : mappings) {
        // The first match wins, so a later duplicate for the same direction has no effect.
        if (mapping.direction == direction) {
            return mapping.arrowRotation;
        }
    }
    Log::Error(std::string(LogPrefix) + "No mapping for direction " + CompassDirectionName(direction) + " on '" +
               Object().Name() + "'.");
    return std::nullopt;
}

void Compass::OnEnabled()
{
    // A debug direction bypasses the save file entirely, so it works without one.
    if (debugDirection.has_value()) {
        Show(*debugDirection);
        return;
    }
    const auto& saveFile = SaveFile::Current();
    if (saveFile == nullptr) {
        return;
    }
    const int32_t saved = saveFile->CompassDirection();
    // The number comes from saved data and is checked before the cast, so Show only gets named
    // directions from here.
    if (!IsValidCompassDirection(saved)) {
        Log::Error(std::string(LogPrefix) + "Saved direction " + std::to_string(saved) + " is out of range; the needle stays.");
        return;
    }
    Show(static_cast<CompassDirection>(saved));
}

void Compass::OnDisabled() { StopTween(); }

void Compass::StopTween()
{
    if (tween.IsActive()) {
        tween.Kill();
    }
    // The handle is emptied as well, so a second stop, such as a disable after a failed Show,
    // finds nothing to kill.
    tween = {};
}

void Compass::Show(CompassDirection direction)
{
    // None means no change: the needle keeps its angle, and a tween already running goes on.
    if (direction == CompassDirection::None) {
        return;
    }
    SceneObject* needle = arrow.Get();
    if (needle == nullptr) {
        return;
    }
    // A failed lookup leaves the needle (and whatever it is doing) alone.
    const std::optional<float> rotation = FindRotation(direction);
    // This applies to Spin too: it needs a mapping entry to get past this point, although the
    // angle in it is not used.
    if (!rotation.has_value()) {
        return;
    }
    StopTween();
    // The tween callbacks hold this reference instead of the raw pointer, so they do nothing
    // harmful once the needle is destroyed.
    Ref<SceneObject> target(needle);
    auto getter = [target] { return target.IsAlive() ? target->GetTransform().localRotation : Quaternion{}; };
    auto setter = [target](Quaternion value) {
        if (SceneObject* object = target.Get()) {
            object->GetTransform().localRotation = value;
        }
    };
    if (direction == CompassDirection::Spin) {
        // Each loop adds a full turn of 360 degrees about z to where the last one ended, and
        // linear easing keeps the speed even across the seam. With arrowSpinDuration at 1 that is
        // one turn per second.
        tween = Tweens::Rotate(getter, setter, Vector3{0, 0, 360}, arrowSpinDuration, RotateMode::Beyond360)
                    .SetRelative()
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental)
                    .SetOwner(*this);
        return;
    }
    // The base angle is set before the shake is created, since the shake reads its rotation
    // through the getter. A mapping of West to 270 puts the needle at 270 degrees and lets it
    // tremble around that.
    needle->GetTransform().localRotation = Quaternion::Euler(Vector3{0, 0, *rotation});
    tween = Tweens::ShakeRotation(getter, setter, ShakeDuration, Vector3{ShakeStrength, ShakeStrength, ShakeStrength},
                                  ShakeVibrato, ShakeRandomness, false)
                .SetLoops(-1)
                .SetOwner(*this);
}

} // namespace Trovask::Vorn
