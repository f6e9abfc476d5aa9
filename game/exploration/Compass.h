#pragma once
// The compass: its needle shows the direction chosen by the last close-up entered that names
// one (stored in the save file), or spins when the direction is Spin.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/exploration/CloseUpTransition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Trovask::Vorn {

enum class CompassDirection : int32_t { None = 0, Spin = 1, North = 2, East = 3, South = 4, West = 5 };

// "None", "Spin", ...; an out-of-range value gives its number.
std::string CompassDirectionName(CompassDirection direction);
// True for the six named values.
bool IsValidCompassDirection(int32_t value);

class ICompassDirectionProvider {
public:
    virtual ~ICompassDirectionProvider() = default;
    virtual CompassDirection Direction() const = 0;
};

struct CompassDirectionExtension {
    // Writes the direction into the current save file (nothing without one).
    static void SetCompass(CompassDirection direction);
};

// Sets the compass direction when its close-up is shown; leaving changes nothing.
class CloseUpCompassDirectionChanger : public Engine::Component,
                                       public ICloseUpStateHandler,
                                       public ICompassDirectionProvider {
public:
    CompassDirection compassDirection = CompassDirection::None;

    CompassDirection Direction() const override { return compassDirection; }
    void OnCloseUpEnter() override;
    void OnCloseUpExit() override {}
};

struct CompassMapping {
    CompassDirection direction = CompassDirection::None;
    // Degrees about the forward axis.
    float arrowRotation = 0.0f;
};

// In data a mapping is an object {"direction": "West", "arrowRotation": 270}.
bool Read(Engine::DataValue value, CompassMapping& out, Engine::FieldContext& context);
void Write(Engine::DataOut out, const CompassMapping& value);

class Compass : public Engine::Component {
public:
    static constexpr const char* LogPrefix = "[Compass] ";
    static constexpr float ShakeDuration = 30.0f;
    static constexpr float ShakeStrength = 2.0f;
    static constexpr int ShakeVibrato = 4;
    static constexpr float ShakeRandomness = 45.0f;

    Engine::Ref<Engine::SceneObject> arrow;
    float arrowSpinDuration = 1.0f;
    std::vector<CompassMapping> mappings;
    // Debug only: shown instead of the saved direction when set.
    std::optional<CompassDirection> debugDirection;

    // The needle's rotation for a direction, or none (logged as an error) when no mapping has it.
    std::optional<float> FindRotation(CompassDirection direction) const;
    // Shows a direction on the needle now.
    void Show(CompassDirection direction);
    const Engine::Tween& RunningTween() const { return tween; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void StopTween();
    Engine::Tween tween;
};

} // namespace Trovask::Vorn
