/*
 * Lets the player drag coloured wires onto sockets and turns the resulting colours into powered
 * lift buttons. On a drop, Wire looks for a socket under its plug and connects; WireTarget
 * remembers the wire and reports the colour to WirePanel, which stores it at the socket's index in
 * the save record and tests the button mappings again. Entering the close-up runs the other way:
 * the wires are plugged in from the record, without reports. WireAudio only listens to two events
 * of a wire.
 */
#include "game/devices/WirePanel.h"

#include "engine/log/Log.h"
#include "game/devices/Elevator.h"

#include <limits>

namespace Trovask::Vorn {

using namespace Engine;

const char* WireColorName(WireColor color)
{
    switch (color) {
    case WireColor::None: return "None";
    case WireColor::Purple: return "Purple";
    case WireColor::Blue: return "Blue";
    case WireColor::Green: return "Green";
    case WireColor::Red: return "Red";
    case WireColor::Yellow: return "Yellow";
    }
    // Reached only by a value outside the listed colours. With no default case in the switch,
    // compilers can warn when a new enumerator is left out.
    return "Unknown";
}

namespace {

// Relies on Yellow having the highest value in the enum. A colour added after it would be rejected
// as invalid until this bound is moved.
bool IsStoredColor(int value) { return value >= 0 && value <= static_cast<int>(WireColor::Yellow); }

std::string Replace(std::string text, const std::string& value)
{
    // Fills only the first "{0}", whose length is the 3 below; text without a placeholder comes
    // back unchanged.
    const size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

} // namespace

// --- Wire --------------------------------------------------------------------------------------

SceneObject* Wire::Plug() const
{
    Dragable* plug = dragable.Get();
    return plug != nullptr ? &plug->Object() : nullptr;
}

void Wire::Initialize()
{
    // May be called repeatedly: the panel, ConnectToTarget and Unplug all do so, whichever comes
    // first. Without a plug the flag stays false, so a later call can still succeed.
    if (initialized || dragable.Get() == nullptr) {
        return;
    }
    initialized = true;
    if (Dragable* plug = dragable.Get()) {
        picked = plug->Picked.Add([this] { OnPicked(); });
        dropped = plug->Droped.Add([this] { OnDropped(); });
        // OnDestroyed unsubscribes through this Ref and not through dragable, so the subscriptions
        // are removed from the very object that issued them.
        subscribedTo = plug;
        // Must be read before anything moves the plug, because Unplug and ResetPosition send it
        // back to this place.
        defaultLocalPosition = plug->Object().GetTransform().localPosition;
    }
    if (CurveShapeBehaviour* shape = wireShape.Get()) {
        shape->Initialize(defaultLocalPosition);
    }
}

void Wire::OnDestroyed()
{
    resetTween.Kill();
    if (Dragable* plug = subscribedTo.Get()) {
        plug->Picked.Remove(picked);
        plug->Droped.Remove(dropped);
    }
}

void Wire::Update()
{
    // Only needed during a drag, when the plug is moved from outside this class; other moves go
    // through SetPosition, which updates the curve itself.
    if (updateLineRenderer) {
        if (SceneObject* plug = Plug()) {
            SetWireShapeEndPosition(plug->GetTransform().localPosition);
        }
    }
}

void Wire::OnPicked()
{
    updateLineRenderer = true;
    // A plug caught on its way back would otherwise be pulled from the player's hand by the
    // running tween.
    resetTween.Kill();
    if (WireTarget* target = currentTarget.Get()) {
        // Cleared before Disconnect, which leads through the panel to the buttons, so the wire is
        // already free while they are updated.
        currentTarget = {};
        target->Disconnect(*this);
    }
    WirePicked.Raise();
}

void Wire::OnDropped()
{
    updateLineRenderer = false;
    if (WireTarget* target = FindDropTarget()) {
        ConnectToTarget(*target, true);
        WireConnected.Raise();
        return;
    }
    // With no socket under the plug it glides home. The socket it came from was already freed in
    // OnPicked, so nothing is left to report.
    ResetPosition();
}

WireTarget* Wire::FindDropTarget() const
{
    SceneObject* plug = Plug();
    // The sockets come from the panel above the plug, so a plug outside a panel finds no target
    // and returns to rest.
    WirePanel* panel = plug != nullptr ? plug->GetComponentInParent<WirePanel>() : nullptr;
    if (panel == nullptr) {
        return nullptr;
    }
    const Vector3 at = plug->GetTransform().Position();
    WireTarget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<WireTarget>& ref : panel->wireTargets) {
        WireTarget* socket = ref.Get();
        if (socket == nullptr || !socket->IsConnectable() || !socket->Object().ActiveInHierarchy()) {
            continue;
        }
        auto* collider = socket->Object().GetComponent<Collider2D>();
        if (collider == nullptr || !collider->OverlapPoint({at.x, at.y})) {
            continue;
        }
        const Vector3 p = socket->Object().GetTransform().Position();
        const float distance = Vector2::Distance({p.x, p.y}, {at.x, at.y});
        // Where colliders overlap, the nearest centre wins: of sockets at 0.3 and 0.1 the second
        // is taken. At equal distance the earlier one in wireTargets stays. Depth plays no part,
        // as only x and y are compared.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = socket;
        }
    }
    return best;
}

