/*
 * Turns symbols dialled on the wheels into a journey to another room. A confirmed ring area
 * becomes a symbol, which TimeMachine writes to the save record and compares with its codes; a
 * match is checked against the current hub, and once the item has turned back and the anticipation
 * effect has run, the hub asks the scene loader for the room. Two flags turn further codes away:
 * reacting covers the wait between a match and its reaction, and travelling covers the journey.
 * TryTimeTravel switches off the wheels, the interface and the player's input together, and
 * EndJourney restores them both on arrival and after a failed start.
 */
#include "game/devices/TimeTravel.h"

#include "engine/log/Log.h"
#include "game/devices/TimeMachineButtons.h"
#include "game/devices/TimeTunnel.h"
#include "game/exploration/RoomIntro.h"
#include "game/items/ItemRotation.h"
#include "game/loading/SceneLoader.h"
#include "game/ui/MainUI.h"
#include "game/ui/PlayerInputController.h"

#include <algorithm>
#include <memory>

namespace Trovask::Vorn {

using Engine::Log;

std::string SymbolName(TimeMachineSymbol symbol)
{
    switch (symbol) {
    case TimeMachineSymbol::None: return "None";
    case TimeMachineSymbol::Point: return "Point";
    case TimeMachineSymbol::Quad: return "Quad";
    case TimeMachineSymbol::QuadPoint: return "QuadPoint";
    case TimeMachineSymbol::QuadTrianglePoint: return "QuadTrianglePoint";
    case TimeMachineSymbol::CirclePoint: return "CirclePoint";
    case TimeMachineSymbol::CircleSeperated: return "CircleSeperated";
    case TimeMachineSymbol::SemicircleDownPoint: return "SemicircleDownPoint";
    case TimeMachineSymbol::SemicircleUpPoint: return "SemicircleUpPoint";
    case TimeMachineSymbol::ArrowUpPoint: return "ArrowUpPoint";
    case TimeMachineSymbol::ArrowDownPoint: return "ArrowDownPoint";
    }
    // Saved symbols are plain integers cast to the enum, so a value outside it can get here and is
    // shown as its number.
    return std::to_string(static_cast<int>(symbol));
}

const char* ToString(TimeTravelRequest request)
{
    switch (request) {
    case TimeTravelRequest::ConnectionExists: return "ConnectionExists";
    case TimeTravelRequest::NoConnectionExists: return "NoConnectionExists";
    case TimeTravelRequest::AlreadyInSameYear: return "AlreadyInSameYear";
    }
    return "?";
}

// ---- Year ----

size_t Year::Hash() const { return std::hash<std::string>()(value) ^ 397u; }

Year Year::Of(std::string key, std::string value)
{
    Year year;
    year.key = std::move(key);
    year.value = std::move(value);
    return year;
}

std::optional<Year> Year::Load(const Engine::AssetKey& key)
{
    if (key.Empty()) {
        return std::nullopt;
    }
    Engine::AssetHandle<Year> handle = Engine::Assets::LoadAsync<Year>(key);
    std::optional<Year> year;
    // Waiting makes the load synchronous, so callers have the year at once. The asset is copied
    // before the handle is released, and a failed load releases the handle too and returns
    // nothing.
    if (handle.WaitForCompletion()) {
        if (const Year* loaded = handle.Result()) {
            year = *loaded;
            // The key is taken from the request, not from the asset's content, so a loaded year
            // carries the key it was loaded by.
            year->key = key.value;
        }
    }
    handle.Release();
    return year;
}

// ---- TimeTravelHub ----

void TimeTravelHub::OnCreated()
{
    // A year already set from code wins over the authored key.
    if (!currentYear) {
        currentYear = Year::Load(currentYearKey);
    }
    if (connectionYearKeys.size() != connectionScenes.size()) {
        Log::Warning(std::string(LogPrefix) + "Hub " + Object().Name() + " has " +
                     std::to_string(connectionYearKeys.size()) + " connection years but " +
                     std::to_string(connectionScenes.size()) + " scenes; the extra entries are ignored.");
    }
    // Both lists share the index, so a year that fails to load drops its own scene and the later
    // pairs stay matched. With three years and two scenes, only pairs 0 and 1 are added.
    for (size_t i = 0; i < connectionYearKeys.size() && i < connectionScenes.size(); ++i) {
        if (std::optional<Year> year = Year::Load(connectionYearKeys[i])) {
            AddConnection(*year, connectionScenes[i]);
        }
    }
}

void TimeTravelHub::OnDisabled()
{
    // A hub disabled after another one became current must leave that one in place.
    if (current.Get() == this) {
        current = nullptr;
    }
}

void TimeTravelHub::AddConnection(const Year& year, const std::string& scene)
{
    connections.Set(year, SceneReference(scene));
}

bool TimeTravelHub::ConnectionAt(int index, Year& year, SceneReference& scene) const
{
    if (index < 0 || index >= connections.EntryCount()) {
        return false;
    }
    year = connections.KeyAt(index);
    scene = connections.ValueAt(index);
    return true;
}

TimeTravelRequest TimeTravelHub::ConnectionExists(const Year& year) const
{
    // This test comes first, so a hub that also lists its own year among the connections still
    // answers AlreadyInSameYear.
    if (currentYear && currentYear->IsSameAsset(year)) {
        return TimeTravelRequest::AlreadyInSameYear;
    }
    return connections.ContainsKey(year) ? TimeTravelRequest::ConnectionExists : TimeTravelRequest::NoConnectionExists;
}

bool TimeTravelHub::StartTimeTravel(const Year& year)
{
    SceneReference scene;
    if (!connections.TryGet(year, scene)) {
        Log::Error(std::string(LogPrefix) + "No connection found for year '" + year.value + "'. " +
                   "Use IsTimeTravelAllowed to check first.");
        return false;
    }
    const std::string room = scene.Name();
    // The room is checked before a request exists, so a missing one fails while the player is
    // still in the old room and the machine can be restored.
    if (!Engine::Assets::Contains(room)) {
        Log::Error(std::string(LogPrefix) + "The room '" + room + "' of the year '" + year.value +
                   "' is not in the content; no journey.");
        return false;
    }
    auto request = std::make_shared<RoomLoadRequest>(room);
    TimeTunnel* tunnel = TimeTunnel::Current();
    if (tunnel == nullptr) {
        Log::Warning(std::string(LogPrefix) + "No time tunnel is loaded; the journey uses the loader's fade.");
    }
    // A null tunnel is passed on as no transition; its absence does not stop the journey.
    request->SetTransition(tunnel);
    if (!SceneLoader::LoadScene(request)) {
        Log::Error(std::string(LogPrefix) + "The scene loader is busy; no journey to '" + room + "'.");
        return false;
    }
    // True means only that the loader has taken the request. The arrival is reported later through
    // RoomEnteredBeforeFade.
    return true;
}

// ---- TimeMachineCode ----

bool TimeMachineCode::IsMatch(const std::vector<int>& current) const
{
    // Position i belongs to wheel i, so length and order both count: Point, Quad matches neither
    // Quad, Point nor Point, Quad, None.
    if (current.size() != symbols.size()) {
        return false;
    }
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (current[i] != static_cast<int>(symbols[i])) {
            return false;
        }
    }
    return true;
}

