/*
 * Gives room tests a shared fixture that loads a room and plays it through screen positions.
 * Object paths are resolved in the loaded room, projected through the main camera and tapped, and
 * the helpers then step the world until the view switch or pickup has settled. Enter must succeed
 * first, since the other helpers use the room and transition pointers it sets.
 */
#pragma once
// The rooms' play-through tests: a room loaded from the game's own content with the player's
// save, played by taps and drags on the screen, and the views, objects and targets asked about.
// A test sets up its save in its constructor and enters its room with Enter("Room_X").
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/exploration/BackNavigation.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/Panel.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace Trovask::Vorn::RoomTests {

using namespace Engine;

// Its constructor runs before that of a derived test, so the game types and the content root are
// in place when the derived one builds its save.
class RoomPlayTest : public Engine::Testing::TestWorld {
protected:
    RoomPlayTest()
    {
        RegisterGameTypes();
        Engine::Log::SetConsoleEnabled(false);
        // In a header, __FILE__ names the header itself, so the content folder is found from here
        // wherever the including test lies.
        const auto source = Engine::Testing::SourceFileFolder(__FILE__);
        Engine::Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
    }
    ~RoomPlayTest() override
    {
        Engine::Log::SetConsoleEnabled(true);
        Engine::Assets::SetContentRoot("");
    }

    // Loads the room and waits for its view to be shown.
    bool Enter(const std::string& scene)
    {
        // The wait runs only if the load was accepted; a refusal or a timeout returns false and
        // leaves the room and transition pointers untouched.
        if (!SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>(scene)) ||
            !StepUntil([&scene] { return World::Get().FindScene(scene) != nullptr && !SceneLoader::IsLoading(); }, 2000)) {
            return false;
        }
        room = World::Get().FindScene(scene);
        transition = room->Find("RoomSystems")->GetComponent<CloseUpTransition>();
        StepSeconds(1.2);
        return transition != nullptr;
    }
    SceneObject& Get(const std::string& path)
    {
        // Throws on a wrong path instead of returning null, so callers can use the reference
        // unchecked and the message names the missing path. Paths start at the room's root object,
        // as in "Suite1921/Room_Suite1921/Trigger_Desk".
        SceneObject* object = room->Find(path);
        if (object == nullptr) {
            throw std::runtime_error("no object " + path);
        }
        return *object;
    }
    static Vector2 ScreenOf(Vector3 world)
    {
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    static Vector2 ScreenOf(const SceneObject& object)
    {
        Vector3 centre = object.GetTransform().Position();
        // Aims at the collider rather than the object's origin, since the two can differ; the
        // offset is added to the world position as it stands.
        if (const auto* collider = object.GetComponent<Collider2D>()) {
            centre += ToVector3(collider->offset);
        }
        return ScreenOf(centre);
    }
    std::string ShownView() const
    {
        SceneObject* view = transition->CurrentSource();
        // With no current view the name is empty, so a comparison with an expected name fails
        // instead of dereferencing null.
        return view != nullptr ? view->Name() : std::string();
    }
    void FinishSwitch()
    {
        // Returns at once when no switch is running; the two further steps let the new view take
        // effect before the next tap.
        StepUntil([this] { return !transition->TransitionInProgress(); }, 200);
        Step(2);
    }
    void TapOn(const std::string& path)
    {
        input.Tap(ScreenOf(Get(path)));
        Step();
    }
    void Open(const std::string& trigger)
    {
        TapOn(trigger);
        FinishSwitch();
    }
    void Back()
    {
        // Calls the click handler of every active trigger directly, without a tap on the screen,
        // then waits for the switch as Open does.
        for (BackNavigationTriggerBase* trigger : BackNavigationTriggerBase::ActiveTriggers()) {
            trigger->OnBackArrowClicked();
        }
        FinishSwitch();
    }
    void Collect(const std::string& path)
    {
        TapOn(path);
        StepSeconds(0.5);
        UI::Panel* popup = nullptr;
        // The popup is closed only if it exists and is open, so an item that shows none can be
        // collected the same way. The pauses around it leave time for it to appear and for the
        // pickup to finish.
        if (UI::Panel::TryGet("ItemPopup", popup) && popup->IsOpen()) {
            popup->CloseInstant();
        }
        StepSeconds(0.7);
    }
    // The shorter side of a collider on the 1280 x 720 screen, in dp of the 640 x 360 phone.
    static float ShorterSideDp(const SceneObject& object, const BoxCollider2D& box)
    {
        const Vector3 c = object.GetTransform().Position();
        const Vector3 scale = object.GetTransform().LossyScale();
        // Half the scaled size, so the two projected points on either side of the centre span the
        // full box.
        const float w = box.size.x * scale.x / 2;
        const float h = box.size.y * scale.y / 2;
        const float across = Vector2::Distance(ScreenOf(c - Vector3(w, 0, 0)), ScreenOf(c + Vector3(w, 0, 0)));
        const float up = Vector2::Distance(ScreenOf(c - Vector3(0, h, 0)), ScreenOf(c + Vector3(0, h, 0)));
        // 1280 pixels over 640 dp is 2 pixels per dp, so a shorter side of 96 pixels gives 48 dp.
        return std::min(across, up) / 2.0f;
    }

    // Empty until the derived test creates it and makes it current, which has to happen before
    // Enter.
    std::shared_ptr<SaveFile> save;
    Engine::Testing::TestInput input{*this};
    Engine::Scene* room = nullptr;
    CloseUpTransition* transition = nullptr;
};

} // namespace Trovask::Vorn::RoomTests
