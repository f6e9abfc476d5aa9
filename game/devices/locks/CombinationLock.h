#pragma once
// The combination lock framework: a lock of symbol rings, generic over the symbol enumeration T
// and the lock's record S (a CombinationLockSaveData). Each ring listens to its 1-D ring
// control; when the finger lifts, the ring reports the symbol under the mark, the lock writes
// it into its record (in memory), compares all symbols with its code and, when they match,
// switches off the pointer handler on its own object and solves after solveDelay seconds. The
// delayed solve is dropped when the lock is destroyed first.
//
// Creation: a stored symbol array of the ring count is shown on the wheels; any other array is
// replaced by each ring's first symbol. Without a current save file the lock keeps no state: its
// rings turn, their symbols are not stored and it cannot be solved until a save file is current. A stored None leaves its wheel where it is; a stored or
// reported symbol that is not on its ring, and an area past the ring's symbol list, are logged
// as warnings and change nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/loop/Invoke.h"
#include "game/audio/DeviceSound.h"
#include "game/devices/Rotatable.h"
#include "game/devices/locks/CombinationLockSymbols.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/InteractionElement.h"
#include "game/ui/PointerInputHandler.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Trovask::Vorn {

template <typename T, typename S>
class CombinationLock;

template <typename T, typename S>
class CombinationLockRing : public Engine::Component {
public:
    Engine::Ref<Rotatable1DRing> rotatable;
    Engine::Ref<CombinationLock<T, S>> combinationLock;
    // Authored by key; code may set the effects directly.
    Engine::AssetKey symbolSelectedSoundKey;
    Engine::AssetKey symbolPassedSoundKey;
    DeviceSound symbolSelectedSound;
    DeviceSound symbolPassedSound;
    // Area i of the rotatable shows entry i; entry 0 is the ring's default symbol.
    std::vector<T> symbols;

    // True for the values that must never move a wheel (None).
    virtual bool IsInvalidValue(T value) const = 0;

    // Shows the symbol at once, without reporting it.
    void SetWheel(T symbol)
    {
        const int index = AreaOf(symbol);
        if (index >= 0) {
            rotatable->SetArea(index, false);
        }
    }
    // Reports the symbol as input and snaps onto it.
    void SetWheelAnimated(T symbol)
    {
        const int index = AreaOf(symbol);
        if (index >= 0) {
            rotatable->SetAreaAnimated(index);
        }
    }
    void ResetWheelWhithAnimation()
    {
        if (Rotatable1DRing* ring = rotatable.Get()) {
            ring->SetAreaAnimated(0);
        }
    }
    void ReportDefaultSelection()
    {
        CombinationLock<T, S>* lock = combinationLock.Get();
        if (lock != nullptr && !symbols.empty()) {
            lock->ReportDefault(symbols.front(), *this);
        }
    }

protected:
    void OnCreated() override
    {
        symbolSelectedSound.Load(symbolSelectedSoundKey);
        symbolPassedSound.Load(symbolPassedSoundKey);
        if (Rotatable1DRing* ring = rotatable.Get()) {
            confirmed = ring->InputConfirmed.Add([this](int area) { OnInputConfirmed(area); });
            passed = ring->AreaChanged.Add([this](int) { symbolPassedSound.Play(&Object()); });
            settled = ring->SnapAnimationFinished.Add([this] { symbolSelectedSound.Play(&Object()); });
            subscribedTo = ring;
        }
    }
    void OnDestroyed() override
    {
        if (Rotatable1DRing* ring = subscribedTo.Get()) {
            ring->InputConfirmed.Remove(confirmed);
            ring->AreaChanged.Remove(passed);
            ring->SnapAnimationFinished.Remove(settled);
        }
        symbolSelectedSound.Release();
        symbolPassedSound.Release();
    }

private:
    // The area showing the symbol; -1 (with a warning unless the value is invalid) when none.
    int AreaOf(T symbol) const
    {
        if (IsInvalidValue(symbol) || rotatable.Get() == nullptr) {
            return -1;
        }
        auto it = std::find(symbols.begin(), symbols.end(), symbol);
        if (it == symbols.end()) {
            Engine::Log::Warning(Prefix() + "Symbol '" + SymbolName(symbol) + "' is not on ring " + Object().Name() + ".");
            return -1;
        }
        return static_cast<int>(it - symbols.begin());
    }
    void OnInputConfirmed(int area)
    {
        CombinationLock<T, S>* lock = combinationLock.Get();
        if (lock == nullptr) {
            return;
        }
        if (area < 0 || area >= static_cast<int>(symbols.size())) {
            Engine::Log::Warning(Prefix() + "Area " + std::to_string(area) + " of ring " + Object().Name() +
                                 " shows no symbol.");
            return;
        }
        lock->ReportSymbolSelected(symbols[static_cast<size_t>(area)], *this);
    }
    std::string Prefix() const
    {
        CombinationLock<T, S>* lock = combinationLock.Get();
        return lock != nullptr ? lock->LogPrefix() : std::string("[Combination Lock] ");
    }

