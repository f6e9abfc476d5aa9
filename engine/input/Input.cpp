/*
 * Gathers input from a front-end between frames and turns it, once per frame, into the snapshot
 * that game code polls. The feed calls check their arguments, then queue events or update pending
 * text, scroll and sensor values. In the Input phase a new frame begins, events held over from the
 * previous one are replayed, and the newly queued ones follow. A press and release arriving within
 * one frame are spread over successive frames so that polling sees both. Everything lives in one
 * state object without locks, so feeding, the phase and the getters must not overlap on different
 * threads.
 */
#include "engine/input/Input.h"

#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 720;
constexpr float DefaultDpi = 96.0f;
// Far more than a front-end feeds between two frames; beyond it events are dropped with a warning.
constexpr size_t MaxQueuedEvents = 4096;
// Sizes the key array, which is indexed directly by key code.
constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);

enum class EventKind : uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    TouchSupported,
    MouseMove,
    MouseButton,
    Key,
    Focus,
    ScreenSize,
    Dpi,
    SafeArea
};

// One flat record serves every kind, and the kind decides which fields count. position also
// carries a screen size, value is a pressure or a dpi, and flag is a press, focus or touch
// support.
struct Event {
    EventKind kind = EventKind::MouseMove;
    int id = 0; // finger, button or key
    bool flag = false;
    Vector2 position;
    float value = 1.0f;
    Rect rect;
};

// Held state and this frame's edges of one button or key.
struct Edge {
    // held lasts until the opposite change; down and up last for one frame and are not both set in
    // the same frame.
    bool held = false;
    bool down = false;
    bool up = false;
    // Something for this button is held over to the next frame; later events follow it.
    bool blocked = false;

    // False when the change cannot show this frame and must be held over.
    bool Apply(bool press)
    {
        // Once one change waits, later ones for the same button must wait behind it, or a release
        // could overtake its press.
        if (blocked) {
            return false;
        }
        // Key repeats and duplicate releases are accepted without producing a new edge.
        if (press == held) {
            return true;
        }
        // A press cannot share a frame with a release, nor a release with a press. Down, up, down,
        // up fed together therefore show as one edge per frame over four frames: the first applies
        // at once and the rest are held over, losing one per frame.
        if (press ? up : down) {
            return false;
        }
        held = press;
        (press ? down : up) = true;
        return true;
    }
};

struct TouchSlot {
    Touch touch;
    // Plays the same part as in Edge: an event for this finger waits, so its later events must
    // queue behind it.
    bool blocked = false;
};

struct Sensors {
    bool accelerometerAvailable = false;
    Vector3 acceleration;
    bool gyroAvailable = false;
    Vector3 rotationRate;
    Quaternion attitude;
    Vector3 gravity;
};

bool Ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

class InputState : public IFrameHook {
public:
    InputState()
    {
        // Clearing and swapping keep these capacities, so ordinary frames do not allocate.
        pending.reserve(256);
        carried.reserve(64);
        work.reserve(64);
        touches.reserve(16);
        inputString.reserve(Input::MaxTextPerFrame);
        pendingText.reserve(Input::MaxTextPerFrame);
        // The hook and the reset callback both keep this pointer, so the object must outlive the
        // loop; the static in S() sees to that.
        Loop::AddHook(FramePhase::Input, 0, this);
        Statics::RegisterReset([this] { Reset(); });
    }

    // Repeats the defaults of the member initialisers, so a new field needs a line here as well.
    // Screen size, dpi, touch support and focus also fall back to defaults until they are fed
    // again.
    void Reset()
    {
        pending.clear();
        carried.clear();
        work.clear();
        touches.clear();
        pendingText.clear();
        inputString.clear();
        mouse = {};
        keys = {};
        mousePosition = {};
        scroll = {};
        pendingScroll = {};
        primaryFinger.reset();
        simulateMouse = true;
        touchSupported = false;
        focused = true;
        lastTap = {};
        sensors = {};
        pendingSensors = {};
        width = DefaultWidth;
        height = DefaultHeight;
        dpi = DefaultDpi;
        safeArea = Rect(0, 0, DefaultWidth, DefaultHeight);
        droppedWarned = false;
    }

