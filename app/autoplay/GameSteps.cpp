/*
 * Puts the game's own terms on top of the general steps. Conditions read the tutorial sequence
 * with its panel, the save file or the workbench, so a step followed by such a wait ends when the
 * game has registered the action, not when the finger lifts. Targets in the menu and the inventory
 * are found by component instead of by path. The chores at the end combine these: some return one
 * step, while Take and DialCode append several to a walkthrough, in the order they must be played.
 */
#include "app/autoplay/GameSteps.h"

#include "app/autoplay/GameState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "game/flow/MainMenu.h"
#include "game/loading/SceneLoader.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/Workbench.h"
#include "game/ui/ProfileScreen.h"
#include "game/persistence/SaveFile.h"
#include "game/tutorials/MainTutorial.h"

#include <memory>
#include <vector>

namespace Trovask::App::Autoplay {

using namespace Trovask::Engine;
namespace Tut = Trovask::Vorn::Tutorials;

namespace {

constexpr const char* MenuScene = "MainMenu";
constexpr const char* UiScene = "UI";
constexpr const char* BackArrow = "MainUI/BackNavigation/BackButton";
constexpr const char* ItemPopupBlocker = "MainUI/ItemPopup/Blocker";
constexpr const char* RemarkWindow = "MainUI/EnvironmentFeedback/SafeArea/Window";

// May be nullptr, so callers test it first. Ask again at each use instead of keeping the pointer,
// as the current save can be replaced.
const Vorn::SaveFile* Save() { return Vorn::SaveFile::Current().get(); }

// Gives nullptr both when the scene is not loaded and when it has no such component, so targets
// built on it simply read as not found until the menu is there.
template <typename T>
T* FirstIn(const char* sceneName)
{
    const Engine::Scene* scene = World::Get().FindScene(sceneName);
    std::vector<T*> found;
    if (scene != nullptr) {
        scene->FindComponents(found, true);
    }
    return found.empty() ? nullptr : found.front();
}

const Tut::MainTutorialSequence* MainTutorial() { return World::Get().FindComponent<Tut::MainTutorialSequence>(); }

// Where the main tutorial is, for failure messages.
std::string TutorialNow()
{
    // Passed as the explanation of the tutorial conditions, so it reads the sequence when a
    // message is wanted. The panel's view model is the key of the text it shows.
    const auto* sequence = MainTutorial();
    if (sequence == nullptr || !sequence->IsPlaying()) {
        return sequence == nullptr ? "no main tutorial" : "the main tutorial is not playing";
    }
    const Tut::Tutorial* current = sequence->Current();
    Vorn::UI::TutorialPanel* panel = nullptr;
    const bool shown = Vorn::UI::Panel::TryGet("TutorialPanel", panel) && panel->IsOpen();
    return "the tutorial is at " + (current != nullptr ? current->Object().Name() : std::string("no step")) +
           (shown ? ", its panel shows " + panel->ViewModel() : ", its panel closed");
}

} // namespace

// --- The main tutorial ---------------------------------------------------------------------

Condition TutorialAtStep(std::string name, std::function<bool(const Tut::Tutorial&)> is)
{
    // Finding the right step is not enough, because the panel may still be moving or showing the
    // previous step's text. Its key must equal the step's own; a step without text needs no panel.
    return {"the tutorial at " + name + ", its text shown", [is] {
                const auto* sequence = MainTutorial();
                const Tut::Tutorial* current = sequence != nullptr && sequence->IsPlaying() ? sequence->Current() : nullptr;
                if (current == nullptr || !is(*current)) {
                    return false;
                }
                Vorn::UI::TutorialPanel* panel = nullptr;
                return current->textKey.empty() ||
                       (Vorn::UI::Panel::TryGet("TutorialPanel", panel) && panel->IsOpen() && !panel->Transitioning() &&
                        panel->ViewModel() == current->textKey);
            },
            TutorialNow};
}

// Also holds before the tutorial starts, so wait for the step with TutorialAtStep first. It is not
// that condition's opposite: while the step is current but its panel is still moving, neither
// holds.
Condition TutorialPastStep(std::string name, std::function<bool(const Tut::Tutorial&)> is)
{
    return {"the tutorial past " + name, [is] {
                const auto* sequence = MainTutorial();
                const Tut::Tutorial* current = sequence != nullptr && sequence->IsPlaying() ? sequence->Current() : nullptr;
                return current == nullptr || !is(*current);
            },
            TutorialNow};
}

Condition MainTutorialDone()
{
    return {"the main tutorial completed", [] { return Save() != nullptr && Save()->MainTutorialCompleted(); }, TutorialNow};
}

// --- Progress ----------------------------------------------------------------------------------

Condition ViewShown(std::string closeUp)
{
    // The save file's close-up and the fade are separate facts: the name alone could match while
    // the black fade still covers the view.
    return {(closeUp.empty() ? std::string("the room view") : closeUp) + " shown",
            [closeUp] { return Save() != nullptr && Save()->CurrentCloseUp() == closeUp && BlackFadeClear(); }, {}};
}

// Asks the save file and not the inventory's display, so it can hold with the bag shut.
Condition Holding(std::string item)
{
    return {item + " in the inventory", [item] { return Save() != nullptr && Save()->IsActiveItem(item); }, {}};
}

Condition Solved(std::string puzzle)
{
    return {puzzle + " solved", [puzzle] { return Save() != nullptr && Save()->IsPuzzleSolved(puzzle); }, {}};
}

Condition OnWorkbench(std::string item)
{
    return {item + " on the workbench", [item] {
                // The matching item data alone does not do: the model must exist too, as later
                // swipes and pinches act on it.
                const Vorn::Workbench* bench = Vorn::Workbench::Instance();
                return bench != nullptr && bench->ActiveItemData() != nullptr && bench->ActiveItemData()->ItemID() == item &&
                       bench->CurrentItemModel() != nullptr;
            },
            {}};
}

// --- Menu ------------------------------------------------------------------------------------

Target FirstProfileSlot()
{
    return {"the profile screen's first slot", [] {
                const auto* screen = FirstIn<Vorn::ProfileSelectionScreen>(MenuScene);
                // An empty button list or an unset first entry gives no target instead of a bad
                // access.
                const Button* slot = screen != nullptr && !screen->slotButtons.empty() ? screen->slotButtons[0].Get() : nullptr;
                return slot != nullptr ? &slot->Object() : nullptr;
            }};
}

Target StartButton()
{
    return {"the start button", [] {
                const auto* button = FirstIn<Vorn::StartGameButton>(MenuScene);
                return button != nullptr ? &button->Object() : nullptr;
            }};
}

Condition FirstStart()
{
    return {"the profile screen opened for a first start", [] {
                const auto* screen = FirstIn<Vorn::ProfileSelectionScreen>(MenuScene);
                return screen != nullptr && screen->IsFirstAppOpen;
            },
            {}};
}

// Each frame takes the first case that applies: lift a finger that is down, finish if the loader
// is busy, sit out a pause, or look for a control to press. The loader check is the only way to
// Done.
Step PlayThroughIntroduction()
{
    Step step;
    step.name = "play through the introduction";
    step.budgetSeconds = 120.0;
    struct Finger {
        bool down = false;
        Vector2 point;
        int pause = 0;
    };
    // Shared, because act may be copied and the copies must see the same finger. It is reset at
    // frame 0 so that a repeated run starts clean.
    auto finger = std::make_shared<Finger>();
    step.act = [finger](ActionFrame& frame) {
        if (frame.frame == 0) {
            *finger = Finger{};
        }
        // Comes before the loader check, so the touch is released even if loading began right
        // after the press.
        if (finger->down) {
            InputFeed::TouchUp(0, finger->point);
            finger->down = false;
            // A second tap only if the first did not close it.
            finger->pause = static_cast<int>(1.0f / frame.frameDelta);
            return Progress::Running;
        }
        if (Vorn::SceneLoader::IsLoading()) {
            return Progress::Done;
        }
        // Lasts about a second, counted in frames: 50 at a frameDelta of 0.02. This gives the
        // panel time to react before it is tapped again.
        if (finger->pause > 0) {
            --finger->pause;
            return Progress::Running;
        }
        const auto* start = FirstIn<Vorn::StartGameButton>(MenuScene);
        const Vorn::UI::Panel* intro = start != nullptr ? start->introPanel.Get() : nullptr;
        // A missing, closed or moving panel is no failure here: the step keeps looking on the next
        // frame.
        if (intro == nullptr || !intro->IsOpen() || intro->Transitioning()) {
            return Progress::Running;
        }
        // Its closing control: a button that closes its panel (other buttons on it, such as the
        // scrolling text, do something else).
        std::vector<Vorn::UI::ClosePanelButton*> closers;
        intro->Object().GetComponentsInChildren(closers);
        for (const Vorn::UI::ClosePanelButton* closer : closers) {
            const auto* control = closer->Object().GetComponent<Button>();
            Vector2 point;
            // The tests resemble TapProblem's but run per closing control, so a covered or
            // disabled one is passed over in favour of the next.
            if (control != nullptr && control->IsInteractable() && ScreenPointOf(control->Object(), point) &&
                TapReaches(control->Object(), point) && InputBlocker().empty()) {
                // Kept for the release on the next frame, which must land on the same pixel even
                // if the control has moved by then.
                finger->point = point;
                finger->down = true;
                InputFeed::TouchDown(0, point);
                return Progress::Running;
            }
        }
        return Progress::Running;
    };
    return step;
}

// --- Chores -----------------------------------------------------------------------------------

Target SlotOf(std::string item)
{
    // The return type is spelled out because the lambda returns both an object's address and
    // nullptr, from which no common type is deduced.
    return {"the slot of " + item, [item]() -> SceneObject* {
                const Engine::Scene* ui = World::Get().FindScene(UiScene);
                std::vector<Vorn::ItemSlot*> slots;
                if (ui != nullptr) {
                    ui->FindComponents(slots, false);
                }
                for (const Vorn::ItemSlot* slot : slots) {
                    // Slots without data are skipped, so an empty slot cannot match.
                    if (slot->UIData() != nullptr && slot->UIData()->ItemID() == item) {
                        return &slot->Object();
                    }
                }
                return nullptr;
            }};
}

// The tap and the wait form one step under one name. closeUp is copied into ViewShown because the
// name needs it as well.
Step OpenCloseUp(std::string scene, std::string trigger, std::string closeUp)
{
    return ThenWaitFor(TapObject(std::move(scene), std::move(trigger)), ViewShown(closeUp)).Named("open " + closeUp);
}

Step Back(std::string to)
{
    // Built before the next line moves `to` away.
    const std::string name = "back to " + (to.empty() ? std::string("the room view") : to);
    return ThenWaitFor(TapObject(UiScene, BackArrow), ViewShown(std::move(to))).Named(name);
}

Step CloseRemark()
{
    return When(PanelOpen("EnvironmentFeedback"), TapObject(UiScene, RemarkWindow).Named("close the remark"));
}

Step CloseItemPopup()
{
    // Touches the blocker at 8% of its width, pixel 80 of 1000, and half its height, since its
    // middle is where the window may lie.
    Step step = Tap(At(UiScene, ItemPopupBlocker, {0.08f, 0.5f})).Named("close the item's popup");
    // Adds to the condition Tap had set instead of replacing it. The popup stands first, so
    // AllOf's explanation names it while it is not open.
    step.until = AllOf({PanelOpen("ItemPopup"), step.until});
    return step;
}

// The order is needed: a remark could cover the item, and the popup appears only after the tap.
// The save file is asked last, so a tap that took nothing stops here and not at a later puzzle.
void Take(Walkthrough& w, const std::string& scene, const std::string& path, const std::string& item, const std::string& name)
{
    w.Add(CloseRemark());
    w.Add(TapObject(scene, path).Named(name));
    w.Add(CloseItemPopup());
    w.Add(WaitFor(Holding(item)));
}

// Taking both arrays by reference fixes their length at four, so a lock with three rings does not
// compile here. Ring names count from 1 while indices count from 0: {2, 4, 1, 3} starts with "turn
// ring 1 to 2".
void DialCode(Walkthrough& w, const std::string& scene, const char* const (&rings)[4], const int (&code)[4])
{
    for (int i = 0; i < 4; ++i) {
        w.Add(DragRingTo(scene, rings[i], code[i]).Named("turn ring " + std::to_string(i + 1) + " to " + std::to_string(code[i])));
    }
}

} // namespace Trovask::App::Autoplay