void TimeMachineCode::SetWheels(const std::vector<Engine::Ref<TimeMachineWheel>>& wheels) const
{
    if (symbols.size() < wheels.size()) {
        Log::Warning("[Time Machine] The code of the year '" + year.value + "' has " + std::to_string(symbols.size()) +
                     " symbols for " + std::to_string(wheels.size()) + " wheels; the others stay.");
    }
    // The shorter list sets the limit. A code of two symbols on three wheels turns wheels 0 and 1
    // and leaves wheel 2 as it is, while surplus symbols are ignored without a warning. A None in
    // the code also leaves its wheel alone, because AreaOf gives it no area.
    for (size_t i = 0; i < wheels.size() && i < symbols.size(); ++i) {
        if (TimeMachineWheel* wheel = wheels[i].Get()) {
            wheel->SetWheelAnimated(symbols[i]);
        }
    }
}

std::string TimeMachineCode::ToString() const
{
    std::string text;
    for (size_t i = 0; i < symbols.size(); ++i) {
        text += (i > 0 ? ", " : "") + SymbolName(symbols[i]);
    }
    return text;
}

// ---- TimeMachineWheel ----

void TimeMachineWheel::OnCreated()
{
    symbolSelectedSound.Load(symbolSelectedSoundKey);
    symbolPassedSound.Load(symbolPassedSoundKey);
    if (RotatableRing* ring = rotatable.Get()) {
        confirmed = ring->InputConfirmed.Add([this](int area) { OnInputConfirmed(area); });
        passed = ring->AreaChanged.Add([this](int) { symbolPassedSound.Play(&Object()); });
        settled = ring->SnapAnimationFinished.Add([this] { symbolSelectedSound.Play(&Object()); });
        // The ring that holds the subscriptions is remembered separately, because rotatable is a
        // public field and may point elsewhere by the time they are removed.
        subscribedTo = ring;
    }
}