    void Queue(const Event& e)
    {
        // Only the latest position of a run of moves matters.
        if (!pending.empty()) {
            Event& last = pending.back();
            const bool mouseRun = e.kind == EventKind::MouseMove && last.kind == EventKind::MouseMove;
            const bool touchRun = e.kind == EventKind::TouchMove && last.kind == EventKind::TouchMove && last.id == e.id;
            if (mouseRun || touchRun) {
                // Merges neighbouring moves only, so a move keeps its place relative to presses
                // and other fingers. No distance is lost, because TouchMove measures from the last
                // applied position.
                last = e;
                return;
            }
        }
        // Comes after the merge, so a move that continues a run still gets through when the queue
        // is full.
        if (pending.size() >= MaxQueuedEvents) {
            if (!droppedWarned) {
                droppedWarned = true;
                Log::Warning("input: too many events between frames; dropping the rest");
            }
            return;
        }
        pending.push_back(e);
    }

    void RunPhase(FramePhase) override
    {
        BeginFrame();
        // work is empty here, so after the swap carried is empty and Hold can append to it while
        // the older events are replayed. Replaying them before pending keeps events in the order
        // they were fed.
        work.swap(carried);
        for (const Event& e : work) {
            Apply(e);
        }
        for (const Event& e : pending) {
            Apply(e);
        }
        work.clear();
        pending.clear();
        droppedWarned = false;
    }

    void BeginFrame()
    {
        // An ended or canceled touch stays visible for the rest of the frame in which it ended and
        // is removed here. That also frees its finger id for a held-over down, which is replayed
        // next.
        std::erase_if(touches, [](const TouchSlot& s) { return Ended(s.touch.phase); });
        for (TouchSlot& s : touches) {
            s.touch.phase = TouchPhase::Stationary;
            s.touch.deltaPosition = {};
            // The held-over events are about to be replayed, so the block is lifted; it is set
            // again if one still cannot be applied.
            s.blocked = false;
        }
        for (Edge& e : mouse) {
            e.down = e.up = e.blocked = false;
        }
        for (Edge& e : keys) {
            e.down = e.up = e.blocked = false;
        }
        // Scroll is a per-frame amount, so the sum collected since the last frame moves over and
        // the collector restarts at zero.
        scroll = pendingScroll;
        pendingScroll = {};
        inputString.swap(pendingText);
        pendingText.clear();
        // Copied rather than cleared: without new samples the last reading stays valid.
        sensors = pendingSensors;
    }

    void Hold(const Event& e) { carried.push_back(e); }

    void Apply(const Event& e)
    {
        switch (e.kind) {
        case EventKind::TouchDown: TouchDown(e); break;
        case EventKind::TouchMove: TouchMove(e); break;
        case EventKind::TouchUp:
        case EventKind::TouchCancel: TouchEnd(e); break;
        case EventKind::TouchSupported: touchSupported = e.flag; break;
        case EventKind::MouseMove: mousePosition = e.position; break;
        // The id indexes the array unchecked, because InputFeed has already rejected buttons and
        // keys outside the range.
        case EventKind::MouseButton: ApplyEdge(mouse[static_cast<size_t>(e.id)], e); break;
        case EventKind::Key: ApplyEdge(keys[static_cast<size_t>(e.id)], e); break;
        case EventKind::Focus: SetFocus(e.flag); break;
        case EventKind::ScreenSize:
            width = static_cast<int>(e.position.x);
            height = static_cast<int>(e.position.y);
            // A new size makes the whole screen the safe area again, so a front-end with cut-outs
            // must feed SafeArea after ScreenSize.
            safeArea = Rect(0, 0, e.position.x, e.position.y);
            break;
        case EventKind::Dpi: dpi = e.value; break;
        case EventKind::SafeArea: safeArea = e.rect; break;
        }
    }

    // Applies the change, or holds the event over and blocks the edge so that what follows stays
    // in order.
    void ApplyEdge(Edge& edge, const Event& e)
    {
        if (!edge.Apply(e.flag)) {
            edge.blocked = true;
            Hold(e);
        }
    }

    // The pointer goes into the touches vector and is invalid once a touch is added or removed.
    TouchSlot* Find(int fingerId)
    {
        for (TouchSlot& s : touches) {
            if (s.touch.fingerId == fingerId) {
                return &s;
            }
        }
        return nullptr;
    }