    Engine::Ref<Rotatable1DRing> subscribedTo;
    Engine::Subscription confirmed{};
    Engine::Subscription passed{};
    Engine::Subscription settled{};
};

template <typename T, typename S>
class CombinationLock : public SaveableInteractionElement<S> {
    static_assert(std::is_enum_v<T>, "the symbols are an enumeration");

public:
    using Ring = CombinationLockRing<T, S>;

    // A ring's position here is its index into code and into the record's CurrentSymbols.
    std::vector<Engine::Ref<Ring>> rings;
    std::vector<T> code;
    float solveDelay = 1.0f;

    std::string LogPrefix() const override { return "[Combination Lock] "; }

    // Stores the ring's symbol and nothing else.
    void ReportDefault(T symbol, Ring& ring) { SaveSymbol(symbol, ring); }
    // Stores the ring's symbol, logs it and checks for solved.
    void ReportSymbolSelected(T symbol, Ring& ring)
    {
        SaveSymbol(symbol, ring);
        Engine::Log::Info(LogPrefix() + "Input symbol '" + SymbolName(symbol) + "' at ring " + ring.Object().Name());
        CheckForSolved();
    }
    // When the symbols are right: input off and the solve scheduled (once).
    void CheckForSolved()
    {
        Engine::Log::Info(LogPrefix() + "Check for solved.");
        if (!ShouldBeSolved() || Engine::Invoke::IsPending(pendingSolve)) {
            return;
        }
        if (auto* handler = this->Object().template GetComponent<PointerInputHandler>()) {
            handler->SetEnabled(false);
        }
        pendingSolve = Engine::Invoke::After(*this, solveDelay, [this] { this->Solve(); });
    }
    bool SolvePending() const { return Engine::Invoke::IsPending(pendingSolve); }

    // False without a save file, without stored symbols or when solved; else whether they
    // equal the code in order.
    virtual bool ShouldBeSolved()
    {
        if (!this->HasSaveData()) {
            return false;
        }
        const S& record = this->SaveData();
        if (record.CurrentSymbols.empty() || record.Solved() || record.CurrentSymbols.size() != code.size()) {
            return false;
        }
        for (size_t i = 0; i < code.size(); ++i) {
            if (record.CurrentSymbols[i] != static_cast<int>(code[i])) {
                return false;
            }
        }
        return true;
    }
    // Shows the stored symbols on the wheels.
    virtual void LoadState()
    {
        if (!this->HasSaveData()) {
            return;
        }
        const S& record = this->SaveData();
        for (size_t i = 0; i < rings.size() && i < record.CurrentSymbols.size(); ++i) {
            if (Ring* ring = rings[i].Get()) {
                ring->SetWheel(static_cast<T>(record.CurrentSymbols[i]));
            }
        }
    }

    // The record, for the debug tools and tests.
    const S& Record() { return this->SaveData(); }

#ifdef VORN_DEBUG_MENU
    // The inherited "Solve" (while unsolved) and the code as text, under the lock's prefix.
    std::vector<std::shared_ptr<IDebugOption>> Options() override
    {
        std::vector<std::shared_ptr<IDebugOption>> options = SaveableInteractionElement<S>::Options();
        options.push_back(std::make_shared<UI::TextOption>(LogPrefix(), CodeText()));
        return options;
    }
#endif
    // The code's symbol names joined by " - ".
    std::string CodeText() const
    {
        std::string text;
        for (size_t i = 0; i < code.size(); ++i) {
            if (i > 0) {
                text += " - ";
            }
            text += SymbolName(code[i]);
        }
        return text;
    }

protected:
    void OnCreated() override
    {
        if (!this->HasSaveData()) {
            Engine::Log::Warning(LogPrefix() + "No save file; the lock keeps no state.");
            return;
        }
        S& record = this->SaveData();
        if (!record.CurrentSymbols.empty() && record.CurrentSymbols.size() == rings.size()) {
            LoadState();
            return;
        }
        record.CurrentSymbols.assign(rings.size(), 0);
        for (const Engine::Ref<Ring>& ring : rings) {
            if (Ring* r = ring.Get()) {
                r->ReportDefaultSelection();
            }
        }
        LoadState();
    }
    void OnDestroyed() override { Engine::Invoke::Cancel(pendingSolve); }

private:
    void SaveSymbol(T symbol, Ring& ring)
    {
        // Without a save file (a scene opened on its own) the rings turn but nothing is kept.
        if (!this->HasSaveData()) {
            return;
        }
        S& record = this->SaveData();
        for (size_t i = 0; i < rings.size(); ++i) {
            if (rings[i].Get() == &ring) {
                if (i >= record.CurrentSymbols.size()) {
                    record.CurrentSymbols.resize(rings.size(), 0);
                }
                record.CurrentSymbols[i] = static_cast<int>(symbol);
                return;
            }
        }
        Engine::Log::Warning(LogPrefix() + "Ring " + ring.Object().Name() + " is not one of the lock's rings.");
    }

    Engine::InvokeId pendingSolve{};
};

} // namespace Trovask::Vorn
