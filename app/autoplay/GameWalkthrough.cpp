#include "app/autoplay/GameWalkthrough.h"

#include "app/autoplay/GameSteps.h"
#include "app/autoplay/Steps.h"
#include "app/autoplay/StepsInternal.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/paint/Brush.h"
#include "engine/paint/Paintable.h"
#include "engine/render/Camera.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/Vase.h"
#include "game/notebook/Notebook.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "game/tools/LighterTool.h"
#include "game/tools/MarkerTool.h"
#include "game/tutorials/MainTutorial.h"
#include "game/tutorials/ToolTutorial.h"

#include <string>
#include <utility>
#include <vector>

namespace Trovask::App::Autoplay {

namespace Tut = Trovask::Vorn::Tutorials;

namespace {

// --- Where things are -----------------------------------------------------------------------
// Paths as in the scene files (content/scenes).

namespace Ui {
constexpr const char* Scene = "UI";
constexpr const char* MenuBarOpen = "MainUI/MenuBar/OpenButton";
constexpr const char* HintButton = "MainUI/MenuBar/Buttons/HintButton";
constexpr const char* Bag = "MainUI/Inventory/Bag";
constexpr const char* InventoryClose = "MainUI/InventoryPanel/SafeArea/CloseArrow";
constexpr const char* FirstHintCard = "MainUI/HintMenu/SafeArea/Cards/Card1";
constexpr const char* HintMenuClose = "MainUI/HintMenu/SafeArea/CloseButton";
constexpr const char* TutorialText = "MainUI/TutorialPanel/SafeArea/Anchors/Bottom/Body";
} // namespace Ui

namespace Foyer {
constexpr const char* Scene = "Room_Foyer";
constexpr const char* Key = "Foyer/Room_Foyer/Item_CheckInKey";
constexpr const char* Desk = "Foyer/Room_Foyer/Desk";
constexpr const char* Box = "Foyer/CloseUp_Reception/Box";
constexpr const char* Rings[4] = {"Foyer/CloseUp_CheckInBox/CheckInBox/Ring1", "Foyer/CloseUp_CheckInBox/CheckInBox/Ring2",
                                  "Foyer/CloseUp_CheckInBox/CheckInBox/Ring3", "Foyer/CloseUp_CheckInBox/CheckInBox/Ring4"};
constexpr const char* Notebook = "Foyer/CloseUp_CheckInBox/CheckInBox/Open/Item_Notebook_01";
// Gated by the check-in: the feedback trigger before, the locked door after.
constexpr const char* BarDoor = "Foyer/Room_Foyer/BarDoor/Open";
constexpr const char* LiftGateView = "Foyer/Room_Foyer/LiftGate";
constexpr const char* LiftGate = "Foyer/CloseUp_LiftGate/Gate";
} // namespace Foyer

namespace Bar {
constexpr const char* Scene = "Room_Bar";
constexpr const char* Poster = "Bar/Room_Bar/Trigger_Poster";
constexpr const char* Fireplace = "Bar/Room_Bar/Trigger_Fireplace";
constexpr const char* PosterCorner = "Bar/CloseUp_Fireplace/Item_PosterCorner";
constexpr const char* Strongbox = "Bar/Room_Bar/Trigger_Strongbox";
constexpr const char* Rings[4] = {"Bar/CloseUp_Strongbox/Strongbox/Closed/Rings/Ring1", "Bar/CloseUp_Strongbox/Strongbox/Closed/Rings/Ring2",
                                  "Bar/CloseUp_Strongbox/Strongbox/Closed/Rings/Ring3", "Bar/CloseUp_Strongbox/Strongbox/Closed/Rings/Ring4"};
constexpr const char* Lighter = "Bar/CloseUp_Strongbox/Strongbox/Open/Item_Lighter";
constexpr const char* LiftButton = "Bar/CloseUp_Strongbox/Strongbox/Open/Item_ElevatorButton_1";
constexpr const char* Counter = "Bar/Room_Bar/Trigger_Counter";
constexpr const char* IceChest = "Bar/CloseUp_Counter/Trigger_IceChest";
constexpr const char* IceCube = "Bar/CloseUp_IceChest/Item_IceCube";
constexpr const char* Door = "Bar/Room_Bar/Trigger_Door";
} // namespace Bar

namespace Lift {
constexpr const char* Scene = "Room_Elevator";
constexpr const char* CabinFloor = "Lift/Room_Elevator/Trigger_CabinFloor";
constexpr const char* ButtonL = "Lift/CloseUp_CabinFloor/Item_ElevatorButton_L";
constexpr const char* CableBox = "Lift/Room_Elevator/Trigger_CableBox";
constexpr const char* Button1 = "Lift/CloseUp_CableBox/Buttons/Button_1";
constexpr const char* Door = "Lift/Room_Elevator/Door";
// The plug of a wire, and a socket (S1 to S5 from the left).
std::string Plug(const char* colour) { return std::string("Lift/CloseUp_CableBox/Panel/Cable_") + colour + "/Jack"; }
std::string Socket(int number) { return "Lift/CloseUp_CableBox/Panel/Socket" + std::to_string(number); }
} // namespace Lift

namespace Suite {
constexpr const char* Scene = "Room_Suite";
constexpr const char* Globe = "Suite/Room_Suite/Trigger_Globe";
constexpr const char* Dials[3] = {"Suite/CloseUp_Globe/Globe/Dials/Dial1", "Suite/CloseUp_Globe/Globe/Dials/Dial2",
                                  "Suite/CloseUp_Globe/Globe/Dials/Dial3"};
constexpr const char* Label = "Suite/CloseUp_Globe/Globe/Open/Item_LuggageLabel";
constexpr const char* Desk = "Suite/Room_Suite/Trigger_Desk";
constexpr const char* Cabinet = "Suite/Room_Suite/Trigger_Cabinet";
constexpr const char* Briefcase = "Suite/CloseUp_Desk/Trigger_Briefcase";
constexpr const char* Rings[3] = {"Suite/CloseUp_Briefcase/Briefcase/Closed/Rings/Ring1",
                                  "Suite/CloseUp_Briefcase/Briefcase/Closed/Rings/Ring2",
                                  "Suite/CloseUp_Briefcase/Briefcase/Closed/Rings/Ring3"};
constexpr const char* NoticeClose = "NoAccelerometerNotice/SafeArea/Window/CloseButton";
constexpr const char* YearWheel = "Suite/CloseUp_Briefcase/Briefcase/Open/Item_TimeMachine";
constexpr const char* Notebook = "Suite/CloseUp_Briefcase/Briefcase/Open/Item_Notebook_02";
constexpr const char* Scene1921 = "Room_Suite1921";
constexpr const char* Marker = "Suite/CloseUp_Desk/Item_Marker";
} // namespace Suite

namespace Suite1921 {
constexpr const char* Scene = "Room_Suite1921";
constexpr const char* Cabinet = "Suite1921/Room_Suite1921/Trigger_Cabinet";
constexpr const char* Mirror = "Suite1921/CloseUp_VaseCabinet/Trigger_Mirror";
constexpr const char* CabinetOpen = "Suite1921/CloseUp_VaseCabinet/Cabinet/Open";
constexpr const char* Vase = "Suite1921/CloseUp_VaseCabinet/Cabinet/Open/Item_Vase";
constexpr const char* Desk = "Suite1921/Room_Suite1921/Trigger_Desk";
constexpr const char* TeaTable = "Suite1921/Room_Suite1921/Trigger_TeaTable";
constexpr const char* Cookie = "Suite1921/CloseUp_TeaTray/Item_FortuneCookie";
constexpr const char* Stand = "Suite1921/Room_Suite1921/Trigger_Stand";
constexpr const char* DrawerOpen = "Suite1921/CloseUp_ZodiacStand/ZodiacStand/Drawer/Open";
constexpr const char* SheetMusic = "Suite1921/CloseUp_ZodiacStand/ZodiacStand/Drawer/Open/Item_SheetMusic";
constexpr const char* Staircase = "Suite1921/Room_Suite1921/Staircase";
std::string Box(const char* property) { return std::string("Suite1921/CloseUp_InsuranceForm/InsuranceForm/Box_") + property; }
std::string Slot(const char* element) { return std::string("Suite1921/CloseUp_ZodiacStand/ZodiacStand/Slot_") + element; }
std::string Tile(const char* animal) { return std::string("Suite1921/CloseUp_ZodiacStand/ZodiacStand/Tile_") + animal; }
} // namespace Suite1921
namespace Bar1921 {
constexpr const char* Scene = "Room_Bar1921";
constexpr const char* Piano = "Bar1921/Room_Bar1921/Trigger_Piano";
constexpr const char* Bandstand = "Bar1921/Room_Bar1921/Trigger_Bandstand";
constexpr const char* BandNote = "Bar1921/CloseUp_Bandstand/Curtain/Open/Item_BandNote";
constexpr const char* Gramophone = "Bar1921/CloseUp_Bandstand/Curtain/Open/Trigger_Gramophone";
constexpr const char* Platter = "Bar1921/CloseUp_Gramophone/Gramophone/Platter";
constexpr const char* Notebook = "Bar1921/CloseUp_Gramophone/Gramophone/Drawer/Open/Item_Notebook_03";
constexpr const char* Settings = "MainUI/MenuBar/Buttons/SettingsButton";
constexpr const char* VolumeSlider = "MainUI/Settings/Window/Rows/List/VolumeSlider";
constexpr const char* SettingsClose = "MainUI/Settings/Window/CloseButton";
constexpr const char* Door = "Bar1921/Room_Bar1921/Door_Foyer1921";
std::string Key(const char* note) { return std::string("Bar1921/CloseUp_Piano/Piano/Keys/Key_") + note; }
std::string Record(const char* name) { return std::string("Bar1921/CloseUp_Gramophone/Gramophone/Records/Record_") + name; }
} // namespace Bar1921
namespace Foyer1921 {
constexpr const char* Scene = "Room_Foyer1921";
constexpr const char* Desk = "Foyer1921/Room_Foyer1921/Trigger_Desk";
constexpr const char* Telegraph = "Foyer1921/CloseUp_Desk1921/Trigger_Telegraph";
constexpr const char* Safe = "Foyer1921/CloseUp_Desk1921/Trigger_Safe";
constexpr const char* Key = "Foyer1921/CloseUp_Telegraph/Telegraph/Key";
constexpr const char* Telegram = "Foyer1921/CloseUp_Telegraph/Telegraph/Ticker/Printed/Item_Telegram";
constexpr const char* Dial = "Foyer1921/CloseUp_Safe/Safe/Door/Dial";
constexpr const char* Notebook = "Foyer1921/CloseUp_Safe/Open/Item_Notebook_04";
constexpr const char* Tablet = "Foyer1921/CloseUp_Safe/Open/Item_SigilTablet";
constexpr const char* BarDoor = "Foyer1921/Room_Foyer1921/Door_Bar1921";
} // namespace Foyer1921

namespace Marker {
constexpr const char* Eraser = "MainUI/InventoryPanel/SafeArea/MarkerColors/Eraser";
constexpr const char* Settings = "MainUI/MenuBar/Buttons/SettingsButton";
constexpr const char* ReturnToMenu = "MainUI/Settings/Window/Rows/List/ReturnToMenu";
} // namespace Marker

// Wheel i of the year-wheel shown on the workbench.
Target YearWheelDrum(int i)
{
    return {"year-wheel drum " + std::to_string(i + 1), [i]() -> Engine::SceneObject* {
                for (const auto& scene : Engine::World::Get().Scenes()) {
                    for (const auto& root : scene->Roots()) {
                        auto* machine = root->GetComponentInChildren<Vorn::TimeMachine>();
                        if (machine != nullptr && static_cast<size_t>(i) < machine->wheels.size()) {
                            Vorn::TimeMachineWheel* wheel = machine->wheels[static_cast<size_t>(i)].Get();
                            return wheel != nullptr ? &wheel->Object() : nullptr;
                        }
                    }
                }
                return nullptr;
            }};
}

// The fortune cookie's model on the workbench (the part that takes the taps).
Target CookieOnWorkbench()
{
    return {"the fortune cookie on the workbench", []() -> Engine::SceneObject* {
                auto* cookie = Engine::World::Get().FindComponent<Vorn::ZodiacCookie>(false);
                return cookie != nullptr ? &cookie->Object() : nullptr;
            }};
}

// The lift button of that save key sits in the cabin's panel.
Condition ButtonFitted(std::string saveKey)
{
    return {saveKey + " fitted", [saveKey] {
                const auto& save = Vorn::SaveFile::Current();
                return save != nullptr && save->IsElevatorButtonPresent(saveKey);
            },
            {}};
}

// The cable box's sockets hold these colours (by number, 0 for an empty socket).
Condition WiredFor(std::vector<int> colours)
{
    return {"the cable box wired", [colours] {
                const auto& save = Vorn::SaveFile::Current();
                return save != nullptr &&
                       save->GetInteractionElementSaveData<Vorn::WirePanelSaveData>()->CurrentConnectionState == colours;
            },
            {}};
}

// The cabin stands at the floor of that room.
Condition CabinAt(std::string room)
{
    return {"the cabin at " + room, [room] {
                const auto& save = Vorn::SaveFile::Current();
                return save != nullptr && save->ElevatorRoomTarget() == room;
            },
            {}};
}

// --- The bar's tools and reading --------------------------------------------------------------

Condition LighterInHand()
{
    return {"the lighter in hand", [] { return dynamic_cast<Vorn::LighterTool*>(Vorn::ToolBehaviour::ActiveTool()) != nullptr; }, {}};
}

// The model on the workbench reads, and is read (its camera at the page).
Condition Reading()
{
    return {"reading the item on the workbench", [] {
                const Vorn::ReadModeZoom* zoom = Tut::CurrentReadMode();
                return zoom != nullptr && zoom->InReadMode && !zoom->IsAnimating();
            },
            {}};
}

Condition NotReading()
{
    return {"not reading", [] {
                const Vorn::ReadModeZoom* zoom = Tut::CurrentReadMode();
                return zoom == nullptr || (!zoom->InReadMode && !zoom->IsAnimating());
            },
            {}};
}

Condition ReadableOnWorkbench()
{
    return {"a readable item on the workbench", [] { return Tut::CurrentReadMode() != nullptr; }, {}};
}

Condition ReadModeTutorialDone()
{
    return {"the read-mode tutorial done", [] {
                const auto& save = Vorn::SaveFile::Current();
                const auto* sequence = Engine::World::Get().FindComponent<Tut::ReadModeTutorialSequence>(true);
                return save != nullptr && save->ContainsSaveKey("ReadModeTutorial") && (sequence == nullptr || !sequence->IsPlaying());
            },
            {}};
}

// The read-mode tutorial shows the text of its step of that type (or has ended).
template <typename T>
Condition ReadModeStepShownOrDone(std::string name)
{
    return {"the read-mode tutorial at " + name + " or done", [] {
                const auto* sequence = Engine::World::Get().FindComponent<Tut::ReadModeTutorialSequence>(true);
                if (sequence == nullptr || !sequence->IsPlaying()) {
                    return ReadModeTutorialDone().holds();
                }
                const Tut::Tutorial* current = sequence->Current();
                Vorn::UI::TutorialPanel* panel = nullptr;
                return dynamic_cast<const T*>(current) != nullptr && Vorn::UI::Panel::TryGet("TutorialPanel", panel) &&
                       panel->IsOpen() && !panel->Transitioning() && panel->ViewModel() == current->textKey;
            },
            {}};
}

template <typename T>
Condition ReadModeStepPast(std::string name)
{
    return {"the read-mode tutorial past " + name, [] {
                const auto* sequence = Engine::World::Get().FindComponent<Tut::ReadModeTutorialSequence>(true);
                return sequence == nullptr || !sequence->IsPlaying() || dynamic_cast<const T*>(sequence->Current()) == nullptr;
            },
            {}};
}

// --- The marker and the notebook's drawing ---------------------------------------------------------

Condition MarkerInHand()
{
    return {"the marker in hand", [] { return dynamic_cast<Vorn::MarkerTool*>(Vorn::ToolBehaviour::ActiveTool()) != nullptr; }, {}};
}

Condition EraserInHand()
{
    return {"the eraser in hand", [] { return dynamic_cast<Vorn::EraserTool*>(Vorn::ToolBehaviour::ActiveTool()) != nullptr; }, {}};
}

Condition NoToolInHand()
{
    return {"no tool in hand", [] { return Vorn::ToolBehaviour::ActiveTool() == nullptr; }, {}};
}

Condition MarkerTutorialAt(std::string step, std::function<bool(const Tut::Tutorial*)> is)
{
    return {"the marker tutorial at " + step, [is] {
                // Its text shown: the step listens from then on.
                const auto* sequence = Engine::World::Get().FindComponent<Tut::MarkerTutorialSequence>(true);
                const Tut::Tutorial* current = sequence != nullptr && sequence->IsPlaying() ? sequence->Current() : nullptr;
                Vorn::UI::TutorialPanel* panel = nullptr;
                return current != nullptr && is(current) && Vorn::UI::Panel::TryGet("TutorialPanel", panel) && panel->IsOpen() &&
                       !panel->Transitioning() && panel->ViewModel() == current->textKey;
            },
            {}};
}

Condition MarkerTutorialDone()
{
    return {"the marker tutorial done", [] {
                const auto& save = Vorn::SaveFile::Current();
                const auto* sequence = Engine::World::Get().FindComponent<Tut::MarkerTutorialSequence>(true);
                return save != nullptr && save->ContainsSaveKey("MarkerTutorial") && (sequence == nullptr || !sequence->IsPlaying());
            },
            {}};
}

// What the walkthrough drew on the notebook: the painted pixels of its most painted page, the page
// shown while drawing, and that page's ink as it was.
struct Drawing {
    size_t pixels = 0;
    int page = -1;
    std::vector<uint8_t> ink;
};

Drawing& Drawn()
{
    static Drawing drawn;
    return drawn;
}

// The stroke goes across the letter's first line; its middle is where the walkthrough looks for it.
constexpr Engine::Vector2 StrokeFrom{0.44f, 0.52f};
constexpr Engine::Vector2 StrokeTo{0.58f, 0.46f};

Vorn::Notebook* NotebookShown()
{
    Engine::SceneObject* item = Tut::ToolTutorial::CurrentItem();
    return item != nullptr ? item->GetComponentInChildren<Vorn::Notebook>(true) : nullptr;
}

Engine::Paintable* InkOf(const Vorn::Notebook& book, int page)
{
    const Vorn::Page* sheet = book.GetPage(page);
    return sheet != nullptr ? sheet->Object().GetComponentInChildren<Engine::Paintable>(true) : nullptr;
}

std::vector<uint8_t> PixelsOf(Engine::Paintable& ink)
{
    const Engine::PaintTexture& texture = ink.Texture();
    const uint8_t* pixels = texture.Pixels();
    return {pixels, pixels + static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()) * 4};
}

// The page on the workbench holds a stroke (and the walkthrough remembers it).
Condition DrawnOnPage()
{
    return {"a stroke on the notebook's page", [] {
                Drawing& drawn = Drawn();
                drawn.pixels = Tut::MarkerTutorial_UseMarker::PaintedPixels();
                const Vorn::Notebook* book = NotebookShown();
                Engine::Paintable* ink = book != nullptr ? InkOf(*book, book->CurrentPageIndex()) : nullptr;
                if (drawn.pixels < 64 || ink == nullptr || !ink->HasTexture()) {
                    return false;
                }
                drawn.page = book->CurrentPageIndex();
                drawn.ink = PixelsOf(*ink);
                return true;
            },
            [] { return std::to_string(Tut::MarkerTutorial_UseMarker::PaintedPixels()) + " pixels painted"; }};
}

// After the reload: the notebook's pages hold exactly as many painted pixels as drawn before.
Condition DrawingCameBack()
{
    return {"the drawing back on the notebook's page", [] {
                return Drawn().pixels >= 64 && Tut::MarkerTutorial_UseMarker::PaintedPixels() == Drawn().pixels;
            },
            [] {
                return std::to_string(Tut::MarkerTutorial_UseMarker::PaintedPixels()) + " pixels painted, " +
                       std::to_string(Drawn().pixels) + " drawn before";
            }};
}

// What a player sees: the page drawn on is the one shown, at rest, its ink pixel for pixel as drawn,
// and the nearest surface under the stroke's middle on the screen is that ink, painted there.
std::string StrokeUnseenBecause()
{
    const Drawing& drawn = Drawn();
    const Vorn::Notebook* book = NotebookShown();
    if (book == nullptr || drawn.page < 0) {
        return "no notebook shown, or nothing drawn";
    }
    if (book->CurrentPageIndex() != drawn.page) {
        return "page " + std::to_string(book->CurrentPageIndex()) + " shown, the stroke is on page " + std::to_string(drawn.page);
    }
    for (int i = 0; i < book->PageCount(); ++i) {
        if (!book->GetPage(i)->IsIdle()) {
            return "page " + std::to_string(i) + " still turning";
        }
    }
    Engine::Paintable* ink = InkOf(*book, drawn.page);
    if (ink == nullptr || !ink->IsActiveAndEnabled() || !ink->HasTexture()) {
        return "the page's ink is off";
    }
    if (PixelsOf(*ink) != drawn.ink) {
        return "the page's ink differs from the stroke drawn";
    }
    const auto* camera = Tut::ToolTutorial::CurrentItem()->GetComponentInChildren<Engine::Camera>(true);
    if (camera == nullptr) {
        return "no item camera";
    }
    const auto hit = Engine::Paintable::RaycastAll(camera->ScreenPointToRay(Detail::ShareOfScreen((StrokeFrom + StrokeTo) * 0.5f)),
                                                   camera->cullingMask);
    if (!hit || hit->paintable != ink) {
        return "another surface under the stroke's middle";
    }
    const Engine::PaintTexture& texture = ink->Texture();
    const Engine::Vector2 at = Engine::UvToPixel(texture, hit->hit.uv);
    // The brush is wider than this: any of the nearest few pixels painted will do.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = static_cast<int>(at.x) + dx;
            const int y = static_cast<int>(at.y) + dy;
            if (x >= 0 && y >= 0 && x < texture.Width() && y < texture.Height() &&
                texture.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(texture.Width()) + static_cast<size_t>(x)) * 4 + 3] >= 128) {
                return {};
            }
        }
    }
    return "no paint under the stroke's middle";
}