void Wire::ConnectToTarget(WireTarget& target, bool notifyPanel)
{
    Initialize();
    resetTween.Kill();
    currentTarget = &target;
    // A drop passes true so that the change is saved and the buttons follow. Restoring passes
    // false, because the record is then the source and must not be written back halfway through.
    target.Connect(*this, notifyPanel);
    SceneObject* plug = Plug();
    if (plug == nullptr) {
        return;
    }
    const Vector3 world = target.Object().GetTransform().Position();
    SceneObject* parent = plug->Parent();
    // The socket may hang under a different parent, so its world position is converted into the
    // space of the plug's own parent.
    Vector3 local = parent != nullptr ? parent->GetTransform().InverseTransformPoint(world) : world;
    // The plug keeps its own depth in front of the board.
    local.z = plug->GetTransform().localPosition.z;
    SetPosition(local);
}

// Puts the plug back at once, without a tween and without telling the socket. RestoreConnections,
// which calls this, clears the sockets itself.
void Wire::Unplug()
{
    Initialize();
    resetTween.Kill();
    currentTarget = {};
    SetPosition(defaultLocalPosition);
}

void Wire::ResetPosition()
{
    resetTween.Kill();
    SceneObject* plug = Plug();
    if (plug == nullptr) {
        return;
    }
    const Vector3 from = plug->GetTransform().localPosition;
    const Vector3 to = defaultLocalPosition;
    Ref<Wire> self(this);
    resetTween = Tweens::Float(0.0f, 1.0f, animationDuration, [self, from, to](float t) {
        if (Wire* wire = self.Get()) {
            const float k = wire->easeCurve.Evaluate(t);
            // Start and end are fixed when the tween is made, and the curve decides how far along
            // the plug is: from x 4 to x 0 with k 0.25 gives 4 + (0 - 4) * 0.25 = 3.
            wire->SetPosition(from + (to - from) * k);
        }
    });
    resetTween.SetOwner(*this);
}

// Moves plug and curve end together, so the drawn wire does not come apart from its plug.
void Wire::SetPosition(Vector3 localPosition)
{
    if (SceneObject* plug = Plug()) {
        plug->GetTransform().localPosition = localPosition;
    }
    SetWireShapeEndPosition(localPosition);
}

void Wire::SetWireShapeEndPosition(Vector3 position)
{
    if (CurveShapeBehaviour* shape = wireShape.Get()) {
        shape->SetEndPosition(position);
    }
}

// --- WireTarget --------------------------------------------------------------------------------

WirePanel* WireTarget::Panel()
{
    // Found on first use and then kept, so later reports skip the walk up the parents.
    if (panel.IsNull()) {
        panel = Object().GetComponentInParent<WirePanel>();
    }
    return panel.Get();
}

WireColor WireTarget::CurrentWireColor() const
{
    const Wire* plugged = currentWire.Get();
    return plugged != nullptr ? plugged->wireColor : WireColor::None;
}

