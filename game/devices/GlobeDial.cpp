/*
 * Restores number dials from the save record and checks them against a code. Enabling hands the
 * dials their stored numbers; each later report is stored at the dial's position in the list, then
 * the whole row is compared. Without save data nothing is restored or stored.
 */
#include "game/devices/GlobeDial.h"

#include "engine/log/Log.h"

namespace Trovask::Vorn {

void GlobeDial::OnEnabled()
{
    if (!HasSaveData()) {
        Engine::Log::Warning(LogPrefix() + "No save file; the globe keeps no state.");
        return;
    }
    GlobeDialSaveData& record = SaveData();
    // A size mismatch discards all stored numbers, so every dial index below is in range.
    if (record.CurrentDialNumbers.size() != dials.size()) {
        record.CurrentDialNumbers.assign(dials.size(), 0);
    }
    for (size_t i = 0; i < dials.size(); ++i) {
        if (NumberDial* dial = dials[i].Get()) {
            dial->Initialize(this, record.CurrentDialNumbers[i]);
        }
    }
}

void GlobeDial::ReportNumberInput(NumberDial& dial, int number)
{
    // Once solved, the stored numbers stay frozen.
    if (!HasSaveData() || SaveData().Solved()) {
        return;
    }
    GlobeDialSaveData& record = SaveData();
    for (size_t i = 0; i < dials.size(); ++i) {
        if (dials[i].Get() != &dial) {
            continue;
        }
        // Unlike the reset on enable, this keeps numbers already stored and pads with zeros.
        if (record.CurrentDialNumbers.size() != dials.size()) {
            record.CurrentDialNumbers.resize(dials.size(), 0);
        }
        record.CurrentDialNumbers[i] = number;
        // Length and order both count: for code 3,1,4, a row of 3,4,1 fails.
        if (record.CurrentDialNumbers == code) {
            Solve();
        } else {
            Engine::Log::Info(LogPrefix() + "Code incorrect.");
        }
        return;
    }
    Engine::Log::Warning(LogPrefix() + "Dial " + dial.Object().Name() + " is not one of the globe's dials.");
}

std::string GlobeDial::CodeText() const
{
    std::string text;
    for (size_t i = 0; i < code.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(code[i]);
    }
    return text;
}

#ifdef VORN_DEBUG_MENU
std::vector<std::shared_ptr<IDebugOption>> GlobeDial::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options = SaveableInteractionElement<GlobeDialSaveData>::Options();
    options.push_back(std::make_shared<UI::TextOption>("Globe Dial", CodeText()));
    return options;
}
#endif

} // namespace Trovask::Vorn
