#pragma once
// The lift's cable box: coloured wires hang from fixed points and their plugs are dragged onto
// sockets. Each wire is drawn as a curve from its fixed end to its plug. The panel solves nothing
// itself: its state (the colour plugged into each socket) powers the lift buttons whose wiring it
// equals, element by element.
//
//   WirePanel (SaveableInteractionElement<WirePanelSaveData>, a close-up state handler)
//     Wire_<Colour>      Wire + BezierCurve + CurveShapeBehaviour + BezierLineRenderer
//       Plug             collider + Dragable (the panel's PointerInputHandler above)
//     Socket_<n>         WireTarget + collider
//     Wiring_<Button>    WireButtonMapping: the button and its colour per socket
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/audio/DeviceSound.h"
#include "game/devices/BezierCurve.h"
#include "game/devices/Dragable.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class ElevatorButton;
class WirePanel;
class WireTarget;

// Stored by number in the panel's record.
enum class WireColor : int32_t { None = 0, Purple = 1, Blue = 2, Green = 3, Red = 4, Yellow = 5 };
const char* WireColorName(WireColor color);

class Wire : public Engine::Component {
public:
    Engine::Event<> WirePicked;
    Engine::Event<> WireConnected;

    WireColor wireColor = WireColor::None;
    // The return to rest.
    float animationDuration = 0.5f;
    Engine::AnimationCurve easeCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::Ref<CurveShapeBehaviour> wireShape;
    // The plug: its object carries the collider the sockets are tested against.
    Engine::Ref<Dragable> dragable;

    // Plugs into the socket at once (the plug jumps there); notifyPanel reports the new colour.
    void ConnectToTarget(WireTarget& target, bool notifyPanel);
    // Back to rest, animated.
    void ResetPosition();
    // The plug (and the curve's end) at a position local to the plug's parent.
    void SetPosition(Engine::Vector3 localPosition);
    void SetWireShapeEndPosition(Engine::Vector3 position);
    // Makes sure the plug's rest place is known (once, as soon as the plug is set).
    void Initialize();
    // Back to rest at once and plugged nowhere, without telling the socket or the panel.
    void Unplug();

    WireTarget* CurrentTarget() const { return currentTarget.Get(); }
    bool IsHeld() const { return updateLineRenderer; }
    bool IsReturning() const { return resetTween.IsPlaying(); }
    Engine::Vector3 DefaultLocalPosition() const { return defaultLocalPosition; }
    Engine::SceneObject* Plug() const;

protected:
    void OnCreated() override { Initialize(); }
    void Start() override { Initialize(); }
    void Update() override;
    void OnDestroyed() override;

private:
    void OnPicked();
    void OnDropped();
    // The free socket under the plug nearest to it (the first on equal distances), or none.
    WireTarget* FindDropTarget() const;

    bool updateLineRenderer = false;
    bool initialized = false;
    Engine::Ref<WireTarget> currentTarget;
    Engine::Tween resetTween;
    Engine::Vector3 defaultLocalPosition;
    Engine::Ref<Dragable> subscribedTo;
    Engine::Subscription picked{};
    Engine::Subscription dropped{};
};

// A socket: holds at most one wire.
class WireTarget : public Engine::Component {
public:
    static constexpr const char* LogPrefix = "[Wire Target] ";

    void Connect(Wire& wire, bool notifyPanel);
    void Disconnect(Wire& wire);
    bool IsConnectable() const { return currentWire.Get() == nullptr; }
    WireColor CurrentWireColor() const;
    Wire* CurrentWire() const { return currentWire.Get(); }
    // The panel above, found on first use.
    WirePanel* Panel();
    // Forgets the plugged wire without reporting (the panel's restore starts from empty).
    void Clear() { currentWire = {}; }

private:
    Engine::Ref<Wire> currentWire;
    Engine::Ref<WirePanel> panel;
};

// One lift button's wiring: the colour required at each socket index (None: empty).
class WireButtonMapping : public Engine::Component {
public:
    Engine::Ref<ElevatorButton> elevatorButton;
    std::vector<WireColor> wireConnection;

    bool Matches(const std::vector<WireColor>& state) const { return wireConnection == state; }
};

class WirePanel : public SaveableInteractionElement<WirePanelSaveData>, public ICloseUpStateHandler {
public:
    std::vector<Engine::Ref<Wire>> wire;
    // A socket's index here is its index in the saved state.
    std::vector<Engine::Ref<WireTarget>> wireTargets;
    std::vector<Engine::Ref<WireButtonMapping>> buttonMappings;

    std::string LogPrefix() const override { return "[Wire Panel]"; }

    // Entering restores the plugs from the record (or starts an empty record) and initialises
    // every mapped button with its power; leaving does nothing.
    void OnCloseUpEnter() override;
    void OnCloseUpExit() override {}

    void ReportConnectionStateChanged(WireTarget& target, WireColor color);
    bool IsButtonPowered(const ElevatorButton& button);
    // The stored colour per socket (empty before the first entry).
    std::vector<WireColor> ConnectionState();
    int TargetIndex(const WireTarget& target) const;

protected:
    void OnCreated() override;

private:
    void RestoreConnections();
    void PowerButtons();
};

// Plays the pick and the plug sounds of one wire.
class WireAudio : public Engine::Component {
public:
    Engine::Ref<Wire> wire;
    Engine::AssetKey wirePickedSoundKey;
    Engine::AssetKey wireConnectedSoundKey;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    DeviceSound wirePickedSound;
    DeviceSound wireConnectedSound;
    Engine::Ref<Wire> subscribedTo;
    Engine::Subscription picked{};
    Engine::Subscription connected{};
};

} // namespace Trovask::Vorn
