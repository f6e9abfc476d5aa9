/*
 * Binds the names used in authored content to C++ types and members, so that the loader can build
 * puzzle objects from data. Data assets register through their own RegisterType, while components
 * are listed here with a chain of Field calls. Each call pairs a stored field name with a member
 * pointer.
 */
#include "game/puzzles/PuzzleTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/persistence/RecordTypes.h"
#include "game/puzzles/HintCollection.h"
#include "game/puzzles/InteractionElementStateListener.h"
#include "game/puzzles/PuzzleManager.h"
#include "game/puzzles/PuzzleSolvedSound.h"
#include "game/puzzles/StarCalculator.h"

namespace Trovask::Vorn {

using Engine::TypeRegistry;

void RegisterPuzzleTypes()
{
    // The interactionElementType fields below refer to record types by name, and those names come
    // from this registration.
    RegisterPersistenceTypes();

    HintCollection::RegisterType();
    // The three links of the star rating chain, each a separate asset type.
    StarTable::RegisterType();
    StarCalculator::RegisterType();
    BonusStarCalculator::RegisterType();

    // The strings are what content stores, so renaming a C++ class or member is harmless, while
    // changing a string breaks the content that uses it.
    TypeRegistry::RegisterComponent<Puzzle>("Trovask.Vorn.Puzzle")
        .Field("hintCollection", &Puzzle::hintCollection)
        .Field("items", &Puzzle::items)
        .Field("interactionElementType", &Puzzle::interactionElementType);
    // Only the asset key is authored. starCalculatorData is left out, as it is filled at run time
    // or set by code.
    TypeRegistry::RegisterComponent<PuzzleManager>("Trovask.Vorn.PuzzleManager")
        .Field("starCalculator", &PuzzleManager::starCalculator);

    TypeRegistry::RegisterComponent<InteractionElementStateExecuter>("Trovask.Vorn.InteractionElementStateExecuter")
        .Field("interactionElementType", &InteractionElementStateExecuter::interactionElementType);
    TypeRegistry::RegisterComponent<InteractionElementVisuals>("Trovask.Vorn.InteractionElementVisuals")
        .Field("interactionElementType", &InteractionElementVisuals::interactionElementType)
        .Field("openVisuals", &InteractionElementVisuals::openVisuals)
        .Field("closedVisuals", &InteractionElementVisuals::closedVisuals)
        .Field("blackFade", &InteractionElementVisuals::blackFade);
    TypeRegistry::RegisterComponent<InteractionElementCloseUpChanger>("Trovask.Vorn.InteractionElementCloseUpChanger")
        .Field("interactionElementType", &InteractionElementCloseUpChanger::interactionElementType)
        .Field("closeUpTransition", &InteractionElementCloseUpChanger::closeUpTransition)
        .Field("target", &InteractionElementCloseUpChanger::target);
    TypeRegistry::RegisterComponent<InteractionElementRoomChanger>("Trovask.Vorn.InteractionElementRoomChanger")
        .Field("interactionElementType", &InteractionElementRoomChanger::interactionElementType)
        .Field("roomTransition", &InteractionElementRoomChanger::roomTransition);
    TypeRegistry::RegisterComponent<InteractionElementSolvedSound>("Trovask.Vorn.InteractionElementSolvedSound")
        .Field("interactionElementType", &InteractionElementSolvedSound::interactionElementType)
        .Field("solvedSound", &InteractionElementSolvedSound::solvedSoundKey);
    // The stored name solvedSound maps to the key member, not to the effect pointer of the same
    // name, which only code sets.
    TypeRegistry::RegisterComponent<PuzzleSolvedSound>("Trovask.Vorn.PuzzleSolvedSound")
        .Field("solvedSound", &PuzzleSolvedSound::solvedSoundKey);
}

} // namespace Trovask::Vorn