Condition StrokeShown()
{
    return {"the stroke on the page shown, where it was drawn", [] { return StrokeUnseenBecause().empty(); },
            [] { return StrokeUnseenBecause(); }};
}

Condition NotebookPageAt(int page)
{
    return {"the notebook at page " + std::to_string(page), [page] {
                const Vorn::Notebook* book = NotebookShown();
                return book != nullptr && book->CurrentPageIndex() == page;
            },
            {}};
}

Condition NotebookPageBelow(int page)
{
    return {"the notebook before page " + std::to_string(page), [page] {
                const auto& save = Vorn::SaveFile::Current();
                return save != nullptr && save->CurrentNotebookPage() < page;
            },
            {}};
}

// The settings' volume stands at the step (p 0, mf 1, f 2).
Condition VolumeStep(int step)
{
    return {"the volume at step " + std::to_string(step), [step] {
                const auto& save = Vorn::SaveFile::Current();
                return save != nullptr && save->SoundVolume() == step;
            },
            {}};
}

// The player's volume set to the step in the settings: the menu bar, the settings, a tap on the
// slider's step, the settings closed again.
void SetVolumeStep(Walkthrough& w, int step)
{
    const float share[] = {0.03f, 0.5f, 0.97f};
    w.Add(TapObject(Ui::Scene, Ui::MenuBarOpen).Named("open the menu bar"));
    w.Add(ThenWaitFor(TapObject(Ui::Scene, Bar1921::Settings), PanelOpen("Settings")).Named("open the settings"));
    w.Add(ThenWaitFor(TapOn(At(Ui::Scene, Bar1921::VolumeSlider, {share[step], 0.5f})), VolumeStep(step))
              .Named("the volume to step " + std::to_string(step)));
    w.Add(ThenWaitFor(TapObject(Ui::Scene, Bar1921::SettingsClose), PanelClosed("Settings")).Named("close the settings"));
}