    void TouchDown(const Event& e)
    {
        if (TouchSlot* slot = Find(e.id)) {
            // The finger ended in this frame and is down again. Its slot must show the end first,
            // so the new down waits until BeginFrame has removed it.
            if (slot->blocked || Ended(slot->touch.phase)) {
                slot->blocked = true;
                Hold(e);
            } else {
                TouchMove(e); // a repeated down of a finger that is down: just where it is now
            }
            return;
        }
        TouchSlot slot;
        slot.touch.fingerId = e.id;
        slot.touch.position = e.position;
        slot.touch.pressure = e.value;
        slot.touch.phase = TouchPhase::Began;
        slot.touch.tapCount = TapCountFor(e.position);
        touches.push_back(slot);
        // The first finger down acts as button 0. When it lifts, a finger that is already down
        // does not take over; it takes a new touch.
        if (simulateMouse && !primaryFinger) {
            primaryFinger = e.id;
            mousePosition = e.position;
            Event press;
            press.kind = EventKind::MouseButton;
            press.id = 0;
            press.flag = true;
            // Goes through ApplyEdge because button 0 may have been released in this same frame,
            // in which case the press waits like any other.
            ApplyEdge(mouse[0], press);
        }
    }

    void TouchMove(const Event& e)
    {
        TouchSlot* slot = Find(e.id);
        if (slot == nullptr) {
            return;
        }
        if (slot->blocked) {
            Hold(e);
            return;
        }
        Touch& t = slot->touch;
        if (Ended(t.phase)) {
            return; // a stray move after the release
        }
        // A touch in its first frame keeps Began and a zero delta, whatever it moves. Afterwards
        // moves add up: x going from 10 to 13 to 18 within a frame gives 3 + 5 = 8.
        if (t.phase != TouchPhase::Began && e.position != t.position) {
            t.phase = TouchPhase::Moved;
            t.deltaPosition += e.position - t.position;
        }
        t.position = e.position;
        t.pressure = e.value;
        // An empty primaryFinger compares unequal to every id, so no separate test is needed.
        if (primaryFinger == e.id) {
            mousePosition = e.position;
        }
    }

    void TouchEnd(const Event& e)
    {
        TouchSlot* slot = Find(e.id);
        // Ignores unknown fingers and repeated ends. An ended slot that is blocked passes, because
        // this end belongs to the new down waiting for it.
        if (slot == nullptr || (!slot->blocked && Ended(slot->touch.phase))) {
            return;
        }
        Touch& t = slot->touch;
        // A touch that began in this frame must show Began first. A quick tap is therefore Began
        // in one frame and Ended in the next.
        if (slot->blocked || t.phase == TouchPhase::Began) {
            slot->blocked = true;
            Hold(e);
            return;
        }
        const bool canceled = e.kind == EventKind::TouchCancel;
        // A cancel carries no position, so the touch stays where it was last seen, and it does not
        // count towards a later multiple tap.
        if (!canceled) {
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            lastTap = {true, Time::UnscaledTimeSinceStart(), t.position, t.tapCount};
        }
        t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        if (primaryFinger == e.id) {
            primaryFinger.reset();
            // The pointer is moved before the button is released, so code that sees the button go
            // up reads the place where the finger lifted.
            mousePosition = t.position;
            Event release;
            release.kind = EventKind::MouseButton;
            release.id = 0;
            release.flag = false;
            ApplyEdge(mouse[0], release);
        }
    }

    int TapCountFor(Vector2 position) const
    {
        // Measured from the previous release to this down, in unscaled time. After a longer pause
        // the count starts again at 1.
        if (!lastTap.valid || Time::UnscaledTimeSinceStart() - lastTap.time > Input::TapInterval) {
            return 1;
        }
        // Inches times dots per inch gives pixels, so the radius is twice as many pixels at 192
        // dpi as at 96.
        const float radius = Input::TapRadiusInches * dpi;
        return Vector2::Distance(position, lastTap.position) <= radius ? lastTap.count + 1 : 1;
    }

