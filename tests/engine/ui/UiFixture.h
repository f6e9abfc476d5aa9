/*
 * Gives the ui tests a scene builder and an event log. The Make helpers create canvases, rects,
 * images and a camera; Record attaches a component that writes the pointer events it hears into
 * the fixture's one `events` list, as "Name:event". A test then drives `input` and compares
 * `events`, or asks Hits what lies under a point. Fresh must come before the objects of a case are
 * made, since it resets the engine and switches Create to a new scene.
 */
#pragma once
// Shared by the ui tests: a screen-space canvas on the default 1280 x 720 screen, rects placed
// by their screen pixels, and components that write down the pointer events they receive.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace Trovask::Engine::Testing {

class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerClickHandler {
public:
    // Not owned; Record points it at the fixture's list. While it is null, events still update the
    // last pointer id but are not written down.
    std::vector<std::string>* log = nullptr;
    // Starts at a value that matches neither the mouse's -1 nor the first touch's 0, so a recorder
    // that heard nothing stands out.
    int lastPointerId = 99;
    int lastClickCount = 0;

    void Note(const char* what, const PointerEventData& data)
    {
        lastPointerId = data.pointerId;
        if (log != nullptr) {
            log->push_back(Object().Name() + ":" + what);
        }
    }
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Note("exit", d); }
    void OnPointerClick(PointerEventData& d) override
    {
        lastClickCount = d.clickCount;
        Note("click", d);
    }
};

class DragRecorder : public PointerRecorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
};

class UiTest : public TestWorld {
protected:
    // A clean engine with a new test scene, for tests that loop over cases.
    void Fresh()
    {
        Loop::ResetEngine();
        events.clear();
        // Made after the reset, so that the scene belongs to the clean world.
        scene = &World::Get().CreateScene("Test");
    }

    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr)
    {
        // `scene` is null until Fresh has run; before that, objects go to the base fixture's own
        // scene.
        return scene != nullptr ? scene->CreateObject(name, parent) : CreateObject(name, parent);
    }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        SceneObject& o = Create(name);
        o.AddComponent<RectTransform>();
        Canvas& canvas = o.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A rect whose lower-left corner sits `at` canvas units from its parent's lower-left corner.
    static RectTransform& MakeRect(SceneObject& parent, const std::string& name, Rect at)
    {
        SceneObject& o = parent.OwnerScene().CreateObject(name, &parent);
        RectTransform& r = o.AddComponent<RectTransform>();
        // With anchors and pivot at the lower left, the position is the corner's offset and
        // sizeDelta the full size. A child at (10, 10) in a parent at (100, 100) lands at (110,
        // 110) on an unscaled canvas.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = at.Position();
        r.sizeDelta = at.Size();
        return r;
    }

    static Image& MakeImage(SceneObject& parent, const std::string& name, Rect at)
    {
        return MakeRect(parent, name, at).Object().AddComponent<Image>();
    }

    // R needs a `log` member of the same type, which classes derived from PointerRecorder inherit.
    template <typename R = PointerRecorder>
    R& Record(SceneObject& o)
    {
        R& r = o.AddComponent<R>();
        r.log = &events;
        return r;
    }

    // An orthographic main camera at z = -10 looking along +z; the screen centre sees (0, 0).
    Camera& MakeMainCamera()
    {
        SceneObject& o = Create("MainCamera");
        o.SetTag(Camera::MainCameraTag);
        o.GetTransform().localPosition = {0, 0, -10};
        Camera& camera = o.AddComponent<Camera>();
        camera.orthographic = true;
        return camera;
    }

    // Names come in the order RaycastAll reports, with the frontmost object first; a point over
    // nothing gives an empty list.
    std::vector<std::string> Hits(Vector2 point)
    {
        std::vector<RaycastResult> results;
        EventSystem::RaycastAll(point, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results) {
            names.push_back(r.object->Name());
        }
        return names;
    }

    using Names = std::vector<std::string>;
    std::vector<std::string> events;
    TestInput input{*this};
    Scene* scene = nullptr;
};

} // namespace Trovask::Engine::Testing