// The record on the platter turned by a finger from above its centre a quarter turn, to the left
// (counter-clockwise as seen) or to the right; its label's kestrel goes with it.
Step QuarterTurn(const std::string& record, bool left)
{
    // From 0.35 of the record's width above its centre, round to as far beside it.
    const float r = 0.35f * 1.9f / 5.625f;
    return Drag(At(Bar1921::Scene, record, {0.5f, 0.85f}), {left ? -r : r, -r}, 0.5)
        .Named(std::string("turn the record a quarter to the ") + (left ? "left" : "right"));
}

} // namespace

Walkthrough NewGameChapter(const GameWalkthroughOptions& options)
{
    Walkthrough w;
    w.Add(WaitFor(AllOf({SceneActive("MainMenu"), LoaderIdle()})).Named("boot to the main menu").Within(30));
    w.Add(WaitFor(PanelOpen("ProfileSelection")).Named("the profile screen"));
    w.Add(Require(FirstStart()).Named("a first start"));
    w.Add(Tap(FirstProfileSlot()).Named("tap the first empty slot"));
    w.Add(TypeLine(options.profileName));
    w.Add(Checkpoint("main_menu", AllOf({PanelOpen("MainMenu_UI"), ScreenSettled()})));
    w.Add(Tap(StartButton()).Named("tap Start"));
    w.Add(PlayThroughIntroduction());
    w.Add(Checkpoint("first_room", RoomReady()).Within(60));
    return w;
}