void TimeMachineWheel::OnEnabled()
{
    if (RotatableRing* ring = rotatable.Get()) {
        ring->SetEnabled(true);
    }
}

void TimeMachineWheel::OnDisabled()
{
    // When the whole object is torn down the ring may already be on its way out, and its enabled
    // state is then left alone.
    if (RotatableRing* ring = rotatable.Get(); ring != nullptr && !ring->IsDestroying()) {
        ring->SetEnabled(false);
    }
}

void TimeMachineWheel::OnDestroyed()
{
    if (RotatableRing* ring = subscribedTo.Get()) {
        ring->InputConfirmed.Remove(confirmed);
        ring->AreaChanged.Remove(passed);
        ring->SnapAnimationFinished.Remove(settled);
    }
    symbolSelectedSound.Release();
    symbolPassedSound.Release();
}

int TimeMachineWheel::AreaOf(TimeMachineSymbol symbol) const
{
    // A missing ring gives -1 as well, which is why SetWheel and SetWheelAnimated can use
    // rotatable after testing only the area.
    if (symbol == TimeMachineSymbol::None || rotatable.Get() == nullptr) {
        return -1;
    }
    auto it = std::find(symbols.begin(), symbols.end(), symbol);
    if (it == symbols.end()) {
        Log::Warning("[Time Machine] Symbol '" + SymbolName(symbol) + "' is not on wheel " + Object().Name() + ".");
        return -1;
    }
    // The area number is the symbol's position in the list: with Point, Quad, QuadPoint on the
    // wheel, Quad is area 1. A symbol listed twice resolves to its first place.
    return static_cast<int>(it - symbols.begin());
}

void TimeMachineWheel::SetWheel(TimeMachineSymbol symbol)
{
    if (const int area = AreaOf(symbol); area >= 0) {
        rotatable->SetArea(area, false);
    }
}

void TimeMachineWheel::SetWheelAnimated(TimeMachineSymbol symbol)
{
    if (const int area = AreaOf(symbol); area >= 0) {
        rotatable->SetAreaAnimated(area);
    }
}

void TimeMachineWheel::ReportDefaultSelection()
{
    if (TimeMachine* machine = timeMachine.Get(); machine != nullptr && !symbols.empty()) {
        // The first symbol belongs to area 0, the same area ResetWheelWithAnimation turns to, so
        // the recorded default and the reset position agree.
        machine->ReportDefault(symbols.front(), *this);
    }
}

void TimeMachineWheel::ResetWheelWithAnimation()
{
    if (RotatableRing* ring = rotatable.Get()) {
        ring->SetAreaAnimated(0);
    }
}

void TimeMachineWheel::OnInputConfirmed(int area)
{
    TimeMachine* machine = timeMachine.Get();
    if (machine == nullptr) {
        return;
    }
    // The range is tested while area is still signed; a negative value cast to size_t would become
    // a huge index.
    if (area < 0 || area >= static_cast<int>(symbols.size())) {
        Log::Warning("[Time Machine] Area " + std::to_string(area) + " of wheel " + Object().Name() + " shows no symbol.");
        return;
    }
    machine->ReportSymbolSelected(symbols[static_cast<size_t>(area)], *this);
}