    // Losing focus releases whatever is down, since the matching releases may go to another
    // window. Gaining focus changes nothing but the flag.
    void SetFocus(bool focus)
    {
        focused = focus;
        if (focus) {
            return;
        }
        Event e;
        e.kind = EventKind::Key;
        for (size_t k = 0; k < KeyCount; ++k) {
            // A blocked key counts as well: a press may be waiting in carried, and without a
            // release queued behind it the key would come down after focus was lost and stay down.
            // The flag of e is false by default, which means release.
            if (keys[k].held || keys[k].blocked) {
                e.id = static_cast<int>(k);
                ApplyEdge(keys[k], e);
            }
        }
        e.kind = EventKind::MouseButton;
        for (size_t b = 0; b < mouse.size(); ++b) {
            if (mouse[b].held || mouse[b].blocked) {
                e.id = static_cast<int>(b);
                ApplyEdge(mouse[b], e);
            }
        }
        e.kind = EventKind::TouchCancel;
        // TouchEnd may hold events over but does not add or remove touches, so the index stays
        // valid. With the mouse buttons handled first, the release that it makes for the primary
        // finger is a repeat without effect.
        for (size_t i = 0; i < touches.size(); ++i) {
            if (touches[i].blocked || !Ended(touches[i].touch.phase)) {
                e.id = touches[i].touch.fingerId;
                TouchEnd(e);
            }
        }
    }

    struct LastTap {
        bool valid = false;
        double time = 0;
        Vector2 position;
        int count = 0;
    };

    std::vector<Event> pending;
    // Events that could not show in the current frame; work takes them over when the next one
    // starts.
    std::vector<Event> carried;
    std::vector<Event> work;
    std::vector<TouchSlot> touches;
    // Filled by the feed at any time; the swap in BeginFrame turns it into inputString, so polled
    // text stays constant within a frame.
    std::string pendingText;
    std::string inputString;
    std::array<Edge, Input::MouseButtonCount> mouse{};
    std::array<Edge, KeyCount> keys{};
    Vector2 mousePosition;
    Vector2 scroll;
    Vector2 pendingScroll;
    // The finger currently driving the mouse, or empty when there is none.
    std::optional<int> primaryFinger;
    bool simulateMouse = true;
    bool touchSupported = false;
    bool focused = true;
    LastTap lastTap;
    Sensors sensors;
    Sensors pendingSensors;
    int width = DefaultWidth;
    int height = DefaultHeight;
    float dpi = DefaultDpi;
    Rect safeArea = Rect(0, 0, DefaultWidth, DefaultHeight);
    bool droppedWarned = false;
};

InputState& S()
{
    // Built on first use, and only then does the frame hook exist.
    static InputState state;
    return state;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Throws in the front-end's own call. One NaN let through would spread into the positions and
// deltas computed from it.
void RequireFinite(bool finite, const char* what)
{
    if (!finite) {
        throw std::invalid_argument(std::string("InputFeed::") + what + ": value is not finite");
    }
}

size_t MouseIndex(int button, const char* what)
{
    if (button < 0 || button >= Input::MouseButtonCount) {
        throw std::out_of_range(std::string(what) + ": mouse button " + std::to_string(button) + " out of range");
    }
    return static_cast<size_t>(button);
}

size_t KeyIndex(KeyCode key, const char* what)
{
    const auto index = static_cast<size_t>(key);
    // The cast turns a negative code into a huge index, so the upper bound covers both ends.
    if (key == KeyCode::None || index >= KeyCount) {
        throw std::out_of_range(std::string(what) + ": invalid key code " + std::to_string(index));
    }
    return index;
}

Event MakeEvent(EventKind kind, int id = 0, Vector2 position = {}, float value = 1.0f)
{
    Event e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    e.value = value;
    return e;
}

void QueueTouch(EventKind kind, int fingerId, Vector2 position, float pressure, const char* what)
{
    // The finger id needs no range check, since touches are searched by id and not indexed with
    // it.
    RequireFinite(Finite(position) && std::isfinite(pressure), what);
    if (pressure < 0.0f) {
        throw std::invalid_argument(std::string("InputFeed::") + what + ": negative pressure");
    }
    S().Queue(MakeEvent(kind, fingerId, position, pressure));
}

} // namespace

// --- Input -----------------------------------------------------------------------------------

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

