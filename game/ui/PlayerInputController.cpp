/*
 * Keeps pointer input off while at least one source holds a block. The static entry points reach
 * the singleton through instance(), change blockingRequests and run OnBlockRequestsChanged, which
 * drops requests whose source is gone and then switches the dispatcher and the raycasters by
 * whether the set is empty. A request copies its identity and name at construction, so it can
 * still be compared and logged after its source is destroyed. PointerEventGate works in reverse:
 * disabling the gate activates its shield, which takes the pointer hits.
 */
#include "game/ui/PlayerInputController.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <stdexcept>

namespace Trovask::Vorn {

using namespace Engine;

namespace {
constexpr const char* ControllerPrefix = "[PlayerInputController] ";

// Index in the upper half, generation in the lower: index 3, generation 2 gives
// 0x0000000300000002. The cast comes first so that the shift has room for the index.
uint64_t HandleIdentity(HandleId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

std::string EngineName(const std::string& name, HandleId id)
{
    return name + " (" + std::to_string(id.index) + ")";
}
} // namespace

BlockingRequest::BlockingRequest(const Component& source)
    : component(const_cast<Component&>(source)),
      identity(HandleIdentity(source.Handle())),
      debugName(EngineName(source.Object().Name(), source.Handle()))
{
}

BlockingRequest::BlockingRequest(const SceneObject& source)
    : object(const_cast<SceneObject&>(source)),
      identity(HandleIdentity(source.Handle())),
      debugName(EngineName(source.Name(), source.Handle()))
{
}

// No lifetime is tracked here: HasSource() stays true for a non-null address, so pruning does not
// drop this request and its owner has to revoke it.
BlockingRequest::BlockingRequest(const void* source, const std::type_info& type)
    : plain(source), identity(reinterpret_cast<uintptr_t>(source)), debugName(type.name())
{
}

const void* BlockingRequest::Source() const
{
    // IsNull tells whether the ref was set, Get whether its target still exists, so a destroyed
    // component ends here with nullptr.
    if (!component.IsNull()) {
        return component.Get();
    }
    if (!object.IsNull()) {
        return object.Get();
    }
    return plain;
}

bool BlockingRequest::operator==(const BlockingRequest& other) const
{
    // A handle and an address can happen to be the same number; comparing the kind as well keeps
    // them apart.
    const bool engineSource = !component.IsNull() || !object.IsNull();
    const bool otherEngineSource = !other.component.IsNull() || !other.object.IsNull();
    return identity == other.identity && engineSource == otherEngineSource;
}

// ---------------------------------------------------------------------------------------------

Canvas* PointerEventGate::Shield() const
{
    SceneObject* o = shield.Get();
    return o != nullptr ? o->GetComponent<Canvas>() : nullptr;
}

void PointerEventGate::OnCreated()
{
    SceneObject& o = Object().OwnerScene().CreateObject("InputShield");
    o.AddComponent<RectTransform>();
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = ShieldSortingOrder;
    Image& image = o.AddComponent<Image>();
    image.color = Color(0, 0, 0, 0);
    image.raycastTarget = true;
    image.Rect()->Stretch();
    shield = o;
    // Sets the first state directly, without relying on a later OnEnabled or OnDisabled call.
    SetShield(!IsActiveAndEnabled());
}

void PointerEventGate::OnEnabled() { SetShield(false); }
void PointerEventGate::OnDisabled() { SetShield(true); }

void PointerEventGate::OnDestroyed()
{
    if (SceneObject* o = shield.Get(); o != nullptr && !o->IsDestroying()) {
        World::Get().Destroy(*o);
    }
    shield.Reset();
}

// Without a shield this does nothing, which covers calls before OnCreated has built it or after
// OnDestroyed has reset it.
void PointerEventGate::SetShield(bool active)
{
    if (SceneObject* o = shield.Get(); o != nullptr && !o->IsDestroying()) {
        o->SetActive(active);
    }
}

// ---------------------------------------------------------------------------------------------

void PlayerInputController::OnCreated()
{
    SingletonComponent::OnCreated();
    if (eventSystem.IsNull()) {
        eventSystem = &Object().AddComponent<PointerEventGate>();
    }
}

void PlayerInputController::OnDestroyed()
{
    // Input must not stay off because the controller that switched it went away.
    SwitchInput(true);
    SingletonComponent::OnDestroyed();
}

bool PlayerInputController::InputEnabled()
{
    PlayerInputController* self = instance();
    return self == nullptr || self->blockingRequests.empty();
}

const std::vector<BlockingRequest>& PlayerInputController::BlockingRequests()
{
    static const std::vector<BlockingRequest> none;
    PlayerInputController* self = instance();
    return self != nullptr ? self->blockingRequests : none;
}

bool PlayerInputController::Request(const BlockingRequest& request)
{
    PlayerInputController* self = instance();
    if (self == nullptr) {
        return false;
    }
    if (request.IsEmpty()) {
        throw std::invalid_argument("source");
    }
    // Refusing duplicates is what lets one revoke release a source: if A asks twice, one entry is
    // held and one revoke removes it.
    for (const BlockingRequest& held : self->blockingRequests) {
        if (held == request) {
            Log::Warning("Duplicate blocking request issues by: " + request.ToString());
            return false;
        }
    }
    self->blockingRequests.push_back(request);
    self->OnBlockRequestsChanged();
    return true;
}

void PlayerInputController::Revoke(const BlockingRequest& request)
{
    PlayerInputController* self = instance();
    if (self == nullptr) {
        return;
    }
    if (request.IsEmpty()) {
        throw std::invalid_argument("source");
    }
    const size_t removed = std::erase(self->blockingRequests, request);
    if (removed > 1) {
        Log::Warning(std::string(ControllerPrefix) +
                     "RevokeInputBlock removed multiple sources.\nThis indicates that the same source was added multiple times.");
    }
    // Runs even when nothing was removed, so any revoke also prunes destroyed sources.
    self->OnBlockRequestsChanged();
}

void PlayerInputController::OnBlockRequestsChanged()
{
    // Pruning must come before the switch, which looks only at emptiness. If A was destroyed and B
    // has just been revoked, dropping A here empties the set and input comes back on.
    std::erase_if(blockingRequests, [](const BlockingRequest& request) {
        if (request.HasSource()) {
            return false;
        }
        Log::Warning(std::string(ControllerPrefix) + "Invalid blocking request detected: " + request.DebugName());
        return true;
    });
    SwitchInput(blockingRequests.empty());
}

void PlayerInputController::SwitchInput(bool enabled)
{
    switchedOn = enabled;
    if (Component* dispatcher = eventSystem.Get(); dispatcher != nullptr && !dispatcher->IsDestroying()) {
        dispatcher->SetEnabled(enabled);
    }
    for (const Ref<Component>& receiver : raycasters) {
        if (Component* c = receiver.Get(); c != nullptr && !c->IsDestroying()) {
            c->SetEnabled(enabled);
        }
    }
}

void PlayerInputController::EnableInput_Button()
{
    blockingRequests.clear();
    SwitchInput(true);
}

// Lasts until the next accepted request or any revoke, because OnBlockRequestsChanged then
// switches by the set again.
void PlayerInputController::DisableInput_Button()
{
    blockingRequests.clear();
    SwitchInput(false);
}

} // namespace Trovask::Vorn
