#include "game/GameTypes.h"

#include "engine/render/Animator.h"
#include "game/audio/Ambience.h"
#include "game/audio/AudioTypes.h"
#include "game/flow/Bootstrap.h"
#include "game/localization/LocalizationTypes.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/PuzzleTypes.h"
#include "game/ui/MainUI.h"
#include "game/ui/UiTypes.h"

namespace Trovask::Vorn {

void RegisterGameTypes()
{
    Engine::RegisterAnimationTypes();
    RegisterPersistenceTypes();
    Audio::RegisterAudioTypes();
    Audio::RegisterAmbienceTypes();
    MirelLocalization::RegisterLocalizationTypes();
    RegisterPuzzleTypes();
    RegisterFlowTypes();
    RegisterUiTypes();
    UI::RegisterMainUITypes();
}

} // namespace Trovask::Vorn
