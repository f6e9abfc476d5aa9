#pragma once
// Polled pointer input for tools and direct-manipulation devices. A pointer (a touch's finger id,
// or 0 for the mouse off mobile platforms) becomes valid when it goes down inside the input area
// and stays valid until the end of its release frame; its movement is smoothed over the last 16
// frames. Several handlers track independently.
//
// Frame order: new pointers are recorded and their movement tracked early in the frame (after
// the engine has read the pointers), so every query during the frame sees one picture; released
// pointers are removed at the end of the late work.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/loop/Loop.h"
#include "engine/math/Vector.h"
#include "game/core/RollingBuffer.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Trovask::Engine {
class RectTransform;
}

namespace Trovask::Vorn {

class ValidPointerManager {
public:
    using PointValid = std::function<bool(Engine::Vector2 screenPoint)>;

    explicit ValidPointerManager(PointValid pointValidDelegate);

    bool PointerAvailable() const { return !validPointerIDs.empty(); }
    int PointerCount() const { return static_cast<int>(validPointerIDs.size()); }
    bool IsPointerIDValid(int id) const;
    // The first valid id; -1 when there is none.
    int GetPointerID() const;
    // Throws std::out_of_range outside 0..PointerCount()-1.
    int GetPointerIDAt(int index) const;
    void RecordNewPointerIDs();
    void RemoveOldPointerIDs();
    void ResetPointerIDTracking();
    // Whether id 0 is the mouse (off mobile platforms, while no touch exists).
    bool MouseTracked() const { return mouseTracked; }

private:
    static bool MouseCounts();

    std::vector<int> validPointerIDs;
    PointValid pointValidDelegate;
    bool mouseTracked = false;
};

class PointerInputHandler : public Engine::Component {
public:
    static constexpr int InvalidID = -1;
    static constexpr int DeltaBufferSize = 16;
    static constexpr std::string_view logPrefix = "[Tool Input] ";

    // Only pointers that go down inside it become valid; none: the whole screen counts.
    Engine::Ref<Engine::RectTransform> inputArea;

    bool PointerAvailable() const;
    bool PointersAvailable(int count) const;
    int ValidPointerCount() const;
    bool PointerValid(int pointerID) const;
    // The first valid id, or InvalidID when none is valid.
    int GetValidPointerID() const;
    // Fills the buffer with the valid ids in order; a buffer longer than ValidPointerCount()
    // throws std::invalid_argument.
    void GetValidPointerIDs(std::span<int> pointerIDBuffer) const;

    bool GetPointerDown(int pointerID, Engine::Vector3& position) const;
    bool GetPointerHold(int pointerID, Engine::Vector3& position) const;
    bool GetPointerUp(int pointerID, Engine::Vector3& position) const;
    Engine::Vector3 GetPointerPosition(int pointerID) const;
    // The mean movement per frame over the pointer's buffer.
    bool GetPointerDelta(int pointerID, Engine::Vector3& delta) const;
    bool GetNormalizedPointerDelta(int pointerID, Engine::Vector3& normalizedDelta) const;
    // Per axis over the input area's size on screen (the screen without one); an axis of zero
    // size gives 0.
    Engine::Vector3 NormalizeToInputArea(Engine::Vector3 value) const;
    static int ConvertEventDataPointerID(int id) { return id < 0 ? 0 : id; }

    const ValidPointerManager& Pointers() const { return *validPointerManager; }

    PointerInputHandler();
    ~PointerInputHandler() override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    class FrameHook : public Engine::IFrameHook {
    public:
        explicit FrameHook(PointerInputHandler& owner) : owner(&owner) {}
        void RunPhase(Engine::FramePhase phase) override;

    private:
        PointerInputHandler* owner;
    };

    struct Tracked {
        int id = 0;
        Engine::Vector3 lastPosition;
        Vector3RollingBuffer deltas{DeltaBufferSize};
    };

    using TouchTest = bool (*)(const Engine::Touch&);
    using MouseTest = bool (*)();
    bool IsPointerInState(int pointerID, TouchTest touchTest, MouseTest mouseTest, Engine::Vector3& position) const;
    bool InputAreaContains(Engine::Vector2 point) const;
    void EarlyStep();
    void TrackMovement();
    Tracked* Find(int id);
    const Tracked* Find(int id) const;
    void WarnInvalid(int pointerID) const;

    std::unique_ptr<ValidPointerManager> validPointerManager;
    // Kept for every pointer seen, reused on its next press.
    std::vector<std::unique_ptr<Tracked>> tracked;
    FrameHook hook{*this};
    bool hooked = false;
};

} // namespace Trovask::Vorn
