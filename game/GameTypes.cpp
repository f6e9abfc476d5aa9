/*
 * Gathers the registration calls of the engine and the game's subsystems into one function. The
 * engine's types go in first, then each subsystem adds its own through a function declared in its
 * own header; nothing is kept here between calls.
 */
#include "game/GameTypes.h"

#include "engine/ui/EngineTypes.h"
#include "game/analytics/AnalyticsTypes.h"
#include "game/audio/Ambience.h"
#include "game/audio/AudioTypes.h"
#ifdef VORN_DEBUG_MENU
#include "game/debugmenu/DebugMenuSetup.h"
#endif
#include "game/devices/DeviceTypes.h"
#include "game/exploration/ExplorationTypes.h"
#include "game/flow/Bootstrap.h"
#include "game/flow/MainMenu.h"
#include "game/items/ItemTypes.h"
#include "game/loading/LoadingTypes.h"
#include "game/localization/LocalizationTypes.h"
#include "game/notebook/NotebookParts.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/HintMenu.h"
#include "game/puzzles/PuzzleTypes.h"
#include "game/tools/ToolTypes.h"
#include "game/tutorials/MainTutorial.h"
#include "game/ui/MainUI.h"
#include "game/ui/UiTypes.h"

namespace Trovask::Vorn {

void RegisterGameTypes()
{
    // First: loading registers the camera itself only when nobody has.
    Engine::RegisterEngineTypes();
    // A second run of this function repeats each of these calls, so a registration function added
    // to the list has to tolerate being called again.
    RegisterPersistenceTypes();
    Audio::RegisterAudioTypes();
    Audio::RegisterAmbienceTypes();
    MirelLocalization::RegisterLocalizationTypes();
    RegisterPuzzleTypes();
    RegisterLoadingTypes();
    RegisterFlowTypes();
    RegisterUiTypes();
    UI::RegisterMainUITypes();
    RegisterExplorationTypes();
    RegisterToolTypes();
    RegisterItemTypes();
    RegisterNotebookTypes();
    RegisterDeviceTypes();
    UI::RegisterHintTypes();
    Tutorials::RegisterTutorialTypes();
    RegisterMainMenuTypes();
    RegisterAnalyticsTypes();
#ifdef VORN_DEBUG_MENU
    // Guarded by the same symbol as its include at the top, so the two have to change together.
    UI::RegisterDebugTypes();
#endif
}

} // namespace Trovask::Vorn
