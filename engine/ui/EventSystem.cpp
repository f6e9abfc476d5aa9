/*
 * Turns mouse and touch input into pointer events on scene objects. In each frame the Early phase
 * copies input into one PointerState per pointer, the Pointer phase raycasts for each of them and
 * runs the enter, exit, press, drag and release handlers, and the Late phase drops touches that
 * ended. UI hits come before 2-D physics hits in a raycast, and the first result is the pointer's
 * target. All state lives in one EventSystemState, created by the first call to S(), whose
 * constructor hooks it into the loop.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIIndex.h"

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <stdexcept>
#include <string>

namespace Trovask::Engine {
namespace {

// What is kept about one mouse or touch between frames. Handlers receive data; the other members
// drive the dispatch. held lasts from press to release, while pressed and released are cleared at
// the next Early phase.
struct PointerState {
    static constexpr size_t MaxHovered = 32;
    PointerEventData data;
    // The hovered object and its ancestors, deepest first (a fixed array: no heap per press).
    std::array<Ref<SceneObject>, MaxHovered> hovered{};
    // Entries of hovered at or past this count are leftovers and must not be read.
    size_t hoveredCount = 0;
    // The object of the previous press, compared with the next one to count repeated clicks. It is
    // null when a drag took the press away.
    Ref<SceneObject> lastPress;
    int tapCount = 1;
    bool held = false;
    bool pressed = false;  // this frame
    bool released = false; // this frame
    // Suppresses the click on release; the pointer-up and end-drag handlers still run.
    bool canceled = false;
    bool remove = false;   // a touch that ended: removed at the end of Late
    bool seen = false;
};

// The UI components of one object that the raycast walk cares about.
struct Roles {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    bool mask = false;
};

// Reads the per-object index instead of searching components. An object without a slot gets empty
// roles, so Walk sees no rect and skips it as a child.
Roles Scan(const SceneObject& object)
{
    const UISlot* slot = FindUISlot(object);
    if (slot == nullptr) {
        return {};
    }
    return {slot->rect, slot->graphic, slot->group, slot->masks > 0};
}

bool IsListed(const std::vector<const SceneObject*>& objects, const SceneObject* object)
{
    return !objects.empty() && std::find(objects.begin(), objects.end(), object) != objects.end();
}

// Both ends of each axis are inside: a rect from 0 to 100 is hit at x = 100. Two rects sharing an
// edge are therefore both hit there, and the one in front wins.
bool ClosedContains(const Rect& r, Vector2 p)
{
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

// True when a comes after b in depth-first hierarchy order (scenes in load order).
bool LaterInHierarchy(const SceneObject* a, const SceneObject* b) { return World::IsBeforeInHierarchy(*b, *a); }

// True when canvas a receives the pointer before b.
bool InFront(const Canvas* a, const Canvas* b)
{
    // The render mode outranks sortingOrder: an overlay canvas with order 0 is in front of a
    // camera canvas with order 5.
    if (a->renderMode != b->renderMode) {
        return a->renderMode == RenderMode::ScreenSpaceOverlay;
    }
    if (a->sortingOrder != b->sortingOrder) {
        return a->sortingOrder > b->sortingOrder;
    }
    // On equal order the canvas later in the hierarchy is in front, just as later siblings lie
    // over earlier ones inside a canvas.
    return LaterInHierarchy(&a->Object(), &b->Object());
}

// Runs the handler on every enabled component of type H on the object; stops if the object dies.
template <typename H, typename Fn>
bool Execute(SceneObject* object, Fn&& fn)
{
    if (object == nullptr) {
        return false;
    }
    // A handler may destroy the object or change its components, so the loop holds a Ref, resolves
    // it again and rechecks the index against the current component count at each step.
    const Ref<SceneObject> keep(object);
    bool any = false;
    for (size_t i = 0;; ++i) {
        SceneObject* alive = keep.Get();
        if (alive == nullptr || alive->IsDestroying() || i >= alive->Components().size()) {
            break;
        }
        Component* c = alive->Components()[i].get();
        H* handler = dynamic_cast<H*>(c);
        if (handler == nullptr || !c->IsActiveAndEnabled() || c->IsDestroying()) {
            continue;
        }
        // Set before the call, so a handler that throws still counts as having run.
        any = true;
        // An exception is logged here so that one failing handler does not keep the object's other
        // handlers, or later pointers, from running.
        try {
            fn(*handler);
        } catch (const std::exception& e) {
            Log::Exception(std::string("pointer handler on '") + c->Object().Name() + "': " + e.what());
        }
    }
    return any;
}

class EventSystemState : public IFrameHook {
public:
    // Puts the removal of ended touches behind other Late hooks, which can thus still query a
    // touch in the frame it ended.
    static constexpr int LastLateOrder = INT_MAX;

    EventSystemState()
    {
        pointers.reserve(16);
        dispatchResults.reserve(64);
        canvases.reserve(16);
        physicsHits.reserve(64);
        Loop::AddHook(FramePhase::Early, 0, this);
        Loop::AddHook(FramePhase::Pointer, 0, this);
        Loop::AddHook(FramePhase::Late, LastLateOrder, this);
        Statics::RegisterReset([this] { Reset(); });
    }

    // Returns to the start-up state but leaves the loop hooks registered. The lists not cleared
    // here are scratch space that Raycast refills.
    void Reset()
    {
        pointers.clear();
        dispatchResults.clear();
        mouseActive = false;
        touchDrivesMouse = false;
        lastMouse = {};
        dragThreshold = EventSystem::DefaultDragThreshold;
    }

    void RunPhase(FramePhase phase) override
    {
        if (phase == FramePhase::Early) {
            ReadPointers();
        } else if (phase == FramePhase::Pointer) {
            for (size_t i = 0; i < pointers.size(); ++i) {
                Process(pointers[i]);
            }
        } else if (phase == FramePhase::Late) {
            std::erase_if(pointers, [](const PointerState& p) { return p.remove; });
        }
    }

    PointerState* Find(int id)
    {
        for (PointerState& p : pointers) {
            if (p.data.pointerId == id) {
                return &p;
            }
        }
        return nullptr;
    }

    // The returned reference holds only until the list next grows or shrinks, since the states are
    // stored by value.
    PointerState& Add(int id, Vector2 position)
    {
        pointers.emplace_back();
        PointerState& p = pointers.back();
        p.data.pointerId = id;
        p.data.position = position;
        return p;
    }

    static void Press(PointerState& p)
    {
        p.pressed = true;
        p.held = true;
        p.data.pressPosition = p.data.position;
    }

    // Clears last frame's edges first, then reads touches, and reads the mouse last because its
    // handling depends on whether touches are present. Nothing is dispatched here; the edges wait
    // for the Pointer phase.
    void ReadPointers()
    {
        for (PointerState& p : pointers) {
            p.pressed = p.released = p.seen = false;
        }
        const int count = Input::TouchCount();
        for (int i = 0; i < count; ++i) {
            ReadTouch(Input::GetTouch(i));
        }
        // A touch that vanished without an end (a reset input state) ends as canceled.
        for (PointerState& p : pointers) {
            // The mouse never sets seen, so it has to be excluded or a held button would be
            // canceled at once.
            if (p.data.IsTouch() && p.held && !p.seen) {
                p.held = false;
                p.released = p.canceled = p.remove = true;
            }
        }
        ReadMouse(count);
    }

    void ReadTouch(const Touch& t)
    {
        PointerState* p = Find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (p == nullptr) {
                p = &Add(t.fingerId, t.position);
            }
            const Ref<SceneObject> enter = p->data.pointerEnter;
            // A finger id that returns while its old state is still listed reuses that state. Old
            // press, click and drag data is wiped, but hover is carried over so that EnterExit can
            // still send the exits that are due.
            p->data = PointerEventData();
            p->data.pointerId = t.fingerId;
            p->data.position = t.position;
            p->data.pointerEnter = enter;
            p->canceled = p->remove = false;
            p->tapCount = t.tapCount;
            Press(*p);
        } else if (p == nullptr || !p->held) {
            return; // pressed before the event system was installed
        } else {
            // The delta has to be taken before the position is overwritten: moving from x = 10 to
            // x = 14 gives 4.
            p->data.delta = t.position - p->data.position;
            p->data.position = t.position;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                p->held = false;
                p->released = p->remove = true;
                p->canceled = t.phase == TouchPhase::Canceled;
            }
        }
        p->seen = true;
    }

    void ReadMouse(int touchCount)
    {
        const Vector2 position = Input::MousePosition();
        // While touches simulate the mouse, the mouse pointer is left alone, so one finger is not
        // handled as two pointers.
        if (touchCount > 0 && Input::SimulateMouseWithTouches()) {
            // Stays set after the last touch is gone, until button 0 is neither held nor just
            // released; otherwise the simulated release would be read as real mouse input.
            touchDrivesMouse = true;
        } else if (touchDrivesMouse && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
            touchDrivesMouse = false;
            // Takes the position the touch left behind as the baseline, so it does not count as
            // mouse movement below.
            lastMouse = position;
        }
        if (touchDrivesMouse) {
            return;
        }
        const bool down = Input::GetMouseButtonDown(0);
        // The mouse pointer comes into being on the first movement or button use, so a device
        // without a mouse has no pointer hovering at a resting position. Once added, it stays
        // until Reset.
        if (!mouseActive && (position != lastMouse || down || Input::GetMouseButton(0))) {
            mouseActive = true;
            Add(EventSystem::MousePointerId, position);
        }
        lastMouse = position;
        PointerState* p = mouseActive ? Find(EventSystem::MousePointerId) : nullptr;
        if (p == nullptr) {
            return;
        }
        p->data.delta = position - p->data.position;
        p->data.position = position;
        if (down) {
            Press(*p);
        } else if (p->held && Input::GetMouseButtonUp(0)) {
            p->held = false;
            p->released = true;
        }
    }

    // The order matters: hover is updated before the press, so an object hears enter before down,
    // and the drag step precedes the release, so the last movement is delivered before the drag
    // ends.
    void Process(PointerState& p)
    {
        PointerEventData& d = p.data;
        Raycast(d.position, dispatchResults);
        d.pointerCurrentRaycast = dispatchResults.empty() ? RaycastResult() : dispatchResults.front();
        EnterExit(p, d.pointerCurrentRaycast.object.Get());
        if (p.pressed) {
            ProcessPress(p);
        }
        ProcessDrag(p);
        if (p.released) {
            ProcessRelease(p);
            // A lifted finger hovers nothing, so its whole chain gets exit now, before Late
            // removes the state. The mouse keeps hovering after its button is released.
            if (d.IsTouch()) {
                EnterExit(p, nullptr);
            }
        }
    }

    void ProcessPress(PointerState& p)
    {
        PointerEventData& d = p.data;
        d.eligibleForClick = true;
        // Movement that led up to the press is dropped, so the down handler sees a zero delta.
        d.delta = {};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        SceneObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(Current(d));
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        const Ref<SceneObject> downRef(down);
        SceneObject* pressed = downRef.Get();
        // With no down handler, the click handler's object becomes the pressed one, so an object
        // that handles only clicks can still be clicked.
        if (pressed == nullptr) {
            pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(Current(d));
        }
        const double now = Time::UnscaledTimeSinceStart();
        if (d.IsTouch()) {
            d.clickCount = p.tapCount;
        } else {
            // The interval runs from press to press on unscaled time, so pausing the game does not
            // affect it. Quick presses on the same object count 1, 2, 3; another object or a
            // longer gap starts again at 1. The null check keeps presses on nothing from counting
            // as repeats.
            const bool repeat = pressed != nullptr && p.lastPress.Get() == pressed && now - d.clickTime < EventSystem::DoubleClickInterval;
            d.clickCount = repeat ? d.clickCount + 1 : 1;
        }
        d.clickTime = now;
        d.pointerPress = pressed;
        d.rawPointerPress = Current(d);
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(Current(d));
        // Runs after useDragThreshold was set and before ProcessDrag reads it.
        Execute<IInitializePotentialDragHandler>(d.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(d);
        });
    }

    void ProcessDrag(PointerState& p)
    {
        PointerEventData& d = p.data;
        // The release frame is let through as well, so movement in that frame still reaches the
        // drag handler.
        if ((!p.held && !p.released) || !d.IsPointerMoving() || d.pointerDrag.Get() == nullptr) {
            return;
        }
        if (!d.dragging) {
            const float threshold = dragThreshold;
            // The distance is measured from the press position, so slow movement adds up over
            // frames. Squares are compared to avoid a root: with a threshold of 10, an offset of
            // (6, 8) gives 100, which is not below 100, and the drag starts.
            if (d.useDragThreshold && (d.position - d.pressPosition).SqrLength() < threshold * threshold) {
                return;
            }
            Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
            // A press that became a drag no longer clicks, even if it is released over the same
            // object.
            d.eligibleForClick = false;
            // When another object handles the drag, such as a list around a button, the pressed
            // object gets its pointer-up now. Clearing pointerPress keeps ProcessRelease from
            // sending it a second one.
            if (!(d.pointerPress == d.pointerDrag)) {
                Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.pointerPress.Reset();
                d.rawPointerPress.Reset();
            }
        }
        Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }

    // Ends the press in a fixed order: end drag, pointer up, then click. The references are
    // cleared only after that, since the handlers receive the same data.
    void ProcessRelease(PointerState& p)
    {
        PointerEventData& d = p.data;
        if (d.dragging) {
            Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        }
        Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(Current(d));
        SceneObject* press = d.pointerPress.Get();
        // A click needs the object pressed to be the click handler under the pointer at release
        // too, so sliding off a button before letting go does not click it.
        if (press != nullptr && press == clickHandler && d.eligibleForClick && !p.canceled) {
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        // Must be saved before pointerPress is reset, or no later press could count as a repeat.
        p.lastPress = d.pointerPress;
        d.eligibleForClick = false;
        d.dragging = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
        d.pointerDrag.Reset();
    }

    static SceneObject* Current(const PointerEventData& d) { return d.pointerCurrentRaycast.object.Get(); }

    // The object itself counts as part of its chain. With a null target nothing is on the chain,
    // so EnterExit sends exit to everything still hovered.
    static bool OnChain(const SceneObject* from, const SceneObject* object)
    {
        for (const SceneObject* o = from; o != nullptr; o = o->Parent()) {
            if (o == object) {
                return true;
            }
        }
        return false;
    }

    static bool Hovered(const PointerState& p, const SceneObject* object)
    {
        for (size_t i = 0; i < p.hoveredCount; ++i) {
            if (p.hovered[i].Get() == object) {
                return true;
            }
        }
        return false;
    }

    // The pointer hovers the target and its ancestors: those it left hear exit (deepest first),
    // those it reached hear enter (deepest first). A hovered object that died is just dropped,
    // so its ancestors are neither entered twice nor left without an exit.
    static void EnterExit(PointerState& p, SceneObject* target)
    {
        PointerEventData& d = p.data;
        size_t kept = 0;
        const size_t count = p.hoveredCount;
        for (size_t i = 0; i < count; ++i) {
            // Copied because the kept entries are packed towards the front of the same array. With
            // child, panel and root hovered and the panel as new target, the child gets exit,
            // panel and root move to slots 0 and 1, and kept ends at 2.
            const Ref<SceneObject> entry = p.hovered[i];
            SceneObject* h = entry.Get();
            if (h != nullptr && OnChain(target, h)) {
                p.hovered[kept++] = entry;
            } else if (h != nullptr) {
                Execute<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            }
        }
        p.hoveredCount = kept;
        // Changed after the exits, so exit handlers still find the previous target in
        // pointerEnter.
        d.pointerEnter = target;
        for (SceneObject* t = target; t != nullptr;) {
            // The parent is fetched before the enter handler runs, since the handler may destroy
            // or move this object.
            const Ref<SceneObject> parent(t->Parent());
            // When the array is full, further ancestors are not recorded and get no enter, and so
            // no exit later, which keeps the two paired.
            if (!Hovered(p, t) && p.hoveredCount < p.hovered.size()) {
                p.hovered[p.hoveredCount++] = t;
                Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
            }
            t = parent.Get();
        }
    }

    void Raycast(Vector2 point, std::vector<RaycastResult>& results)
    {
        // Reads poses only: each cached world pose is checked once for the whole raycast.
        const Transform::ReadOnlyScope frozen;
        results.clear();
        canvases.clear();
        // A nested canvas that is switched off would otherwise be walked like an ordinary rect,
        // since its RectTransform is still there. Walk skips the objects on this list along with
        // their subtrees.
        Canvas::CollectSwitchedOff(switchedOff);
        for (Canvas* c : Canvas::AllCanvases()) {
            // Only root canvases start a walk; nested ones are reached as children of their root.
            if (c->IsActiveAndEnabled() && c->IsRootCanvas()) {
                // Insertion keeps the list sorted front to back without a heap buffer.
                auto at = canvases.begin();
                while (at != canvases.end() && !InFront(c, *at)) {
                    ++at;
                }
                canvases.insert(at, c);
            }
        }
        for (Canvas* canvas : canvases) {
            const size_t start = results.size();
            SceneObject& object = canvas->Object();
            Walk(object, Scan(object), canvas->Frame(), true, point, switchedOff, results);
            // Walk appends back to front, so only this canvas's part is reversed. A panel and the
            // button on it arrive as panel, button and become button, panel, behind the results of
            // canvases further in front.
            std::reverse(results.begin() + static_cast<std::ptrdiff_t>(start), results.end());
            for (size_t i = start; i < results.size(); ++i) {
                results[i].sortingOrder = canvas->sortingOrder;
            }
        }
        // Physics hits go behind the UI hits, so a collider is the pointer's target only when no
        // graphic was hit. Without a main camera there are none.
        if (Camera* camera = Camera::Main()) {
            const Ray ray = camera->ScreenPointToRay(point);
            Physics2D::GetRayIntersectionAll(ray, physicsHits, camera->farClip);
            for (const RayIntersection2D& hit : physicsHits) {
                RaycastResult r;
                r.object = &hit.collider->Object();
                r.component = Ref<Component>(hit.collider);
                r.source = RaycastSource::Physics2D;
                r.screenPosition = point;
                r.worldPosition = hit.point;
                r.distance = hit.distance;
                results.push_back(r);
            }
        }
        for (size_t i = 0; i < results.size(); ++i) {
            results[i].index = static_cast<int>(i);
        }
    }

    // Depth first, parents before children: back to front inside one canvas.
    static void Walk(SceneObject& object, const Roles& roles, const RectFrame& frame, bool blocks, Vector2 point,
                     const std::vector<const SceneObject*>& switchedOff, std::vector<RaycastResult>& results)
    {
        if (roles.group != nullptr) {
            // A group that ignores its parents replaces the inherited value, otherwise both must
            // allow the hit. Under a blocking-off parent, a group with blocksRaycasts set yields
            // false, or true if it ignores its parents.
            blocks = roles.group->ignoreParentGroups ? roles.group->blocksRaycasts
                                                     : blocks && roles.group->blocksRaycasts;
        }
        const bool inside = ClosedContains(frame.WorldRect(), point);
        // Missing this rect does not end the walk, because children may reach beyond their
        // parent's rect. The test comes before the mask check, so a mask's own graphic can be hit
        // too.
        if (roles.graphic != nullptr && roles.graphic->raycastTarget && blocks && inside) {
            RaycastResult r;
            r.object = &object;
            r.component = Ref<Component>(roles.graphic);
            r.source = RaycastSource::UI;
            r.screenPosition = point;
            r.worldPosition = ToVector3(point);
            results.push_back(r);
        }
        if (roles.mask && !inside) {
            return; // nothing below a mask is hit outside it
        }
        for (const auto& child : object.Children()) {
            if (!child->ActiveInHierarchy() || child->IsDestroying() || IsListed(switchedOff, child.get())) {
                continue;
            }
            const Roles childRoles = Scan(*child);
            // A child without an enabled RectTransform has no frame to pass on, so its whole
            // subtree is left out.
            if (childRoles.rect != nullptr) {
                Walk(*child, childRoles, frame.Child(*childRoles.rect), blocks, point, switchedOff, results);
            }
        }
    }

    std::vector<PointerState> pointers;
    std::vector<const SceneObject*> switchedOff;
    std::vector<RaycastResult> dispatchResults;
    std::vector<Canvas*> canvases;
    std::vector<RayIntersection2D> physicsHits;
    bool mouseActive = false;
    bool touchDrivesMouse = false;
    Vector2 lastMouse;
    float dragThreshold = EventSystem::DefaultDragThreshold;
};

// Never destroyed: components outliving static destruction may still ask for it.
EventSystemState& S()
{
    static auto* state = new EventSystemState();
    return *state;
}

} // namespace

// Creating the state registers the hooks; later calls find it in place and do nothing.
void EventSystem::Install() { S(); }

// Casts at once, independently of the frame phases. The caller's vector is cleared first and ends
// up ordered front to back.
int EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results)
{
    S().Raycast(screenPoint, results);
    return static_cast<int>(results.size());
}

bool EventSystem::IsPointerOverUI(int pointerId)
{
    EventSystemState& s = S();
    PointerState* p = s.Find(pointerId);
    // On a phone the mouse is the first touch, so mouse-style code asks about that touch.
    if (pointerId == MousePointerId && (p == nullptr || s.touchDrivesMouse)) {
        p = nullptr;
        for (PointerState& candidate : s.pointers) {
            if (candidate.data.IsTouch()) {
                p = &candidate;
                break;
            }
        }
    }
    // Answers from the pointer's latest dispatch raycast and does not cast again. A target
    // destroyed since then no longer counts.
    return p != nullptr && p->data.pointerCurrentRaycast.source == RaycastSource::UI &&
           p->data.pointerCurrentRaycast.object.IsAlive();
}

// Returns nullptr for an unknown id. The pointer leads into the list of states, so it should not
// be kept across frames: adding or removing pointers can move or end what it refers to.
PointerEventData* EventSystem::GetPointer(int pointerId)
{
    PointerState* p = S().Find(pointerId);
    return p != nullptr ? &p->data : nullptr;
}

int EventSystem::PointerCount() { return static_cast<int>(S().pointers.size()); }

float EventSystem::DragThreshold() { return S().dragThreshold; }

void EventSystem::SetDragThreshold(float pixels)
{
    // Written as a negated comparison so that NaN is rejected along with negative values.
    if (!(pixels >= 0)) {
        throw std::invalid_argument("EventSystem::SetDragThreshold: the threshold must be zero or more");
    }
    S().dragThreshold = pixels;
}

} // namespace Trovask::Engine