// ---- TimeMachineEffects ----

void TimeMachineEffects::OnCreated()
{
    anticipationSound.Load(anticipationSoundKey);
    failedSound.Load(failedSoundKey);
}

void TimeMachineEffects::OnDestroyed()
{
    // The delayed callback belongs to this component and is dropped with it.
    Engine::Invoke::Cancel(pending);
    anticipationSound.Release();
    failedSound.Release();
}

void TimeMachineEffects::PlayAnticipationAnimation(std::function<void()> onFinished)
{
    anticipationSound.Play(&Object());
    AnticipationStarted.Raise();
    // Only one callback can be pending: a second call restarts the delay, and the first call's
    // onFinished does not run.
    Engine::Invoke::Cancel(pending);
    pending = Engine::Invoke::After(*this, duration, [onFinished = std::move(onFinished)] {
        if (onFinished) {
            onFinished();
        }
    });
}

void TimeMachineEffects::PlayFailedAnimation(TimeTravelRequest status)
{
    failedSound.Play(&Object());
    if (status != TimeTravelRequest::AlreadyInSameYear && status != TimeTravelRequest::NoConnectionExists) {
        Log::Error("Should not play a failed animation for a valid time travel request.");
        return;
    }
    FailedAnimationPlayed.Raise(status);
    Engine::Ref<FeedbackTrigger> remark =
        status == TimeTravelRequest::AlreadyInSameYear ? sameYearEnvironmentFeedback : failedEnvironmentFeedback;
    if (FeedbackTrigger* trigger = remark.Get()) {
        trigger->Execute();
    }
}

// ---- TimeMachine ----

namespace {

// A machine destroyed during its journey (its item model went with the old room) still gets the
// interface back on arrival.
Engine::Subscription orphanArrival{};

void FadeInOnArrival()
{
    // Removing the earlier handler first keeps a single one registered, so several machines
    // destroyed during journeys still cause one fade-in. The handler also removes itself when it
    // runs, or each later room entry would fade the interface in again.
    SceneLoader::RoomEnteredBeforeFade.Remove(orphanArrival);
    orphanArrival = SceneLoader::RoomEnteredBeforeFade.Add([] {
        SceneLoader::RoomEnteredBeforeFade.Remove(orphanArrival);
        orphanArrival = {};
        UI::MainUI::FadeIn();
    });
}

} // namespace

void TimeMachine::OnCreated()
{
    if (timeMachineEffects.IsNull()) {
        timeMachineEffects = Object().GetComponent<TimeMachineEffects>();
    }
    if (itemRotation.IsNull()) {
        itemRotation = Object().GetComponentInParent<ItemRotation>();
    }
    // Codes set from code beforehand replace the authored lists, which are then not read.
    if (codes.empty()) {
        if (codeYearKeys.size() != codeSymbols.size()) {
            Log::Warning(LogPrefix() + std::to_string(codeYearKeys.size()) + " code years but " +
                         std::to_string(codeSymbols.size()) + " symbol lists; the extra entries are ignored.");
        }
        for (size_t i = 0; i < codeYearKeys.size() && i < codeSymbols.size(); ++i) {
            if (std::optional<Year> year = Year::Load(codeYearKeys[i])) {
                codes.push_back(TimeMachineCode{*year, codeSymbols[i]});
            }
        }
    }
    if (!HasSaveData()) {
        Log::Warning(LogPrefix() + "No save file; the machine keeps no state.");
        return;
    }
    TimeMachineSaveData& record = SaveData();
    // Saved symbols are used only when there is one for each wheel. Three saved symbols on a
    // machine with four wheels are discarded: the record becomes four zeros, and then each wheel
    // reports its first symbol. A wheel without symbols keeps its 0.
    if (record.CurrentSymbols.size() == wheels.size() && !wheels.empty()) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            if (TimeMachineWheel* wheel = wheels[i].Get()) {
                wheel->SetWheel(static_cast<TimeMachineSymbol>(record.CurrentSymbols[i]));
            }
        }
        return;
    }
    record.CurrentSymbols.assign(wheels.size(), 0);
    for (const Engine::Ref<TimeMachineWheel>& wheel : wheels) {
        if (TimeMachineWheel* w = wheel.Get()) {
            w->ReportDefaultSelection();
        }
    }
}