Walkthrough MainTutorialChapter()
{
    Walkthrough w;
    w.Add(StopUnless(AllOf({ContentHas(Foyer::Scene), RoomReady(Foyer::Scene)}),
                     "the main tutorial plays in Room_Foyer, which is not the first room yet "
                     "(content/data/LoadRequest_Game.json names it)")
              .Named("go on in Room_Foyer"));
    // 1. Something glints on the door mat; its popup closes with a tap beside it.
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_CollectItem>("Tutorial_CollectItem")).Within(30));
    w.Add(TapObject(Foyer::Scene, Foyer::Key).Named("collect the key from the door mat"));
    w.Add(CloseItemPopup());
    // 2. and 3. The bag, and the key onto the workbench.
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_OpenInventory>("Tutorial_OpenInventory")));
    w.Add(TapObject(Ui::Scene, Ui::Bag).Named("open the bag"));
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_SelectItem>("Tutorial_SelectItem")));
    w.Add(Tap(SlotOf("Item_CheckInKey")).Named("put the key on the workbench"));
    w.Add(Checkpoint("item_on_workbench", AllOf({OnWorkbench("Item_CheckInKey"), ScreenSettled()})));
    // 4. and 5. Turn it over, then look closer at the holes in its tag.
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_RotateItem>("Tutorial_RotateItem")));
    w.Add(RepeatUntil(Swipe({0.35f, 0.5f}, {0.75f, 0.5f}), TutorialPast<Tut::Tutorial_RotateItem>("Tutorial_RotateItem"))
              .Named("turn the key over"));
    // (The zoom step may also end by itself when turning the key moved it far enough.)
    w.Add(WaitFor(AnyOf({TutorialAt<Tut::Tutorial_ZoomItem>("Tutorial_ZoomItem"),
                         TutorialAt<Tut::Tutorial_CloseInventory>("Tutorial_CloseInventory")})));
    w.Add(RepeatUntil(Pinch(0.1f, 0.5f), TutorialPast<Tut::Tutorial_ZoomItem>("Tutorial_ZoomItem"))
              .Named("spread two fingers over the tag"));
    // 6. Close the bag.
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_CloseInventory>("Tutorial_CloseInventory")));
    w.Add(TapObject(Ui::Scene, Ui::InventoryClose).Named("close the bag with the arrow"));
    // 7. and 8. The reception desk, then the guest-book box.
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_CloseUp>("Tutorial_CloseUp")));
    w.Add(OpenCloseUp(Foyer::Scene, Foyer::Desk, "CloseUp_Reception"));
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_CloseUp>("Tutorial_CloseUp")));
    w.Add(OpenCloseUp(Foyer::Scene, Foyer::Box, "CloseUp_CheckInBox"));
    // 9. Turn a ring: the first goes to the code's first digit at once.
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_UseInteractiveElement>("Tutorial_UseInteractiveElement")));
    w.Add(DragRingTo(Foyer::Scene, Foyer::Rings[0], 2).Named("turn ring 1 to 2"));
    // 10. The arrow back.
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_NavigationArrow>("Tutorial_NavigationArrow")));
    w.Add(Back("CloseUp_Reception"));
    // 11. to 13. The menu bar, the light bulb, the first hint card held until it fills (2 s).
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_OpenMenuBar>("Tutorial_OpenMenuBar")));
    w.Add(TapObject(Ui::Scene, Ui::MenuBarOpen).Named("open the menu bar"));
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_OpenHintPanel>("Tutorial_OpenHintPanel")));
    // (A remark still open steps aside while the bar is unfolded: the light bulb is free.)
    w.Add(TapObject(Ui::Scene, Ui::HintButton).Named("tap the light bulb"));
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_UseHint>("Tutorial_UseHint")));
    w.Add(Hold(Ui::Scene, Ui::FirstHintCard, 2.5).Named("hold the first hint card until it fills"));
    w.Add(TapObject(Ui::Scene, Ui::HintMenuClose).Named("close the hint menu"));
    // 14. Tap to begin.
    w.Add(WaitFor(TutorialAt<Tut::Tutorial_USP>("Tutorial_USP")));
    w.Add(TapOn(At(Ui::Scene, Ui::TutorialText)).Named("tap to begin"));
    w.Add(Checkpoint("tutorial_done", AllOf({MainTutorialDone(), ScreenSettled()})));
    return w;
}

Walkthrough FoyerChapter()
{
    Walkthrough w;
    w.Add(StopUnless(MainTutorialDone(), "the foyer's puzzle comes after the main tutorial").Named("go on after the tutorial"));
    // The key's tag, read in the tutorial: 2-4-1-3.
    w.Add(OpenCloseUp(Foyer::Scene, Foyer::Box, "CloseUp_CheckInBox"));
    DialCode(w, Foyer::Scene, Foyer::Rings, {2, 4, 1, 3});
    w.Add(Checkpoint("check_in_open", AllOf({Solved("Puzzle_CheckIn"), ScreenSettled()})));
    Take(w, Foyer::Scene, Foyer::Notebook, "Item_Notebook_01", "take the notebook");
    w.Add(Back("CloseUp_Reception"));
    w.Add(Back(""));
    // The bar door: the first tap unlocks it, the second goes through.
    w.Add(TapObject(Foyer::Scene, Foyer::BarDoor).Named("unlock the bar door"));
    w.Add(TapObject(Foyer::Scene, Foyer::BarDoor).Named("go through the bar door"));
    w.Add(Checkpoint("bar", RoomReady(Bar::Scene)).Within(30));
    return w;
}

