#include "game/puzzles/HintMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/data/DataJson.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/ClickBlocker.h"
#include "game/puzzles/PuzzleManager.h"
#include "game/ui/PanelFields.h"

namespace Trovask::Vorn::UI {

using namespace Engine;

// A puzzle without an entry has used no hints, so its first hint is the usable one.
int MemoryHintStorage::UsedHintCount(const std::string& puzzleID) const
{
    auto it = counts.find(puzzleID);
    return it != counts.end() ? it->second : 0;
}

// Chosen anew on each call: the override first, then the current save, then memory. A save that
// becomes current later is therefore picked up by the next call, but counts held in memory are not
// carried over to it here.
IHintStorage& HintMenu::Storage() const
{
    if (hintStorageOverride != nullptr) {
        return *hintStorageOverride;
    }
    if (const std::shared_ptr<SaveFile>& save = SaveFile::Current()) {
        return *save;
    }
    return memoryStorage;
}

void HintMenu::OnCreated()
{
    controllers.clear();
    for (size_t i = 0; i < hintDisplays.size(); ++i) {
        HintDisplay* card = hintDisplays[i].Get();
        if (card == nullptr) {
            // An empty slot still takes a place, so that index i means the same card in both
            // lists.
            controllers.push_back(nullptr);
            continue;
        }
        const int index = static_cast<int>(i);
        controllers.push_back(std::make_unique<HintDisplayController>(*card, index, this));
        // The card only borrows the controller. The menu owns it through a unique_ptr, so its
        // address stays valid while the vector grows.
        card->Controller = controllers.back().get();
        card->SetHintIndex(index);
        if (card->hintMenu.IsNull()) {
            card->hintMenu = this;
        }
    }
    ModelPanel::OnCreated();
    if (testData != nullptr) {
        SetViewModel(testData);
    }
}

HintDisplay* HintMenu::Card(int index) const
{
    if (index < 0 || index >= static_cast<int>(hintDisplays.size())) {
        return nullptr;
    }
    return hintDisplays[static_cast<size_t>(index)].Get();
}

// Out of range gives nullptr, which includes the -1 that stands for no open hint, so a stored
// index can be passed in unchecked.
HintDisplayController* HintMenu::Controller(int index)
{
    if (index < 0 || index >= static_cast<int>(controllers.size())) {
        return nullptr;
    }
    return controllers[static_cast<size_t>(index)].get();
}

// Asks both the storage and the controllers, because a controller's open flag can be up before
// OpenHint has accepted the card and stored its index.
bool HintMenu::AnyHintOpen() const
{
    if (Storage().CurrentlyOpenHint() != -1) {
        return true;
    }
    for (const auto& controller : controllers) {
        if (controller != nullptr && controller->IsOpen()) {
            return true;
        }
    }
    return false;
}

void HintMenu::CancelHolds()
{
    for (const auto& controller : controllers) {
        if (controller != nullptr) {
            controller->CancelHold();
        }
    }
    // The hot controller is shared by all controllers, so it is cleared even when it belongs to
    // none of this menu's cards.
    HintDisplayController::ClearHotController();
}

void HintMenu::SettlePendingOpens()
{
    bool settled = false;
    for (int i = 0; i < ControllerCount(); ++i) {
        HintDisplayController* controller = Controller(i);
        HintDisplay* card = Card(i);
        const int openHint = Storage().CurrentlyOpenHint();
        if (controller == nullptr || card == nullptr || !controller->IsOpen() || card->IsOpen() || openHint == i) {
            continue;
        }
        if (openHint == -1) {
            RecordUse(i);
        }
        card->SetOpenDelay(0.0f);
        controller->SetOpen(false, false, true);
        controller->ResetProgress();
        settled = true;
    }
    if (settled) {
        RefreshStates();
    }
}

void HintMenu::RecordUse(int hintIndex)
{
    if (currentCollection == nullptr) {
        return;
    }
    IHintStorage& storage = Storage();
    const std::string& puzzle = currentCollection->PuzzleID();
    if (puzzle.empty()) {
        return;
    }
    if (storage.UsedHintCount(puzzle) < hintIndex + 1) {
        storage.SetUsedHintCount(puzzle, hintIndex + 1);
        HintUsed.Raise(hintIndex + 1);
    }
}

void HintMenu::OnViewModelUpdated(const IHintCollection* const& collection)
{
    if (collection != currentCollection) {
        // A full bar counts for the puzzle it was filled on.
        SettlePendingOpens();
        currentCollection = collection;
        Storage().SetCurrentlyOpenHint(-1);
        // A hold on the previous puzzle's card must not take the new puzzle's hint.
        CancelHolds();
        for (const auto& controller : controllers) {
            if (controller != nullptr) {
                controller->CloseSilently();
            }
        }
        for (const auto& display : hintDisplays) {
            if (HintDisplay* card = display.Get()) {
                card->ReleaseContent();
            }
        }
    }
    RefreshStates();
    // A message that counts for no puzzle needs no holding: its card is open whenever it shows.
    if (collection != nullptr && collection->PuzzleID().empty() && Storage().CurrentlyOpenHint() == -1) {
        Storage().SetCurrentlyOpenHint(0);
    }
    const int openHint = Storage().CurrentlyOpenHint();
    if (HintDisplayController* controller = Controller(openHint)) {
        controller->SetOpen(true, true, true);
    }
}

void HintMenu::RefreshStates()
{
    const IHintCollection* collection = currentCollection;
    if (collection == nullptr) {
        return;
    }
    // A message (no puzzle) is read, not taken: all its cards count as used.
    const bool message = collection->PuzzleID().empty();
    const int count = message ? collection->HintCount() : Storage().UsedHintCount(collection->PuzzleID());
    if (!message) {
        Log::Info("[Puzzle] Hint count for " + collection->PuzzleID() + ": " + std::to_string(count));
    }
    for (int i = 0; i < collection->HintCount() && i < ControllerCount(); ++i) {
        HintDisplayController* controller = Controller(i);
        if (controller == nullptr) {
            continue;
        }
        AssetKey content;
        if (collection->TryGetHintContent(i, content)) {
            if (HintDisplay* card = Card(i)) {
                card->ContentTemplate = content;
            }
            controller->SetState(i == count ? HintState::Usable : (i < count ? HintState::Used : HintState::Locked));
        } else {
            controller->SetState(HintState::Locked);
        }
    }
}

void HintMenu::OpenHint(int hintIndex)
{
    HintDisplayController* controller = Controller(hintIndex);
    HintDisplay* card = Card(hintIndex);
    if (controller == nullptr || card == nullptr || currentCollection == nullptr) {
        return;
    }
    bool otherOpen = Storage().CurrentlyOpenHint() != -1 && Storage().CurrentlyOpenHint() != hintIndex;
    for (int i = 0; i < static_cast<int>(hintDisplays.size()); ++i) {
        if (HintDisplay* other = Card(i); other != nullptr && other->IsOpen() && i != hintIndex) {
            otherOpen = true;
        }
    }
    if (otherOpen || card->IsOpen()) {
        if (otherOpen) {
            // Refused: the card goes back to what the stored count says, so the hint can still
            // be taken once the open one is closed.
            controller->CancelHold();
            controller->SetOpen(false, false, true);
            controller->ResetProgress();
            RefreshStates();
        }
        return;
    }
    card->Open();
    Storage().SetCurrentlyOpenHint(hintIndex);
    RecordUse(hintIndex);
    for (int i = 0; i < static_cast<int>(hintDisplays.size()); ++i) {
        if (HintDisplay* other = Card(i); other != nullptr && i != hintIndex) {
            other->FadeTo(fadeOutTarget);
        }
    }
}

void HintMenu::CloseHint(int hintIndex)
{
    HintDisplay* card = Card(hintIndex);
    if (card == nullptr) {
        return;
    }
    IHintStorage& storage = Storage();
    // Cleared only if it names this card, so closing one card cannot erase the record of another.
    if (storage.CurrentlyOpenHint() == hintIndex) {
        storage.SetCurrentlyOpenHint(-1);
    }
    card->Close();
    for (int i = 0; i < static_cast<int>(hintDisplays.size()); ++i) {
        if (HintDisplay* other = Card(i); other != nullptr && i != hintIndex) {
            other->FadeTo(1.0f);
        }
    }
    // OpenHint raised the count without refreshing the other cards, so this is where the next one
    // becomes usable: after hint 0 is taken, card 1 goes from Locked to Usable.
    RefreshStates();
}

// The controllers get both times because only the first is scaled: at a fillSpeed of 2, a frame of
// 0.02 seconds passes 0.04 and 0.02.
void HintMenu::Update()
{
    const float frameTime = Time::DeltaTime();
    const float delta = frameTime * fillSpeed;
    for (const auto& controller : controllers) {
        if (controller != nullptr) {
            controller->Tick(delta, frameTime);
        }
    }
}

void HintMenu::Open(bool playAnimation)
{
    HintDisplayController::ClearHotController();
    ModelPanel::Open(playAnimation);
}

void HintMenu::Close(bool playAnimation)
{
    CancelHolds();
    SettlePendingOpens();
    ModelPanel::Close(playAnimation);
}

void HintMenu::OnCloseTransitionFinished()
{
    SettlePendingOpens();
    for (const auto& display : hintDisplays) {
        if (HintDisplay* card = display.Get()) {
            card->CloseInstant();
        }
    }
}

// An authored button wins over one on the same object. With neither, nothing is subscribed, but
// RequestHint can still be called directly.
void HintButtonTrigger::OnCreated()
{
    if (!button) {
        button = Object().GetComponent<Button>();
    }
    if (Button* b = button.Get()) {
        clicked = b->onClick.Add([this] { RequestHint(); });
    }
}

// The click callback captures this, so it must be removed before the trigger goes. The button may
// already be gone, in which case there is nothing to remove it from.
void HintButtonTrigger::OnDestroyed()
{
    if (Button* b = button.Get(); b != nullptr && clicked) {
        b->onClick.Remove(clicked);
    }
    clicked = {};
}

// Looks up the manager and its hints on each request, so the menu gets those of the puzzle current
// at that moment. Returns false, opening nothing, when there is no manager, no hints or no panel
// under hintMenuID.
bool HintButtonTrigger::RequestHint()
{
    PuzzleManager* manager = World::Get().FindComponent<PuzzleManager>();
    const IHintCollection* hints = manager != nullptr ? manager->CurrentHints() : nullptr;
    HintMenu* menu = nullptr;
    if (hints == nullptr || !Panel::TryGet(hintMenuID, menu)) {
        return false;
    }
    menu->Open(hints);
    return true;
}

} // namespace Trovask::Vorn::UI