void WireTarget::Connect(Wire& wire, bool notifyPanel)
{
    // Only warns: the newer wire still takes the socket and the older one is not told. When that
    // older wire is picked up later, the check in Disconnect keeps it from freeing the socket.
    if (Wire* previous = currentWire.Get(); previous != nullptr && previous != &wire) {
        Log::Warning(std::string(LogPrefix) + Replace("The {0} wire connected before ", WireColorName(wire.wireColor)) +
                     Replace("the previous {0} wire was disconnected.", WireColorName(previous->wireColor)));
    }
    currentWire = &wire;
    if (notifyPanel) {
        if (WirePanel* owner = Panel()) {
            owner->ReportConnectionStateChanged(*this, CurrentWireColor());
        }
    }
}

void WireTarget::Disconnect(Wire& wire)
{
    // Only the wire now held may free the socket; anything else would erase the colour of a wire
    // that is still plugged in.
    if (currentWire.Get() != &wire) {
        Log::Warning(std::string(LogPrefix) + "A wire that is not connected tryed to disconnect: " + wire.Object().Name());
        return;
    }
    currentWire = {};
    if (WirePanel* owner = Panel()) {
        owner->ReportConnectionStateChanged(*this, WireColor::None);
    }
}

// --- WirePanel ---------------------------------------------------------------------------------

void WirePanel::OnCreated()
{
    for (const Ref<Wire>& ref : wire) {
        if (Wire* w = ref.Get()) {
            w->Initialize();
        }
    }
}

std::vector<WireColor> WirePanel::ConnectionState()
{
    std::vector<WireColor> state;
    if (!HasSaveData()) {
        return state;
    }
    for (int value : SaveData().CurrentConnectionState) {
        // An invalid number is read as None and not dropped, so an entry's position still matches
        // its socket.
        state.push_back(IsStoredColor(value) ? static_cast<WireColor>(value) : WireColor::None);
    }
    return state;
}