// An index holds for the current frame only, because removing ended touches shifts the others.
// Follow a finger by its fingerId.
Touch Input::GetTouch(int index)
{
    const auto& touches = S().touches;
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " out of range");
    }
    return touches[static_cast<size_t>(index)].touch;
}

bool Input::TouchSupported() { return S().touchSupported; }
bool Input::SimulateMouseWithTouches() { return S().simulateMouse; }

void Input::SetSimulateMouseWithTouches(bool simulate)
{
    InputState& s = S();
    s.simulateMouse = simulate;
    if (!simulate) {
        // The touch driving the mouse no longer does; the button stays as it is until released.
        s.primaryFinger.reset();
    }
}

Vector2 Input::MousePosition() { return S().mousePosition; }
Vector2 Input::MouseScrollDelta() { return S().scroll; }
bool Input::GetMouseButton(int button) { return S().mouse[MouseIndex(button, "GetMouseButton")].held; }
bool Input::GetMouseButtonDown(int button) { return S().mouse[MouseIndex(button, "GetMouseButtonDown")].down; }
bool Input::GetMouseButtonUp(int button) { return S().mouse[MouseIndex(button, "GetMouseButtonUp")].up; }
bool Input::GetKey(KeyCode key) { return S().keys[KeyIndex(key, "GetKey")].held; }
bool Input::GetKeyDown(KeyCode key) { return S().keys[KeyIndex(key, "GetKeyDown")].down; }
bool Input::GetKeyUp(KeyCode key) { return S().keys[KeyIndex(key, "GetKeyUp")].up; }

bool Input::AnyKey()
{
    // Mouse buttons count too, and so does a touch that is standing in for button 0.
    const InputState& s = S();
    auto held = [](const Edge& e) { return e.held; };
    return std::any_of(s.keys.begin(), s.keys.end(), held) || std::any_of(s.mouse.begin(), s.mouse.end(), held);
}

// Hands out a reference to the live buffer, whose content changes at the next Input phase; copy it
// to keep it longer.
const std::string& Input::InputString() { return S().inputString; }
bool Input::HasFocus() { return S().focused; }
Vector3 Input::Acceleration() { return S().sensors.acceleration; }
bool Input::AccelerometerAvailable() { return S().sensors.accelerometerAvailable; }
Vector3 Input::GyroRotationRate() { return S().sensors.rotationRate; }
Quaternion Input::GyroAttitude() { return S().sensors.attitude; }
Vector3 Input::GyroGravity() { return S().sensors.gravity; }
bool Input::GyroAvailable() { return S().sensors.gyroAvailable; }

// --- Screen ----------------------------------------------------------------------------------

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }
Rect Screen::SafeArea() { return S().safeArea; }

// --- InputFeed -------------------------------------------------------------------------------

void InputFeed::TouchDown(int fingerId, Vector2 position, float pressure)
{
    QueueTouch(EventKind::TouchDown, fingerId, position, pressure, "TouchDown");
}

void InputFeed::TouchMove(int fingerId, Vector2 position, float pressure)
{
    QueueTouch(EventKind::TouchMove, fingerId, position, pressure, "TouchMove");
}

void InputFeed::TouchUp(int fingerId, Vector2 position)
{
    // The zero pressure is a filler: TouchEnd does not read it, and the touch keeps its last
    // pressure.
    QueueTouch(EventKind::TouchUp, fingerId, position, 0.0f, "TouchUp");
}

void InputFeed::TouchCancel(int fingerId) { S().Queue(MakeEvent(EventKind::TouchCancel, fingerId)); }

void InputFeed::SetTouchSupported(bool supported)
{
    Event e = MakeEvent(EventKind::TouchSupported);
    e.flag = supported;
    S().Queue(e);
}

void InputFeed::MouseMove(Vector2 position)
{
    RequireFinite(Finite(position), "MouseMove");
    S().Queue(MakeEvent(EventKind::MouseMove, 0, position));
}

void InputFeed::MouseButton(int button, bool down)
{
    Event e = MakeEvent(EventKind::MouseButton, static_cast<int>(MouseIndex(button, "InputFeed::MouseButton")));
    e.flag = down;
    S().Queue(e);
}