namespace Trovask::Vorn::UI {

// The open target is authored as {"position":[x,y],"panelHeight":h}; found by argument-dependent
// lookup from the registry's field readers.
static bool Read(Engine::DataValue v, HintDisplay::AnimationTarget& out, Engine::FieldContext& c)
{
    return Engine::ReadNestedRecord(v, out, c);
}

static void Write(Engine::DataOut o, const HintDisplay::AnimationTarget& value) { Engine::WriteNestedRecord(o, value); }

void RegisterHintTypes()
{
    using Engine::TypeRegistry;
    Engine::DescribeNestedRecord<HintDisplay::AnimationTarget>("HintAnimationTarget")
        .Field("position", &HintDisplay::AnimationTarget::position)
        .Field("panelHeight", &HintDisplay::AnimationTarget::panelHeight);
    PanelFields(TypeRegistry::RegisterComponent<HintMenu>("Trovask.Vorn.UI.HintMenu"))
        .Field("hintDisplays", &HintMenu::hintDisplays)
        .Field("fadeOutTarget", &HintMenu::fadeOutTarget)
        .Field("fillSpeed", &HintMenu::fillSpeed);
    TypeRegistry::RegisterComponent<HintDisplay>("Trovask.Vorn.UI.HintDisplay")
        .Field("border", &HintDisplay::border)
        .Field("diamond", &HintDisplay::diamond)
        .Field("lockedNumber", &HintDisplay::lockedNumber)
        .Field("disabledColor", &HintDisplay::disabledColor)
        .Field("disabledColorBorder", &HintDisplay::disabledColorBorder)
        .Field("enabledColor", &HintDisplay::enabledColor)
        .Field("darkEnabledColor", &HintDisplay::darkEnabledColor)
        .Field("canvasGroup", &HintDisplay::canvasGroup)
        .Field("animationDuration", &HintDisplay::animationDuration)
        .Field("diamond_Empty", &HintDisplay::diamond_Empty)
        .Field("diamond_Filled", &HintDisplay::diamond_Filled)
        .Field("backgroundFill", &HintDisplay::backgroundFill)
        .Field("scrollRect", &HintDisplay::scrollRect)
        .Field("open", &HintDisplay::open)
        .Field("easeCurve", &HintDisplay::easeCurve)
        .Field("openSound", &HintDisplay::openSoundKey)
        .Field("closeSound", &HintDisplay::closeSoundKey)
        .Field("hintMenu", &HintDisplay::hintMenu);
    TypeRegistry::RegisterComponent<HintScrollIndicator>("Trovask.Vorn.UI.HintScrollIndicator")
        .Field("hintDisplay", &HintScrollIndicator::hintDisplay)
        .Field("images", &HintScrollIndicator::images)
        .Field("fadeDuration", &HintScrollIndicator::fadeDuration);
    TypeRegistry::RegisterComponent<HintBackgroundFill>("Trovask.Vorn.UI.HintBackgroundFill")
        .Field("left", &HintBackgroundFill::left)
        .Field("right", &HintBackgroundFill::right);
    TypeRegistry::RegisterComponent<HintButtonTrigger>("Trovask.Vorn.UI.HintButtonTrigger")
        .Field("hintMenuID", &HintButtonTrigger::hintMenuID)
        .Field("button", &HintButtonTrigger::button);
}

} // namespace Trovask::Vorn::UI