Walkthrough BarChapter()
{
    Walkthrough w;
    w.Add(StopUnless(AllOf({ContentHas(Bar::Scene), RoomReady(Bar::Scene)}), "the bar comes after the foyer")
              .Named("go on in Room_Bar"));
    // The poster: "$3_5", dead or alive.
    w.Add(OpenCloseUp(Bar::Scene, Bar::Poster, "CloseUp_Poster"));
    w.Add(Back(""));
    // The burnt corner: "7", and "ALIVE only" on its back.
    w.Add(OpenCloseUp(Bar::Scene, Bar::Fireplace, "CloseUp_Fireplace"));
    Take(w, Bar::Scene, Bar::PosterCorner, "Item_PosterCorner", "take the burnt corner");
    w.Add(Back(""));
    // The strongbox: Alive, 3, 7, 5 (ring 1 holds DeadOrAlive, Dead, Alive).
    w.Add(OpenCloseUp(Bar::Scene, Bar::Strongbox, "CloseUp_Strongbox"));
    DialCode(w, Bar::Scene, Bar::Rings, {2, 3, 7, 5});
    w.Add(Checkpoint("strongbox_open", AllOf({Solved("Puzzle_Strongbox"), ScreenSettled()})));
    Take(w, Bar::Scene, Bar::Lighter, "Item_Lighter", "take the lighter");
    Take(w, Bar::Scene, Bar::LiftButton, "Item_ElevatorButton_1", "take the lift button");
    w.Add(Back(""));
    // The ice chest behind the counter.
    w.Add(OpenCloseUp(Bar::Scene, Bar::Counter, "CloseUp_Counter"));
    w.Add(OpenCloseUp(Bar::Scene, Bar::IceChest, "CloseUp_IceChest"));
    Take(w, Bar::Scene, Bar::IceCube, "Item_IceCube", "take the ice cube");
    // Melt it: the cube on the workbench, the lighter's flame held to it; then read the note.
    w.Add(TapObject(Ui::Scene, Ui::Bag).Named("open the bag"));
    w.Add(Tap(SlotOf("Item_IceCube")).Named("put the ice cube on the workbench"));
    w.Add(Checkpoint("ice_cube_on_workbench", AllOf({OnWorkbench("Item_IceCube"), ScreenSettled()})));
    // The lighter tutorial: take the lighter up, hold the flame on the cube (past three quarters it
    // melts by itself), and the note is in the bag; the lighter is put down.
    w.Add(ThenWaitFor(Tap(SlotOf("Item_Lighter")), LighterInHand()).Named("take up the lighter"));
    w.Add(RepeatUntil(Swipe({0.5f, 0.5f}, {0.51f, 0.52f}, 6.0), Holding("Item_IceNote"), 3).Named("hold the flame to the cube"));
    w.Add(WaitFor(AllOf({Holding("Item_IceNote"), Not(LighterInHand())})).Within(20));
    // Read it: the read-mode tutorial, the first time something reads (spread, scroll, pinch).
    w.Add(WaitFor(AllOf({ReadableOnWorkbench(), ReadModeStepShownOrDone<Tut::ReadModeTutorial_Enter>("ReadModeTutorial_Enter")}))
              .Within(20));
    w.Add(RepeatUntil(Pinch(0.1f, 0.5f), Reading()).Named("spread two fingers over the note"));
    w.Add(WaitFor(ReadModeStepShownOrDone<Tut::ReadModeTutorial_Scroll>("ReadModeTutorial_Scroll")));
    w.Add(RepeatUntil(Swipe({0.5f, 0.6f}, {0.5f, 0.45f}, 0.6), ReadModeStepPast<Tut::ReadModeTutorial_Scroll>("ReadModeTutorial_Scroll"))
              .Named("move along the note"));
    w.Add(Swipe({0.5f, 0.45f}, {0.5f, 0.6f}, 0.6).Named("and back to its middle"));
    w.Add(Checkpoint("ice_note", AllOf({Holding("Item_IceNote"), Reading(),
                                        ReadModeStepShownOrDone<Tut::ReadModeTutorial_Exit>("ReadModeTutorial_Exit"), ScreenSettled()})));
    w.Add(RepeatUntil(Pinch(0.5f, 0.1f), NotReading()).Named("pinch to stop reading"));
    w.Add(WaitFor(ReadModeTutorialDone()));
    return w;
}

Walkthrough LiftChapter()
{
    Walkthrough w;
    w.Add(StopUnless(AllOf({ContentHas(Lift::Scene), ContentHas("Room_Suite")}), "the lift comes after the bar")
              .Named("go on to the lift"));
    // Back to the foyer, the bag shut.
    w.Add(When(PanelOpen("InventoryPanel"), TapObject(Ui::Scene, Ui::InventoryClose).Named("close the bag")));
    w.Add(Back("CloseUp_Counter"));
    w.Add(Back(""));
    w.Add(TapObject(Bar::Scene, Bar::Door).Named("go back to the foyer"));
    w.Add(WaitFor(RoomReady(Foyer::Scene)).Within(30));
    // The lift gate calls the cabin down to the ground floor.
    w.Add(OpenCloseUp(Foyer::Scene, Foyer::LiftGateView, "CloseUp_LiftGate"));
    w.Add(TapObject(Foyer::Scene, Foyer::LiftGate).Named("step through the lift gate"));
    w.Add(WaitFor(RoomReady(Lift::Scene)).Within(30));
    w.Add(CloseRemark());
    w.Add(Checkpoint("lift_cabin", AllOf({RoomReady(Lift::Scene), ScreenSettled()})));
    // The "L" button lies on the cabin floor.
    w.Add(OpenCloseUp(Lift::Scene, Lift::CabinFloor, "CloseUp_CabinFloor"));
    Take(w, Lift::Scene, Lift::ButtonL, "Item_ElevatorButton_L", "take the L button");
    w.Add(Back(""));
    // The cable box, entered holding both buttons: both fly into their seats.
    w.Add(OpenCloseUp(Lift::Scene, Lift::CableBox, "CloseUp_CableBox"));
    w.Add(WaitFor(AllOf({ButtonFitted("ElevatorButton_L"), ButtonFitted("ElevatorButton_1")})).Named("both buttons fitted"));
    w.Add(WaitFor(Tappable(Lift::Scene, Lift::Button1)).Named("the buttons settled in their seats").Within(10));
    // The ice note's wiring for floor 1: red, -, green, purple, -.
    w.Add(DragOnto(Lift::Scene, Lift::Plug("Red"), Lift::Scene, Lift::Socket(1)).Named("plug red into S1"));
    w.Add(DragOnto(Lift::Scene, Lift::Plug("Green"), Lift::Scene, Lift::Socket(3)).Named("plug green into S3"));
    w.Add(DragOnto(Lift::Scene, Lift::Plug("Purple"), Lift::Scene, Lift::Socket(4)).Named("plug purple into S4"));
    w.Add(Checkpoint("lift_wired", AllOf({WiredFor({4, 0, 3, 1, 0}), ScreenSettled()})));
    w.Add(TapObject(Lift::Scene, Lift::Button1).Named("press 1"));
    // The ride: back in the cabin, seven seconds up, then the gate opens onto the suite.
    w.Add(WaitFor(Solved("Puzzle_LiftUp")).Named("the ride to floor 1 begins").Within(10));
    w.Add(WaitFor(AllOf({CabinAt("Room_Suite"), ScreenSettled()})).Named("the cabin at floor 1").Within(30));
    w.Add(TapObject(Lift::Scene, Lift::Door).Named("step out on floor 1"));
    w.Add(Checkpoint("first_floor", RoomReady("Room_Suite")).Within(30));
    return w;
}