void InputFeed::MouseWheel(Vector2 delta)
{
    RequireFinite(Finite(delta), "MouseWheel");
    // Skips the queue and adds up, so wheel steps of 2 and 3 before a frame show as 5.
    S().pendingScroll += delta;
}

void InputFeed::Key(KeyCode key, bool down)
{
    Event e = MakeEvent(EventKind::Key, static_cast<int>(KeyIndex(key, "InputFeed::Key")));
    e.flag = down;
    S().Queue(e);
}

void InputFeed::Text(std::string_view utf8)
{
    std::string& text = S().pendingText;
    // Text beyond the limit is dropped, not carried to the next frame. The min keeps the
    // subtraction from wrapping.
    const size_t room = Input::MaxTextPerFrame - std::min(text.size(), Input::MaxTextPerFrame);
    // With room for 1 byte, a two-byte character such as C3 A9 starts with take 1; byte 1 is a
    // continuation, so take drops to 0 and nothing is added.
    size_t take = std::min(room, utf8.size());
    // Never cut a character in two: back off continuation bytes (10xxxxxx).
    while (take < utf8.size() && take > 0 && (static_cast<unsigned char>(utf8[take]) & 0xC0) == 0x80) {
        --take;
    }
    text.append(utf8.substr(0, take));
}

void InputFeed::Focus(bool focused)
{
    // Queued like the key events, so a key pressed just before the focus loss is applied first and
    // then released.
    Event e = MakeEvent(EventKind::Focus);
    e.flag = focused;
    S().Queue(e);
}

void InputFeed::Accelerometer(Vector3 acceleration)
{
    RequireFinite(Finite(acceleration), "Accelerometer");
    Sensors& s = S().pendingSensors;
    s.acceleration = acceleration;
    // A sample proves that the sensor is there, so no separate availability call is needed first.
    s.accelerometerAvailable = true;
}

void InputFeed::SetAccelerometerAvailable(bool available)
{
    Sensors& s = S().pendingSensors;
    s.accelerometerAvailable = available;
    if (!available) {
        // Clears the last sample, which would otherwise keep showing from a sensor that is gone.
        s.acceleration = {};
    }
}

void InputFeed::Gyroscope(Vector3 rotationRate, Quaternion attitude, Vector3 gravity)
{
    const bool finite = Finite(rotationRate) && Finite(gravity) && std::isfinite(attitude.x) &&
                        std::isfinite(attitude.y) && std::isfinite(attitude.z) && std::isfinite(attitude.w);
    RequireFinite(finite, "Gyroscope");
    Sensors& s = S().pendingSensors;
    s.rotationRate = rotationRate;
    s.attitude = attitude;
    s.gravity = gravity;
    s.gyroAvailable = true;
}

void InputFeed::SetGyroAvailable(bool available)
{
    Sensors& s = S().pendingSensors;
    s.gyroAvailable = available;
    if (!available) {
        s.rotationRate = {};
        s.attitude = {};
        s.gravity = {};
    }
}

void InputFeed::ScreenSize(int width, int height)
{
    if (width < 1 || height < 1) {
        throw std::invalid_argument("InputFeed::ScreenSize: " + std::to_string(width) + "x" + std::to_string(height) +
                                    " has no area");
    }
    S().Queue(MakeEvent(EventKind::ScreenSize, 0, Vector2(static_cast<float>(width), static_cast<float>(height))));
}

void InputFeed::Dpi(float dpi)
{
    // The tap radius is multiplied by this value, so zero or a negative number would break the
    // recognition of multiple taps.
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        throw std::invalid_argument("InputFeed::Dpi: must be a positive number");
    }
    S().Queue(MakeEvent(EventKind::Dpi, 0, {}, dpi));
}

void InputFeed::SafeArea(Rect area)
{
    const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
                        std::isfinite(area.height);
    RequireFinite(finite, "SafeArea");
    // An area of zero size is allowed, and the rectangle is not compared with the screen size
    // here.
    if (area.width < 0.0f || area.height < 0.0f) {
        throw std::invalid_argument("InputFeed::SafeArea: negative size");
    }
    Event e = MakeEvent(EventKind::SafeArea);
    e.rect = area;
    S().Queue(e);
}

} // namespace Trovask::Engine