void TimeMachine::OnDestroyed()
{
    // The arrival handler captures this machine directly, so it must be gone from the static event
    // before the machine is.
    if (subscribedToArrival) {
        SceneLoader::RoomEnteredBeforeFade.Remove(arrived);
        subscribedToArrival = false;
    }
    if (holdsInputBlock) {
        PlayerInputController::RevokeInputBlock(this);
        holdsInputBlock = false;
    }
    // The flag is still set only if the journey has neither arrived nor failed. The handler
    // removed above would have brought the interface back, so a handler independent of the machine
    // takes over.
    if (travelling) {
        FadeInOnArrival();
    }
}

void TimeMachine::OnDisabled()
{
    // A reaction waiting for the item to turn back is dropped when the item goes away (the
    // inventory closed): it would otherwise fire whenever the item is shown again.
    if (afterTurn) {
        afterTurn = nullptr;
        reacting = false;
        Log::Info(LogPrefix() + "The item went away; the code is not taken.");
    }
}

void TimeMachine::Update()
{
    // A turn that is no longer active counts as finished just like a completed one, so the
    // reaction also runs if the tween was stopped early.
    if (afterTurn && !(turnBack.IsActive() && !turnBack.IsComplete())) {
        // The action is moved out and the member cleared before the call, because the action may
        // queue a new one through AfterTurningBack, and clearing afterwards would erase it.
        std::function<void()> then = std::move(afterTurn);
        afterTurn = nullptr;
        then();
    }
}

// Stores the symbol without comparing codes, so a machine whose default positions happen to form a
// code does not react while it is being created.
void TimeMachine::ReportDefault(TimeMachineSymbol symbol, TimeMachineWheel& wheel) { SaveSymbol(symbol, wheel); }

void TimeMachine::ReportSymbolSelected(TimeMachineSymbol symbol, TimeMachineWheel& wheel)
{
    // Without a save, or for a wheel that is not in the list, nothing was stored and there is no
    // combination to compare. Past this point SaveData can be used.
    if (!SaveSymbol(symbol, wheel)) {
        return;
    }
    Log::Info(LogPrefix() + "Input symbol '" + SymbolName(symbol) + "' at wheel " + wheel.Object().Name());
    const std::vector<int>& current = SaveData().CurrentSymbols;
    for (const TimeMachineCode& code : codes) {
        if (!code.IsMatch(current)) {
            continue;
        }
        // Dialling a year by code passes other combinations on the way; only its own code counts.
        if (diallingYear && !diallingYear->IsSameAsset(code.year)) {
            Log::Info(LogPrefix() + "Passing the code of '" + code.year.value + "' on the way.");
            return;
        }
        // The search ends at the first match, so of two codes with equal symbols only the earlier
        // one in the list can be reached.
        RequestTimeTravelToYear(code.year);
        return;
    }
}

bool TimeMachine::SaveSymbol(TimeMachineSymbol symbol, TimeMachineWheel& wheel)
{
    if (!HasSaveData()) {
        return false;
    }
    TimeMachineSaveData& record = SaveData();
    for (size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i].Get() == &wheel) {
            // A list of the wrong length is fitted to the wheels first, since writing to index i
            // could otherwise run past its end. Symbols already stored keep their places and new
            // places get 0.
            if (record.CurrentSymbols.size() != wheels.size()) {
                record.CurrentSymbols.resize(wheels.size(), 0);
            }
            record.CurrentSymbols[i] = static_cast<int>(symbol);
            return true;
        }
    }
    Log::Warning(LogPrefix() + "Wheel " + wheel.Object().Name() + " is not one of the machine's wheels.");
    return false;
}