Walkthrough MarkerChapter()
{
    Walkthrough w;
    w.Add(StopUnless(AllOf({ContentHas(Suite::Scene), RoomReady(Suite::Scene)}), "the marker lies in the suite")
              .Named("go on in Room_Suite"));
    w.Add(CloseRemark());
    // Edda's marker lies in the pen tray on the desk.
    w.Add(OpenCloseUp(Suite::Scene, Suite::Desk, "CloseUp_Desk"));
    Take(w, Suite::Scene, Suite::Marker, "Item_Marker", "take the marker");
    w.Add(Back(""));
    // The notebook on the workbench, read (spread two fingers), then the marker's tutorial.
    w.Add(TapObject(Ui::Scene, Ui::Bag).Named("open the bag"));
    w.Add(Tap(SlotOf("Item_Notebook_01")).Named("put the notebook on the workbench"));
    w.Add(WaitFor(AllOf({OnWorkbench("Item_Notebook_01"), ReadableOnWorkbench(), ScreenSettled()})).Within(20));
    w.Add(RepeatUntil(Pinch(0.1f, 0.5f), Reading()).Named("spread two fingers over the notebook"));
    w.Add(WaitFor(MarkerTutorialAt("drawing", [](const Tut::Tutorial* t) {
        return dynamic_cast<const Tut::MarkerTutorial_UseMarker*>(t) != nullptr;
    })).Within(20));
    w.Add(ThenWaitFor(Tap(SlotOf("Item_Marker")), MarkerInHand()).Named("take up the marker"));
    w.Add(RepeatUntil(Swipe(StrokeFrom, StrokeTo, 0.6), DrawnOnPage()).Named("draw a stroke on the page"));
    w.Add(Checkpoint("notebook_marker", AllOf({DrawnOnPage(), StrokeShown(), MarkerInHand(), ScreenSettled()})));
    w.Add(WaitFor(MarkerTutorialAt("erasing", [](const Tut::Tutorial* t) {
        return dynamic_cast<const Tut::MarkerTutorial_UseEraser*>(t) != nullptr;
    })).Within(10));
    // The eraser touches the page away from the stroke: the step ends on the touch alone.
    w.Add(TapObject(Ui::Scene, Marker::Eraser).Named("choose the eraser"));
    w.Add(Require(EraserInHand()).Named("the eraser in hand"));
    w.Add(ThenWaitFor(Swipe({0.5f, 0.64f}, {0.51f, 0.64f}, 0.2), MarkerTutorialAt("putting down", [](const Tut::Tutorial* t) {
        return dynamic_cast<const Tut::MarkerTutorial_StopUsingMarker*>(t) != nullptr;
    })).Named("touch the page with the eraser").Within(5));
    w.Add(ThenWaitFor(Tap(SlotOf("Item_Marker")), NoToolInHand()).Named("put the marker down"));
    w.Add(WaitFor(MarkerTutorialDone()).Within(10));
    w.Add(Require(DrawnOnPage()).Named("the stroke is on the page"));
    // Reload: the bag shut (the drawing is stored), back to the main menu, and Continue.
    w.Add(TapObject(Ui::Scene, Ui::InventoryClose).Named("close the bag"));
    w.Add(WaitFor(PanelClosed("InventoryPanel")));
    w.Add(TapObject(Ui::Scene, Ui::MenuBarOpen).Named("open the menu bar"));
    w.Add(TapObject(Ui::Scene, Marker::Settings).Named("open the settings"));
    // The last row of the settings: scroll the list until it is in view.
    w.Add(RepeatUntil(Swipe({0.5f, 0.3f}, {0.5f, 0.75f}, 0.5), Tappable(Ui::Scene, Marker::ReturnToMenu), 4)
              .Named("scroll down the settings"));
    w.Add(TapObject(Ui::Scene, Marker::ReturnToMenu).Named("back to the main menu"));
    w.Add(WaitFor(AllOf({SceneActive("MainMenu"), LoaderIdle(), PanelOpen("MainMenu_UI")})).Within(30));
    w.Add(Tap(StartButton()).Named("tap Continue"));
    w.Add(WaitFor(RoomReady(Suite::Scene)).Within(60));
    w.Add(CloseRemark());
    // The drawing came back, pixel for pixel; then leaf on by dragging the page.
    w.Add(TapObject(Ui::Scene, Ui::Bag).Named("open the bag"));
    w.Add(Tap(SlotOf("Item_Notebook_01")).Named("the notebook on the workbench again"));
    w.Add(WaitFor(AllOf({OnWorkbench("Item_Notebook_01"), ReadableOnWorkbench(), ScreenSettled()})).Within(20));
    w.Add(WaitFor(DrawingCameBack()).Within(5));
    w.Add(RepeatUntil(Pinch(0.1f, 0.5f), Reading()).Named("read the notebook"));
    // The first notebook opens at its last page, the letter, with the stroke where it was drawn.
    w.Add(WaitFor(StrokeShown()).Within(10));
    // A drag to the right turns back to the cover, a drag to the left on to the letter again.
    w.Add(RepeatUntil(Swipe({0.32f, 0.5f}, {0.62f, 0.5f}, 0.4), NotebookPageBelow(1)).Named("turn a page back by dragging"));
    w.Add(WaitFor(NotebookPageAt(0)).Named("the cover on top").Within(10));
    w.Add(RepeatUntil(Swipe({0.62f, 0.5f}, {0.32f, 0.5f}, 0.4), NotebookPageAt(1)).Named("turn on to the letter by dragging"));
    w.Add(Checkpoint("notebook_drawing", AllOf({DrawingCameBack(), StrokeShown(), ScreenSettled()})).Within(10));
    // Done reading: the bag shut again, the suite in view.
    w.Add(RepeatUntil(Pinch(0.5f, 0.1f), NotReading()).Named("pinch to stop reading"));
    w.Add(TapObject(Ui::Scene, Ui::InventoryClose).Named("close the bag"));
    w.Add(WaitFor(PanelClosed("InventoryPanel")));
    return w;
}

