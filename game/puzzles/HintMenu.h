#pragma once
// The hint menu ("HintMenu"): three hint cards for the current puzzle. Hints are taken strictly
// in order by holding a card until its bar is full; the used count per puzzle is stored through
// IHintStorage (the save file) and feeds the star rating. One hint at a time is open.
//
// Beyond the plain rules the menu keeps the cards consistent: no card fills while a hint is open,
// an opening refused because another hint is open puts its card back as it was, and closing the
// menu or showing another collection drops a hold in progress. A bar that is already full is
// never lost that way: when the menu closes or changes puzzle before the card's delayed opening,
// the hint is counted for its puzzle and the card rests closed, ready to be tapped open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"
#include "game/puzzles/HintCard.h"
#include "game/puzzles/HintCollection.h"
#include "game/persistence/IHintStorage.h"
#include "game/ui/Panel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::UI {

// The store used when there is no save file (the authoring tools): memory only.
class MemoryHintStorage : public IHintStorage {
public:
    int CurrentlyOpenHint() const override { return openHint; }
    void SetCurrentlyOpenHint(int hintIndex) override { openHint = hintIndex; }
    int UsedHintCount(const std::string& puzzleID) const override;
    void SetUsedHintCount(const std::string& puzzleID, int count) override { counts[puzzleID] = count; }

private:
    int openHint = -1;
    std::map<std::string, int> counts;
};

class HintMenu : public ModelPanel<const IHintCollection*>, public IHintControllerOwner {
public:
    static constexpr const char* PanelID = "HintMenu";

    // Raised when a hint is taken for the first time, with the puzzle's new used count.
    static inline Engine::Event<int> HintUsed{Engine::StaticEvent};

    std::vector<Engine::Ref<HintDisplay>> hintDisplays;
    float fadeOutTarget = 0.3f;
    float fillSpeed = 0.5f;
    // Shown when the menu is created (the authoring tools); may be none.
    const IHintCollection* testData = nullptr;

    bool AllowBackButton() const override { return true; }

    // The store in use: the current save file, else the memory substitute. Code may set one.
    IHintStorage& Storage() const;
    void SetStorage(IHintStorage* storage) { hintStorageOverride = storage; }
    const IHintCollection* CurrentCollection() const { return currentCollection; }
    HintDisplayController* Controller(int index);
    int ControllerCount() const { return static_cast<int>(controllers.size()); }

    // Called by the cards once their delay has passed.
    void OpenHint(int hintIndex);
    void CloseHint(int hintIndex);
    void RefreshStates();

    bool AnyHintOpen() const override;

    using ModelPanel::Open;
    using Panel::Close;
    void Open(bool playAnimation) override;
    void Close(bool playAnimation) override;

protected:
    void OnCreated() override;
    void Update() override;
    void OnViewModelUpdated(const IHintCollection* const& collection) override;
    void OnCloseTransitionFinished() override;

private:
    HintDisplay* Card(int index) const;
    void CancelHolds();
    // A card whose bar filled but whose delayed opening has not come yet: the hint counts as
    // taken (unless another hint is open, which would have refused it) and the card rests closed.
    void SettlePendingOpens();
    void RecordUse(int hintIndex);

    IHintStorage* hintStorageOverride = nullptr;
    mutable MemoryHintStorage memoryStorage;
    const IHintCollection* currentCollection = nullptr;
    std::vector<std::unique_ptr<HintDisplayController>> controllers;
};

// On the hint button: a click on its button opens the hint menu with the current puzzle's hints
// (on the menu bar, the button's MenuBarButtonCallback folds the bar; it opens no panel itself).
class HintButtonTrigger : public Engine::Component {
public:
    std::string hintMenuID = HintMenu::PanelID;
    // Authoring default: the button on the same object.
    Engine::Ref<Engine::Button> button;

    // False (and nothing opens) without a puzzle manager, hints or the panel.
    bool RequestHint();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Subscription clicked{};
};

// Registers the hint menu, its cards and the hint button with their authored fields.
void RegisterHintTypes();

} // namespace Trovask::Vorn::UI