void TimeMachine::RequestTimeTravelToYear(const Year& year)
{
    if (travelling || reacting) {
        Log::Info(LogPrefix() + "Busy; the code of '" + year.value + "' is not taken.");
        return;
    }
    const bool unlocked = HasSaveData() && SaveData().IsUnlocked(year.value);
    const TimeTravelHub* hub = TimeTravelHub::Current();
    const TimeTravelRequest status = hub != nullptr ? hub->ConnectionExists(year) : TimeTravelRequest::NoConnectionExists;
    // A code with no usable connection gets a reaction only if its year is already unlocked;
    // otherwise only the log shows it. So dialling the current year plays the failed effect when
    // that year is unlocked in the save, and does nothing visible when it is not.
    if (status != TimeTravelRequest::ConnectionExists && !unlocked) {
        Log::Warning(LogPrefix() + " Time machine code detected, but time travel is currently not possible.");
        return;
    }
    // The flag must be set before AfterTurningBack, which may run the action within the call. Set
    // afterwards, it would stay true when the action had already cleared it, and later codes would
    // be refused.
    reacting = true;
    Engine::Ref<TimeMachine> self(this);
    AfterTurningBack([self, year, status] {
        TimeMachine* machine = self.Get();
        if (machine == nullptr) {
            return;
        }
        machine->reacting = false;
        if (status == TimeTravelRequest::ConnectionExists) {
            machine->TryTimeTravel(year);
        } else if (TimeMachineEffects* effects = machine->timeMachineEffects.Get()) {
            effects->PlayFailedAnimation(status);
        }
    });
}

void TimeMachine::SetTimeMachineToYear(const Year& year)
{
    auto it = std::find_if(codes.begin(), codes.end(), [&](const TimeMachineCode& c) { return c.year.IsSameAsset(year); });
    if (it == codes.end()) {
        Log::Warning(LogPrefix() + "There is no time machine code for the year '" + year.key + "'.");
        return;
    }
    // The code is copied because the action may run frames later, when an iterator into codes need
    // no longer be valid.
    const TimeMachineCode code = *it;
    Engine::Ref<TimeMachine> self(this);
    AfterTurningBack([self, code] {
        if (TimeMachine* machine = self.Get()) {
            // The year is set only while SetWheels runs, so it filters just the confirmations
            // raised inside that call. Going from Point, Quad to QuadPoint, CirclePoint passes
            // QuadPoint, Quad, and a year with that code would otherwise be requested.
            machine->diallingYear = code.year;
            code.SetWheels(machine->wheels);
            machine->diallingYear.reset();
        }
    });
}

void TimeMachine::AfterTurningBack(std::function<void()> then)
{
    ItemRotation* rotation = itemRotation.Get();
    turnBack = rotation != nullptr ? rotation->AnimateToDefaultRotation_Speed(resetRotationSpeed) : Engine::Tween{};
    // With no item rotation the tween is a default one and not active, so the action runs at once,
    // before this method returns. Callers must have their state ready before they call.
    if (!(turnBack.IsActive() && !turnBack.IsComplete())) {
        afterTurn = nullptr;
        then();
        return;
    }
    afterTurn = std::move(then);
}

bool TimeMachine::TryTimeTravel(const Year& year)
{
    if (travelling) {
        Log::Warning(LogPrefix() + "A journey is under way; the start to '" + year.value + "' is ignored.");
        return false;
    }
    if (HasSaveData()) {
        // The year is unlocked before the journey has succeeded, so it stays unlocked even if the
        // start fails afterwards.
        SaveData().UnlockYear(year.value);
    }
    Log::Info(LogPrefix() + "Starting time travel.");
    travelling = true;
    DisableTimeMachine();
    // The result of the request is kept so that only a block this machine really got is revoked
    // later.
    holdsInputBlock = PlayerInputController::RequestInputBlock(this);
    UI::MainUI::FadeOut();
    TimeMachineButtons::FadeOut();
    // The handler is registered before the scene change is started, so an arrival cannot slip by
    // unnoticed.
    arrived = SceneLoader::RoomEnteredBeforeFade.Add([this] { OnTimeTravelFinished(); });
    subscribedToArrival = true;
    Engine::Ref<TimeMachine> self(this);
    if (TimeMachineEffects* effects = timeMachineEffects.Get()) {
        // The machine may be destroyed during the anticipation, so the callback goes through a
        // reference and does nothing once it is gone.
        effects->PlayAnticipationAnimation([self, year] {
            if (TimeMachine* machine = self.Get()) {
                machine->StartSceneChange(year);
            }
        });
    } else {
        StartSceneChange(year);
    }
    // True means that the start was accepted, not that a room is loading. A failure from here on
    // is handled by FailJourney and does not show in the result.
    return true;
}