Walkthrough SuiteChapter()
{
    Walkthrough w;
    w.Add(StopUnless(AllOf({RoomReady(Suite::Scene), ContentHas(Suite::Scene1921)}), "the suite comes after the lift")
              .Named("go on in Room_Suite"));
    w.Add(CloseRemark());
    // The empty cabinet: a ring in the dust where a vase stood.
    w.Add(OpenCloseUp(Suite::Scene, Suite::Cabinet, "CloseUp_EmptyCabinet"));
    w.Add(Checkpoint("empty_cabinet", ScreenSettled()));
    w.Add(Back(""));
    // The globe: the letterhead's 52° N, 7° W.
    w.Add(OpenCloseUp(Suite::Scene, Suite::Globe, "CloseUp_Globe"));
    const int latitude[3] = {5, 2, 7};
    for (int i = 0; i < 3; ++i) {
        w.Add(TurnDialTo(Suite::Scene, Suite::Dials[i], latitude[i]));
    }
    w.Add(Checkpoint("globe_open", AllOf({Solved("Puzzle_Globe"), ScreenSettled()})));
    Take(w, Suite::Scene, Suite::Label, "Item_LuggageLabel", "take the luggage label");
    w.Add(Back(""));
    // The briefcase on the desk: on a desktop the notice stands in for turning the phone.
    w.Add(OpenCloseUp(Suite::Scene, Suite::Desk, "CloseUp_Desk"));
    w.Add(Checkpoint("desk", ScreenSettled()));
    w.Add(OpenCloseUp(Suite::Scene, Suite::Briefcase, "CloseUp_Briefcase"));
    const Condition noAccelerometer{"no accelerometer", [] { return !Engine::Input::AccelerometerAvailable(); }, {}};
    w.Add(Checkpoint("briefcase_notice", AllOf({AnyOf({PanelOpen("Panel_NoAccelerometer"), Not(noAccelerometer)}), ScreenSettled()})));
    w.Add(When(noAccelerometer, ThenWaitFor(TapObject(Suite::Scene, Suite::NoticeClose), PanelClosed("Panel_NoAccelerometer"))
                                    .Named("read the notice and close it")));
    // The label's pairs: circle over triangle, upside-down pentagon over pentagon, upside-down
    // triangle over circle (each the ring's second symbol).
    for (int i = 0; i < 3; ++i) {
        w.Add(DragRingTo(Suite::Scene, Suite::Rings[i], 1));
    }
    w.Add(Checkpoint("briefcase_open", AllOf({Solved("Puzzle_Briefcase"), ScreenSettled()})).Within(30));
    Take(w, Suite::Scene, Suite::YearWheel, "Item_TimeMachine", "take the year-wheel");
    Take(w, Suite::Scene, Suite::Notebook, "Item_Notebook_02", "take the second notebook");
    // The new notebook opens at its cipher page: the digits beside the year-wheel's signs.
    w.Add(TapObject(Ui::Scene, Ui::Bag).Named("open the bag"));
    w.Add(Tap(SlotOf("Item_Notebook_02")).Named("put the second notebook on the workbench"));
    w.Add(Checkpoint("cipher_page", AllOf({OnWorkbench("Item_Notebook_02"), ScreenSettled()}), 2.5));
    // The year-wheel on the workbench: 1921 from the cipher, each drum by touch.
    w.Add(Tap(SlotOf("Item_TimeMachine")).Named("put the year-wheel on the workbench"));
    w.Add(Checkpoint("year_wheel_on_workbench", AllOf({OnWorkbench("Item_TimeMachine"), ScreenSettled()})));
    const int year[4] = {1, 9, 2, 1};
    for (int i = 0; i < 4; ++i) {
        w.Add(DragRingTo(YearWheelDrum(i), year[i]).Named("turn drum " + std::to_string(i + 1) + " to " + std::to_string(year[i])));
    }
    // The tunnel, and the suite of 1921.
    w.Add(WaitFor(RoomReady(Suite::Scene1921)).Named("the journey to 1921").Within(60));
    w.Add(Checkpoint("arrived_1921", AllOf({RoomReady(Suite::Scene1921), Solved("Puzzle_Journey1921"), ScreenSettled()}))
              .Within(30));
    return w;
}

Walkthrough Suite1921Chapter()
{
    Walkthrough w;
    w.Add(StopUnless(RoomReady(Suite1921::Scene), "the suite of 1921 comes after the journey").Named("go on in Room_Suite1921"));
    w.Add(CloseRemark());
    // The vase behind the glass: its front, then its back and base in the cabinet's mirror.
    w.Add(OpenCloseUp(Suite1921::Scene, Suite1921::Cabinet, "CloseUp_VaseCabinet"));
    w.Add(Checkpoint("vase_front", ScreenSettled()));
    w.Add(OpenCloseUp(Suite1921::Scene, Suite1921::Mirror, "CloseUp_CabinetMirror"));
    w.Add(Checkpoint("vase_mirror", ScreenSettled()));
    w.Add(Back("CloseUp_VaseCabinet"));
    w.Add(Back(""));
    // The insurer's form on the desk: blue glaze, two handles, painted kestrel, signed base.
    w.Add(OpenCloseUp(Suite1921::Scene, Suite1921::Desk, "CloseUp_InsuranceForm"));
    for (const char* property : {"BlueGlaze", "TwoHandles", "PaintedKestrel", "SignedBase"}) {
        w.Add(TapObject(Suite1921::Scene, Suite1921::Box(property)).Named(std::string("tick ") + property));
    }
    w.Add(Checkpoint("form_released", AllOf({Solved("Puzzle_VaseForm"), ScreenSettled()})).Within(10));
    w.Add(Back(""));
    // The cabinet stands open: the vase (which uncovers the stand behind it).
    w.Add(OpenCloseUp(Suite1921::Scene, Suite1921::Cabinet, "CloseUp_VaseCabinet"));
    w.Add(WaitFor(ObjectActive(Suite1921::Scene, Suite1921::CabinetOpen)).Named("the cabinet open").Within(10));
    Take(w, Suite1921::Scene, Suite1921::Vase, "Item_Vase", "take the vase");
    w.Add(Back(""));
    // The fortune cookie on the tea tray, cracked on the workbench: two taps it shivers, the third cracks it.
    w.Add(OpenCloseUp(Suite1921::Scene, Suite1921::TeaTable, "CloseUp_TeaTray"));
    Take(w, Suite1921::Scene, Suite1921::Cookie, "Item_FortuneCookie", "take the fortune cookie");
    w.Add(Back(""));
    w.Add(TapObject(Ui::Scene, Ui::Bag).Named("open the bag"));
    w.Add(Tap(SlotOf("Item_FortuneCookie")).Named("put the cookie on the workbench"));
    w.Add(WaitFor(AllOf({OnWorkbench("Item_FortuneCookie"), ScreenSettled()})).Within(20));
    // The model's taps come through the workbench's camera (the walkthrough aims them through it).
    w.Add(RepeatUntil(TapOn(CookieOnWorkbench()), Holding("Item_FortuneSlip"), 5).Named("tap the cookie until it cracks"));
    w.Add(WaitFor(ReadableOnWorkbench()).Within(10));
    w.Add(RepeatUntil(Pinch(0.1f, 0.5f), Reading()).Named("read the slip"));
    w.Add(Checkpoint("fortune_slip", AllOf({Holding("Item_FortuneSlip"), Reading(), ScreenSettled()})));
    w.Add(RepeatUntil(Pinch(0.5f, 0.1f), NotReading()).Named("pinch to stop reading"));
    w.Add(TapObject(Ui::Scene, Ui::InventoryClose).Named("close the bag"));
    w.Add(WaitFor(PanelClosed("InventoryPanel")));
    // The stand: each line of the slip puts a beast on its element.
    w.Add(OpenCloseUp(Suite1921::Scene, Suite1921::Stand, "CloseUp_ZodiacStand"));
    const std::pair<const char*, const char*> beasts[] = {
        {"Fire", "Horse"}, {"Water", "Rat"}, {"Wood", "Rabbit"}, {"Metal", "Monkey"}, {"Earth", "Ox"}};
    for (const auto& [element, animal] : beasts) {
        w.Add(DragOnto(Suite1921::Scene, Suite1921::Tile(animal), Suite1921::Scene, Suite1921::Slot(element))
                  .Named(std::string(animal) + " into " + element));
    }
    w.Add(WaitFor(AllOf({Solved("Puzzle_Zodiac"), ObjectActive(Suite1921::Scene, Suite1921::DrawerOpen)}))
              .Named("the drawer opens").Within(10));
    Take(w, Suite1921::Scene, Suite1921::SheetMusic, "Item_SheetMusic", "take the sheet music");
    w.Add(Checkpoint("sheet_music", AllOf({Holding("Item_SheetMusic"), ScreenSettled()})));
    return w;
}