int WirePanel::TargetIndex(const WireTarget& target) const
{
    // The index found here is where the colour is saved, so reordering wireTargets changes what
    // existing saves mean.
    for (size_t i = 0; i < wireTargets.size(); ++i) {
        if (wireTargets[i].Get() == &target) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void WirePanel::OnCloseUpEnter()
{
    if (!HasSaveData()) {
        Log::Warning(LogPrefix() + " No save file; the panel keeps no state.");
        return;
    }
    WirePanelSaveData& record = SaveData();
    // The record has as many entries as the panel has wires. A new record, or one from a different
    // number of wires, is replaced by None throughout and nothing is plugged in.
    if (record.CurrentConnectionState.size() == wire.size()) {
        RestoreConnections();
    } else {
        record.CurrentConnectionState.assign(wire.size(), static_cast<int>(WireColor::None));
    }
    // Comes after the record is settled, because IsButtonPowered reads the colours back from it.
    for (const Ref<WireButtonMapping>& ref : buttonMappings) {
        WireButtonMapping* mapping = ref.Get();
        ElevatorButton* button = mapping != nullptr ? mapping->elevatorButton.Get() : nullptr;
        if (button != nullptr) {
            button->Initialize(IsButtonPowered(*button));
        }
    }
}

void WirePanel::RestoreConnections()
{
    // From empty: every plug at rest, every socket free.
    for (const Ref<WireTarget>& ref : wireTargets) {
        if (WireTarget* socket = ref.Get()) {
            socket->Clear();
        }
    }
    std::vector<Wire*> free;
    for (const Ref<Wire>& ref : wire) {
        if (Wire* w = ref.Get()) {
            w->Unplug();
            free.push_back(w);
        }
    }
    // A copy, since the loop corrects entries in the record while it walks the stored values.
    const std::vector<int> stored = SaveData().CurrentConnectionState;
    for (size_t i = 0; i < stored.size(); ++i) {
        const int value = stored[i];
        if (!IsStoredColor(value)) {
            Log::Warning(LogPrefix() + " Socket " + std::to_string(i) + " holds no colour (" + std::to_string(value) +
                         "). Skipping it.");
            SaveData().CurrentConnectionState[i] = static_cast<int>(WireColor::None);
            continue;
        }
        const auto color = static_cast<WireColor>(value);
        if (color == WireColor::None) {
            continue;
        }
        // The first wire of that colour not plugged yet: two sockets of one colour never take one
        // wire twice.
        Wire* found = nullptr;
        // The reference lets the match be struck out of the list itself. For stored Red, None, Red
        // and wires Red, Blue, Red, socket 0 takes the first wire and socket 2 the third.
        for (Wire*& candidate : free) {
            if (candidate != nullptr && candidate->wireColor == color) {
                found = candidate;
                candidate = nullptr;
                break;
            }
        }
        if (found == nullptr) {
            Log::Error(LogPrefix() + Replace(" No wire for color '{0}' found. Skipping it.", WireColorName(color)));
            // The entry is emptied because the mappings are tested against the record: a colour
            // without a wire would still count as connected.
            SaveData().CurrentConnectionState[i] = static_cast<int>(WireColor::None);
            continue;
        }
        WireTarget* socket = i < wireTargets.size() ? wireTargets[i].Get() : nullptr;
        if (socket == nullptr) {
            Log::Error(LogPrefix() + Replace(" No wire target with index '{0}' available.", std::to_string(i)));
            continue;
        }
        found->ConnectToTarget(*socket, false);
    }
}

void WirePanel::ReportConnectionStateChanged(WireTarget& target, WireColor color)
{
    const int index = TargetIndex(target);
    if (index < 0) {
        Log::Error(LogPrefix() + " An unknown wire target reported a connection change.");
        return;
    }
    if (!HasSaveData()) {
        // Without a save file nothing is stored and the buttons keep the power they had, since
        // their state is worked out from the record.
        return;
    }
    WirePanelSaveData& record = SaveData();
    // Brings the record to its proper length before the write, dropping what a record of another
    // length held.
    if (record.CurrentConnectionState.size() != wire.size()) {
        record.CurrentConnectionState.assign(wire.size(), static_cast<int>(WireColor::None));
    }
    if (static_cast<size_t>(index) < record.CurrentConnectionState.size()) {
        record.CurrentConnectionState[static_cast<size_t>(index)] = static_cast<int>(color);
    }
    // Has to follow the write, as it reads the new colour back through ConnectionState.
    PowerButtons();
}

void WirePanel::PowerButtons()
{
    const std::vector<WireColor> state = ConnectionState();
    // Goes through all mappings, not just one for the changed socket, because each mapping is
    // matched against the whole state.
    for (const Ref<WireButtonMapping>& ref : buttonMappings) {
        WireButtonMapping* mapping = ref.Get();
        ElevatorButton* button = mapping != nullptr ? mapping->elevatorButton.Get() : nullptr;
        if (button != nullptr) {
            button->PowerButton(mapping->Matches(state));
        }
    }
}

bool WirePanel::IsButtonPowered(const ElevatorButton& button)
{
    for (const Ref<WireButtonMapping>& ref : buttonMappings) {
        WireButtonMapping* mapping = ref.Get();
        // The button is recognised by address, and the first mapping that names it decides. A
        // button without a mapping counts as unpowered.
        if (mapping != nullptr && mapping->elevatorButton.Get() == &button) {
            return mapping->Matches(ConnectionState());
        }
    }
    Log::Warning(LogPrefix() + " Requested a powered state for an unknown button.");
    return false;
}

// --- WireAudio ---------------------------------------------------------------------------------

void WireAudio::OnCreated()
{
    wirePickedSound.Load(wirePickedSoundKey);
    wireConnectedSound.Load(wireConnectedSoundKey);
    if (Wire* source = wire.Get()) {
        // Subscribed only after both sounds are loaded. The callbacks capture this, so they must
        // be removed before the component goes.
        picked = source->WirePicked.Add([this] { wirePickedSound.Play(&Object()); });
        connected = source->WireConnected.Add([this] { wireConnectedSound.Play(&Object()); });
        subscribedTo = source;
    }
}

void WireAudio::OnDestroyed()
{
    // The wire may be destroyed before its audio; the Ref is then empty and there is nothing left
    // to unsubscribe from, but the sounds are still released.
    if (Wire* source = subscribedTo.Get()) {
        source->WirePicked.Remove(picked);
        source->WireConnected.Remove(connected);
    }
    wirePickedSound.Release();
    wireConnectedSound.Release();
}

} // namespace Trovask::Vorn