void TimeMachine::StartSceneChange(const Year& year)
{
    // The hub is looked up again instead of being handed over from the request, because time has
    // passed during the anticipation and the current hub may have changed.
    TimeTravelHub* hub = TimeTravelHub::Current();
    if (hub == nullptr) {
        Log::Error(LogPrefix() + "No time travel hub in this room; no journey to '" + year.value + "'.");
        FailJourney();
        return;
    }
    if (!hub->StartTimeTravel(year)) {
        FailJourney();
    }
}

void TimeMachine::FailJourney()
{
    Log::Error(LogPrefix() + "The journey did not start; the machine is back as it was.");
    // The machine is restored before the effect plays, so wheels, interface and input are back and
    // travelling is false by the time listeners of the failed animation are called.
    EndJourney();
    if (TimeMachineEffects* effects = timeMachineEffects.Get()) {
        effects->PlayFailedAnimation(TimeTravelRequest::NoConnectionExists);
    }
}

void TimeMachine::EndJourney()
{
    // Arrival and failure share this path. After a failure the handler is still registered, and
    // leaving it would make a later, unrelated room entry end a journey that does not exist.
    if (subscribedToArrival) {
        SceneLoader::RoomEnteredBeforeFade.Remove(arrived);
        subscribedToArrival = false;
    }
    UI::MainUI::FadeIn();
    EnableTimeMachine();
    if (holdsInputBlock) {
        PlayerInputController::RevokeInputBlock(this);
        holdsInputBlock = false;
    }
    travelling = false;
}

void TimeMachine::OnTimeTravelFinished()
{
    Log::Info(LogPrefix() + "Arrived.");
    EndJourney();
}

#ifdef VORN_DEBUG_MENU
std::vector<std::shared_ptr<IDebugOption>> TimeMachine::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options;
    for (const TimeMachineCode& code : codes) {
        options.push_back(std::make_shared<UI::TextOption>("TM: " + code.year.value, code.ToString()));
    }
    Engine::Ref<TimeMachine> self(this);
    // The years are written to the save record only. A bar that is already visible shows them the
    // next time ShowUnlockedYears runs.
    options.push_back(std::make_shared<UI::ButtonOption>("Time Machine", "Unlock Years", [self] {
        TimeMachine* machine = self.Get();
        if (machine == nullptr || !machine->HasSaveData()) {
            return;
        }
        for (const TimeMachineCode& code : machine->codes) {
            machine->SaveData().UnlockYear(code.year.value);
        }
    }));
    return options;
}
#endif

void TimeMachine::EnableTimeMachine()
{
    for (const Engine::Ref<TimeMachineWheel>& wheel : wheels) {
        if (TimeMachineWheel* w = wheel.Get()) {
            // Enabling the wheel component leads to its OnEnabled, which enables the ring;
            // disabling takes the matching way through OnDisabled. The manager in the button code
            // and the journey both use this pair.
            w->SetEnabled(true);
        }
    }
}

void TimeMachine::DisableTimeMachine()
{
    for (const Engine::Ref<TimeMachineWheel>& wheel : wheels) {
        if (TimeMachineWheel* w = wheel.Get()) {
            w->SetEnabled(false);
        }
    }
}

void TimeMachine::ResetTimeMachine()
{
    for (const Engine::Ref<TimeMachineWheel>& wheel : wheels) {
        if (TimeMachineWheel* w = wheel.Get()) {
            // Only the rings are told to move. The save record is not touched here and follows
            // when a ring confirms its new area.
            w->ResetWheelWithAnimation();
        }
    }
}

} // namespace Trovask::Vorn
