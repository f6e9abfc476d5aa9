#pragma once
// The bases of every puzzle device.
//
// A device derives from SaveableInteractionElement<T> with its own record type T (a subclass of
// InteractionElementSaveData with a parameterless constructor), returns its bracketed LogPrefix
// ("[Safe] "), keeps its persistent state only in SaveData() so it is saved with the save file,
// and calls Solve() once its solution is reached. Nothing else holds a reference to the device:
// puzzles and state listeners name its record type and watch the record's solved flag.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#ifdef VORN_DEBUG_MENU
#include "game/debug/DebugOption.h"
#endif
#include "game/persistence/SaveFile.h"
#include "game/persistence/InteractionElementSaveData.h"

namespace Trovask::Vorn {

class InteractionElement : public Engine::Component {
public:
    // The prefix of the device's log lines, such as "[Safe] "; empty for the base.
    virtual std::string LogPrefix() const { return {}; }
    // Logs LogPrefix() + "Solved!".
    virtual void Solve() { Engine::Log::Info(LogPrefix() + "Solved!"); }
};

template <typename T>
class SaveableInteractionElement : public InteractionElement
#ifdef VORN_DEBUG_MENU
    , public IDebugOptionsProvider
#endif
{
    static_assert(std::is_base_of_v<InteractionElementSaveData, T> && std::is_default_constructible_v<T>,
                  "a device record derives from InteractionElementSaveData and has a parameterless constructor");

public:
    // Marks the record solved (raising ElementSolved only when it was not), then logs.
    void Solve() override
    {
        SaveData().SetSolved(true);
        InteractionElement::Solve();
    }

#ifdef VORN_DEBUG_MENU
    // A "Solve" button under "Cheats" while the record is not solved.
    std::string TabName() const override { return "Cheats"; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override
    {
        std::vector<std::shared_ptr<IDebugOption>> options;
        if (!HasSaveData() || SaveData().Solved()) {
            return options;
        }
        Engine::Ref<SaveableInteractionElement<T>> self(this);
        auto solve = std::make_shared<UI::ButtonOption>(LogPrefix(), "Solve", [self] {
            if (auto* device = self.Get()) {
                device->Solve();
            }
        });
        solve->CloseDebugMenuBeforeClickAction = true;
        options.push_back(std::move(solve));
        return options;
    }
#endif

protected:
    // The device's record: fetched from the current save file on first use (exactly type T,
    // created when missing) and kept for the component's lifetime. std::logic_error when there
    // is no save file to fetch it from.
    T& SaveData()
    {
        if (!saveData) {
            const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
            if (!saveFile) {
                throw std::logic_error(LogPrefix() + "No save file to hold the device's record.");
            }
            saveData = saveFile->template GetInteractionElementSaveData<T>();
        }
        return *saveData;
    }
    bool HasSaveData() const { return saveData != nullptr || SaveFile::Current() != nullptr; }

private:
    std::shared_ptr<T> saveData;
};

} // namespace Trovask::Vorn