// Down the suite's staircase to the foyer of 1921 and through the door into its bar.
Walkthrough Downstairs1921Chapter()
{
    Walkthrough w;
    w.Add(StopUnless(AllOf({Holding("Item_SheetMusic"), ContentHas(Foyer1921::Scene), ContentHas(Bar1921::Scene)}),
                     "the way down comes after the sheet music")
              .Named("go down in 1921"));
    w.Add(Back(""));
    w.Add(TapObject(Suite1921::Scene, Suite1921::Staircase).Named("go down the staircase"));
    w.Add(WaitFor(RoomReady(Foyer1921::Scene)).Within(30));
    w.Add(CloseRemark());
    w.Add(TapObject(Foyer1921::Scene, Foyer1921::BarDoor).Named("go into the bar"));
    w.Add(WaitFor(RoomReady(Bar1921::Scene)).Within(30));
    return w;
}

Walkthrough Bar1921Chapter()
{
    Walkthrough w;
    w.Add(StopUnless(AllOf({RoomReady(Bar1921::Scene), Holding("Item_SheetMusic")}),
                     "the bar of 1921 comes after the suite's sheet music")
              .Named("go on in Room_Bar1921"));
    w.Add(CloseRemark());
    // The sheet music: E G A G C' E under p p mf mf f f, the stickers naming the keys.
    w.Add(OpenCloseUp(Bar1921::Scene, Bar1921::Piano, "CloseUp_Piano"));
    const std::pair<int, std::vector<const char*>> melody[] = {{0, {"E4", "G4"}}, {1, {"A4", "G4"}}, {2, {"C5", "E4"}}};
    for (const auto& [step, notes] : melody) {
        SetVolumeStep(w, step);
        for (const char* note : notes) {
            w.Add(TapObject(Bar1921::Scene, Bar1921::Key(note)));
        }
    }
    w.Add(Checkpoint("piano", AllOf({Solved("Puzzle_Piano"), ScreenSettled()})).Within(10));
    // The curtain open: the gramophone behind it, the band's note on its lid.
    w.Add(Back(""));
    w.Add(OpenCloseUp(Bar1921::Scene, Bar1921::Bandstand, "CloseUp_Bandstand"));
    Take(w, Bar1921::Scene, Bar1921::BandNote, "Item_BandNote", "take the band's note");
    w.Add(OpenCloseUp(Bar1921::Scene, Bar1921::Gramophone, "CloseUp_Gramophone"));
    // Dusk, Midnight, Dawn from the bottom; the kestrels to the setting sun (left, 90), the clock
    // (down, 180) and the rising sun (right, 270).
    const std::pair<const char*, std::vector<bool>> records[] = {{"Dusk", {true}}, {"Midnight", {true, true}}, {"Dawn", {false}}};
    for (const auto& [name, turns] : records) {
        w.Add(DragOnto(Bar1921::Scene, Bar1921::Record(name), Bar1921::Scene, Bar1921::Platter)
                  .Named(std::string("the ") + name + " record onto the platter"));
        for (const bool left : turns) {
            w.Add(QuarterTurn(Bar1921::Record(name), left));
        }
    }
    // The waltz, the arm down, the drawer springs open.
    w.Add(WaitFor(Solved("Puzzle_Gramophone")).Named("the waltz plays").Within(15));
    w.Add(WaitFor(AllOf({ObjectActive(Bar1921::Scene, "Bar1921/CloseUp_Gramophone/Gramophone/Drawer/Open"), ScreenSettled()}))
              .Within(15));
    Take(w, Bar1921::Scene, Bar1921::Notebook, "Item_Notebook_03", "take the third notebook");
    w.Add(Checkpoint("gramophone", AllOf({Holding("Item_Notebook_03"), ScreenSettled()})));
    // Back to the foyer, where the telegraph waits.
    w.Add(Back("CloseUp_Bandstand"));
    w.Add(Back(""));
    w.Add(TapObject(Bar1921::Scene, Bar1921::Door).Named("back to the foyer"));
    w.Add(WaitFor(RoomReady(Foyer1921::Scene)).Within(30));
    return w;
}

Walkthrough Foyer1921Chapter()
{
    Walkthrough w;
    w.Add(StopUnless(RoomReady(Foyer1921::Scene), "the foyer of 1921 is reached down the suite's staircase")
              .Named("go on in Room_Foyer1921"));
    w.Add(CloseRemark());
    w.Add(OpenCloseUp(Foyer1921::Scene, Foyer1921::Desk, "CloseUp_Desk1921"));
    // The telegraph: the lamp asks who dug the tunnel; Edda always answered with his name.
    w.Add(OpenCloseUp(Foyer1921::Scene, Foyer1921::Telegraph, "CloseUp_Telegraph"));
    w.Add(KeyMorse(At(Foyer1921::Scene, Foyer1921::Key), ".... .- .-. .-. --- .--").Named("key harrow in Morse"));
    w.Add(Checkpoint("telegraph_reply", AllOf({Solved("Puzzle_Telegraph"), ScreenSettled()})).Within(20));
    Take(w, Foyer1921::Scene, Foyer1921::Telegram, "Item_Telegram", "take the telegram from the ticker");
    // The telegram read on the workbench: the safe's directions.
    w.Add(TapObject(Ui::Scene, Ui::Bag).Named("open the bag"));
    w.Add(Tap(SlotOf("Item_Telegram")).Named("put the telegram on the workbench"));
    w.Add(Checkpoint("telegram", AllOf({OnWorkbench("Item_Telegram"), ScreenSettled()})));
    w.Add(TapObject(Ui::Scene, Ui::InventoryClose).Named("close the bag"));
    w.Add(Back("CloseUp_Desk1921"));
    // The safe: 20 any way, left up to 65, right down to 40, never past the number.
    w.Add(OpenCloseUp(Foyer1921::Scene, Foyer1921::Safe, "CloseUp_Safe"));
    w.Add(TurnDialTo(At(Foyer1921::Scene, Foyer1921::Dial), 20, DialTurn::CounterClockwise).Named("turn the dial to 20"));
    w.Add(TurnDialTo(At(Foyer1921::Scene, Foyer1921::Dial), 65, DialTurn::CounterClockwise).Named("turn left up to 65"));
    w.Add(TurnDialTo(At(Foyer1921::Scene, Foyer1921::Dial), 40, DialTurn::Clockwise).Named("turn right down to 40"));
    w.Add(Checkpoint("safe_open", AllOf({Solved("Puzzle_Safe"), ScreenSettled()})).Within(30));
    Take(w, Foyer1921::Scene, Foyer1921::Notebook, "Item_Notebook_04", "take the fourth notebook");
    Take(w, Foyer1921::Scene, Foyer1921::Tablet, "Item_SigilTablet", "take the slate tablet");
    return w;
}

Walkthrough GameWalkthrough(const GameWalkthroughOptions& options)
{
    Walkthrough w;
    w.Add(NewGameChapter(options));
    w.Add(MainTutorialChapter());
    w.Add(FoyerChapter());
    w.Add(BarChapter());
    w.Add(LiftChapter());
    w.Add(MarkerChapter());
    w.Add(SuiteChapter());
    w.Add(Suite1921Chapter());
    w.Add(Downstairs1921Chapter());
    w.Add(Bar1921Chapter());
    w.Add(Foyer1921Chapter());
    w.ExpectEnd(ExpectedLastCheckpoint);
    return w;
}

Walkthrough ContinueChapter()
{
    Walkthrough w;
    w.Add(WaitFor(AllOf({SceneActive("MainMenu"), LoaderIdle()})).Named("boot to the main menu").Within(30));
    w.Add(WaitFor(PanelOpen("MainMenu_UI")).Named("the main menu"));
    w.Add(Require(PanelClosed("ProfileSelection")).Named("no profile screen: the profile is remembered"));
    w.Add(Tap(StartButton()).Named("tap Start or Continue"));
    w.Add(PlayThroughIntroduction());
    w.Add(WaitFor(RoomReady()).Named("a room shown").Within(60));
    return w;
}

} // namespace Trovask::App::Autoplay
