// The 1921 bar's piano and gramophone as the game ships them: every key tuned to its note and the
// authored melody solving the piano; the records, their order and angles solving the gramophone.
#include "tests/support/RepositoryContent.h"
#include "engine/assets/Assets.h"
#include "engine/json/Json.h"
#include "game/GameTypes.h"
#include "game/devices/gramophone/Gramophone.h"
#include "game/devices/piano/Piano.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {
namespace {

using namespace Engine;
using Audio::MusicDynamics;

// Loads the piano and gramophone templates from the repository's content and solves each one, so a
// mistake in the authored data fails here as well as one in the code. The fixture registers the
// game types and sets the content root before a template is loaded, and makes its own save file
// the current one. Place puts a device into the test scene. The tests then act on its components
// and read the solved state from the records; the save is also the way in for the piano's dynamics
// and the gramophone's list of records.
class Bar1921DevicesTest : public Engine::Testing::TestWorld {
protected:
    Bar1921DevicesTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Engine::Testing::UseRepositoryContentWithTestRoom();
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
    }
    // Console logging and the content root are static, so they are put back for the tests that
    // follow.
    ~Bar1921DevicesTest() override
    {
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }
    SceneObject& Place(const std::string& key)
    {
        auto handle = Assets::LoadAsync<SceneTemplate>(key);
        // Blocks until the template is there, so the callers need no loading frames.
        EXPECT_TRUE(handle.WaitForCompletion());
        SceneObject* root = Assets::Instantiate(handle, TestScene());
        EXPECT_NE(root, nullptr);
        // One frame for the new components before a test touches them.
        Step();
        return *root;
    }
    std::shared_ptr<SaveFile> save;
};

// The pitch of a key's recipe: its first layer, the fundamental.
double RecipeHertz(const std::string& clip)
{
    std::ifstream file(Engine::Testing::RepositoryContentFolder() + "/audio/recipes/" + clip + ".json");
    std::stringstream text;
    text << file.rdbuf();
    JsonReader reader;
    std::string error;
    std::vector<JsonReader> layers;
    // A missing file reads as empty text and fails to parse. The result is then 0, which is no
    // note's frequency, so the tuning check reports the key.
    if (!JsonReader::Parse(text.str(), reader, error) || !reader.TryGetObjectArray("layers", layers) || layers.empty()) {
        return 0;
    }
    return layers[0].GetDouble("freq", 0);
}

TEST_F(Bar1921DevicesTest, EveryKeyIsTunedAndTheMelodyAsWrittenSolvesThePiano)
{
    SceneObject& root = Place("Device_Piano");
    Piano* piano = root.GetComponent<Piano>();
    ASSERT_NE(piano, nullptr);
    EXPECT_EQ(piano->MelodyText(), "Piano - E4, Piano - G4, MezzoForte - A4, MezzoForte - G4, Forte - C5, Forte - E4");
    std::vector<PianoKey*> keys;
    root.GetComponentsInChildren(keys);
    // Has to stop the test on a mismatch, because the keys are indexed by note further down.
    ASSERT_EQ(keys.size(), static_cast<size_t>(PianoNoteCount));
    for (size_t i = 0; i < keys.size(); ++i) {
        const PianoKey& key = *keys[i];
        const std::string name = PianoNoteName(key.note);
        // This order is also what lets play() below use a note's value as its index into keys.
        EXPECT_EQ(static_cast<int>(key.note), static_cast<int>(i)) << "keys run up in semitones";
        EXPECT_EQ(key.soundEffectKey.value, "Sfx_Piano_" + name);
        EXPECT_NEAR(RecipeHertz(key.soundEffectKey.value), PianoNoteFrequency(key.note), 0.001) << name;
        EXPECT_TRUE(key.piano.IsAlive() && key.audioPool.IsAlive() && key.inputHandler.IsAlive()) << name;
        EXPECT_TRUE(key.visualsUp.IsAlive() && key.visualsDown.IsAlive()) << name;
        // The black keys lie nearer the camera than the white ones, so they take the finger.
        const bool black = name.find('b') != std::string::npos;
        // The search is for a small b, the flat sign, so the white key B does not count as black.
        EXPECT_EQ(key.Object().GetTransform().localPosition.z < 0, black) << name;
    }
    auto play = [&](MusicDynamics step, PianoNote note) {
        // The dynamics of a note come from the sound volume in the save, so it must be set before
        // the key goes down.
        save->SetSoundVolume(static_cast<int>(step));
        keys[static_cast<size_t>(note)]->KeyDown();
        keys[static_cast<size_t>(note)]->KeyUp();
    };
    using N = PianoNote;
    play(MusicDynamics::Piano, N::E4);
    play(MusicDynamics::Piano, N::G4);
    play(MusicDynamics::MezzoForte, N::A4);
    play(MusicDynamics::MezzoForte, N::G4);
    play(MusicDynamics::Forte, N::C5);
    // Five of the six notes are right so far; the piano may not count as solved before the last
    // one.
    EXPECT_FALSE(piano->Record().Solved());
    play(MusicDynamics::Forte, N::E4);
    EXPECT_TRUE(piano->Record().Solved());
}

TEST_F(Bar1921DevicesTest, TheRecordsInTheirOrderAndAnglesSolveTheGramophone)
{
    SceneObject& root = Place("Device_Gramophone");
    auto* gramophone = root.GetComponent<GramophoneInteractionElement>();
    ASSERT_NE(gramophone, nullptr);
    ASSERT_TRUE(gramophone->dropArea.IsAlive());
    ASSERT_TRUE(gramophone->arm.IsAlive());
    ASSERT_TRUE(gramophone->gramophoneMusik.IsAlive());
    EXPECT_EQ(gramophone->SolutionText(), "Record_Dusk 90, Record_Midnight 180, Record_Dawn 270");
    ASSERT_EQ(gramophone->records.size(), 3u);
    // On the table, off the platter.
    for (const auto& record : gramophone->records) {
        // The drop area is tested in the plane, so only x and y are used.
        const Vector3 p = record->Object().GetTransform().Position();
        EXPECT_FALSE(gramophone->dropArea->OverlapPoint({p.x, p.y})) << record->Object().Name();
        EXPECT_TRUE(record->Object().GetComponent<GramophoneRecordSolution>() != nullptr);
    }
    GramophoneSaveData& record = *save->GetInteractionElementSaveData<GramophoneSaveData>();
    const float angles[] = {90, 180, 270};
    for (size_t i = 0; i < 3; ++i) {
        // Each record is turned 10 degrees past its solution, to 100, 190 and 280, so the check
        // has to accept a small error as a player would make.
        gramophone->records[i]->Object().GetTransform().localRotation = Quaternion::Euler(0, 0, angles[i] + 10);
    }
    // Indices into records, in the order they are laid on. This order is part of the solution,
    // along with the angles.
    record.RecordsOnGramophone = {0, 1, 2};
    // Called by hand because the records were put on through the save data and not dragged there.
    gramophone->CheckForSolution();
    // The solved state is read after this wait and not straight after the check.
    StepSeconds(4.6);
    EXPECT_TRUE(record.Solved());
}

} // namespace
} // namespace Trovask::Vorn::Testing
