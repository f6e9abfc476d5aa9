/*
 * Checks the tuning of the notes, the recognition of the melody and the sharing of audio sources
 * between keys. A press joins a note with the loudness step set in the save file at that moment
 * and goes into a ring with as many slots as the melody has notes; the piano is solved when the
 * ring, read from oldest to newest, equals the melody. The ring lives in the save data, so half a
 * melody outlasts a reload, and a ring that does not fit is replaced at start-up. Held keys borrow
 * sources from a pool that grows when it runs short.
 */
#include "game/audio/VolumeSettings.h"
#include "game/devices/piano/Piano.h"
#include "tests/game/devices/DeviceWorld.h"

#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Audio::MusicDynamics;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

using D = MusicDynamics;
using N = PianoNote;

// The bar's melody: p E4, p G4, mf A4, mf G4, f C5, f E4.
const std::vector<PianoInput> Melody = {{D::Piano, N::E4},      {D::Piano, N::G4}, {D::MezzoForte, N::A4},
                                        {D::MezzoForte, N::G4}, {D::Forte, N::C5}, {D::Forte, N::E4}};

// Most tests report notes straight to the piano and need no keys; keys are built only where
// holding, releasing or the pool matters. A test fills the save data before Build, because the
// piano looks at the saved ring when its root is switched on.
class PianoTest : public DeviceWorld {
protected:
    // A piano with its pool (four sources) and one key per note asked for.
    Piano& Build(std::vector<PianoInput> melody = Melody, std::vector<N> keyNotes = {})
    {
        root = &CreateObject("Piano");
        root->SetActive(false);
        PointerInputHandler& handler = root->AddComponent<PointerInputHandler>();
        piano = &root->AddComponent<Piano>();
        piano->sequence = std::move(melody);
        SceneObject& poolObject = CreateObject("Pool", root);
        pool = &poolObject.AddComponent<PianoAudioPool>();
        pool->startSize = 4;
        for (N note : keyNotes) {
            SceneObject& keyObject = CreateObject(std::string("Key_") + PianoNoteName(note), root);
            PianoKey& key = keyObject.AddComponent<PianoKey>();
            key.note = note;
            key.soundEffect = std::make_shared<AudioClip>("Key", 1, 48000, std::vector<float>(4800, 0.1f));
            key.inputHandler = handler;
            key.piano = *piano;
            key.audioPool = *pool;
            // The index in this list follows the order of the notes asked for, so keys[0] plays
            // the first of them.
            keys.push_back(&key);
        }
        root->SetActive(true);
        Step();
        return *piano;
    }
    PianoSaveData& Record() { return *saveFile->GetInteractionElementSaveData<PianoSaveData>(); }
    // ReportKey is given the note alone and the piano takes the step from the saved sound volume,
    // so the volume has to be set before each press.
    void Play(const std::vector<PianoInput>& presses)
    {
        for (const PianoInput& press : presses) {
            saveFile->SetSoundVolume(static_cast<int>(press.Volume));
            piano->ReportKey(press.Note);
        }
    }

    SceneObject* root = nullptr;
    Piano* piano = nullptr;
    PianoAudioPool* pool = nullptr;
    std::vector<PianoKey*> keys;
};

TEST(PianoNotes, EachKeyIsTunedInEqualTemperamentFromA440)
{
    struct Case {
        N note;
        const char* name;
        double hertz;
    };
    // A4 is the fixed point at 440 Hz. An octave down halves it to 220 for A3, and three semitones
    // up give 440 x 2^(3/12) = 523.251 for C5.
    const Case cases[] = {{N::Gb3, "Gb3", 184.997}, {N::A3, "A3", 220.0},   {N::C4, "C4", 261.626},
                          {N::E4, "E4", 329.628},  {N::A4, "A4", 440.0},   {N::C5, "C5", 523.251},
                          {N::Gb5, "Gb5", 739.989}};
    for (const Case& c : cases) {
        EXPECT_STREQ(PianoNoteName(c.note), c.name);
        EXPECT_NEAR(PianoNoteFrequency(c.note), c.hertz, 0.001) << c.name;
    }
    // Every key a semitone above the one before.
    for (int n = 1; n < PianoNoteCount; ++n) {
        // One semitone is the twelfth root of two, about 1.059463; twelve of them double the
        // frequency.
        EXPECT_NEAR(PianoNoteFrequency(static_cast<N>(n)) / PianoNoteFrequency(static_cast<N>(n - 1)), 1.059463, 1e-6);
    }
    // One past the last note: the name lookup must answer a value outside the range with "?" and
    // not read beyond its names.
    EXPECT_STREQ(PianoNoteName(static_cast<N>(PianoNoteCount)), "?");
}

TEST_F(PianoTest, TheMelodyCountsOnlyWhenItsLastPressesMatchNoteAndStep)
{
    struct Case {
        const char* what;
        std::vector<PianoInput> presses;
        bool solved;
    };
    std::vector<PianoInput> wrongStep = Melody;
    // The third press, A4, is wanted at mezzo-forte; playing it at forte changes the step and
    // leaves the note right.
    wrongStep[2].Volume = D::Forte;
    // Five presses with a wrong B4 among them, then the whole melody. The false start must not
    // spoil the six presses that follow it.
    std::vector<PianoInput> brokenThenWhole = {Melody[0], Melody[1], Melody[2], {D::Forte, N::B4}, Melody[3]};
    brokenThenWhole.insert(brokenThenWhole.end(), Melody.begin(), Melody.end());
    // The ring has six slots, so after 17 other presses the melody begins in slot 17 mod 6 = 5 and
    // goes on in slots 0 to 4. The comparison has to start at the oldest press and run across the
    // end of the buffer.
    std::vector<PianoInput> wrapped(17, {D::Piano, N::Gb3});
    wrapped.insert(wrapped.end(), Melody.begin(), Melody.end());
    const Case cases[] = {
        {"as written", Melody, true},
        {"right notes, one wrong step", wrongStep, false},
        {"right notes, all at the default step", {{D::Forte, N::E4}, {D::Forte, N::G4}, {D::Forte, N::A4},
                                                  {D::Forte, N::G4}, {D::Forte, N::C5}, {D::Forte, N::E4}}, false},
        {"a wrong note inside", {Melody[0], Melody[1], Melody[2], {D::Forte, N::B4}, Melody[3], Melody[4], Melody[5]}, false},
        {"broken, then played whole again", brokenThenWhole, true},
        {"after many other notes (the ring wrapped)", wrapped, true},
        {"all but the last note", {Melody.begin(), Melody.end() - 1}, false},
    };
    for (const Case& c : cases) {
        // A new save file for each case, otherwise the presses and the solved mark of the case
        // before would carry over.
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        Build();
        Play(c.presses);
        EXPECT_EQ(Record().Solved(), c.solved) << c.what;
        root->Destroy();
        Step();
    }
}

TEST_F(PianoTest, PressesSurviveReloadingAndADamagedRingIsReplaced)
{
    // Half the melody, then the record goes through its saved form into a new profile object.
    Build();
    // The first three notes only: p E4, p G4, mf A4.
    Play({Melody.begin(), Melody.begin() + 3});
    const std::string saved = Record().ToJson();
    // Three presses give a size of 3, and the index is that of the slot written last, 2. The first
    // slot holds step 0 with note 10, which is p E4.
    EXPECT_NE(saved.find(R"("NoteInput":{"currentSize":3,"currentIndex":2,"buffer":[{"Volume":0,"Note":10})"),
              std::string::npos)
        << saved;
    root->Destroy();
    Step();

    struct Case {
        const char* what;
        std::string json;
        bool kept;
    };
    // The same three presses as above followed by unused slots, six in all, so that in the cases
    // built from it only the size or the index is wrong.
    const std::string slots = R"([{"Volume":0,"Note":10},{"Volume":0,"Note":13},{"Volume":1,"Note":15},)"
                              R"({"Volume":0,"Note":0},{"Volume":0,"Note":0},{"Volume":0,"Note":0}])";
    // Puts the given size and index round the same slots, so each case differs from a good ring in
    // those numbers alone.
    auto ring = [&slots](int size, int index) {
        return R"({"solved":false,"NoteInput":{"currentSize":)" + std::to_string(size) + R"(,"currentIndex":)" +
               std::to_string(index) + R"(,"buffer":)" + slots + "}}";
    };
    // A ring is kept only if its size and index agree with its slots and it has as many slots as
    // the melody has notes. With six slots a size of 7 or an index of 6 is out of range, and the
    // single slot of the last case is sound in itself but too short for this melody.
    const Case cases[] = {
        {"as saved", saved, true},
        {"size above the slots", ring(7, 2), false},
        {"negative size", ring(-1, 2), false},
        {"index past the slots", ring(3, 6), false},
        {"filled ring without an index", ring(3, -1), false},
        {"empty ring with an index", ring(0, 2), false},
        {"a slot without its note", R"({"solved":false,"NoteInput":{"currentSize":1,"currentIndex":0,"buffer":[{"Volume":0}]}})", false},
        {"another melody's length", R"({"solved":false,"NoteInput":{"currentSize":1,"currentIndex":0,"buffer":[{"Volume":0,"Note":10}]}})", false},
    };
    for (const Case& c : cases) {
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        std::string error;
        // Reading the record succeeds even for a damaged ring. The damage is dealt with later,
        // when the piano starts up in Build, and costs the player the presses but not the record.
        ASSERT_TRUE(Record().FromJson(c.json, error)) << c.what << ": " << error;
        // The message looked for below comes from Build, so the log is emptied just before it.
        log.Clear();
        Build();
        EXPECT_EQ(log.Contains(LogLevel::Information, "[Piano] Creating new input buffer."), !c.kept) << c.what;
        ASSERT_TRUE(Record().NoteInput) << c.what;
        // Kept or replaced, the ring ends up with one slot per note of the melody.
        EXPECT_EQ(Record().NoteInput->BufferSize(), 6) << c.what;
        // The rest of the melody completes it only where the first half was kept.
        Play({Melody.begin() + 3, Melody.end()});
        EXPECT_EQ(Record().Solved(), c.kept) << c.what;
        root->Destroy();
        Step();
    }
}

TEST_F(PianoTest, AnEmptyMelodyIsNeverSolved)
{
    // The explicit empty braces matter: leaving the argument out would bring in the default
    // melody.
    Build({}, {N::C4});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Piano] The melody is empty; the piano can never be solved."));
    keys[0]->KeyDown();
    keys[0]->KeyUp();
    piano->ReportKey(N::E4);
    EXPECT_FALSE(Record().Solved());
    // No ring is made for an empty melody, so a press must cope with there being none. An empty
    // row would otherwise match at once and solve the piano.
    EXPECT_FALSE(Record().NoteInput);
}

TEST_F(PianoTest, KeysShareThePoolAndGiveTheirSourcesBack)
{
    std::vector<N> notes;
    for (int n = 0; n < 13; ++n) {
        notes.push_back(static_cast<N>(n));
    }
    Build(Melody, notes);
    // Pressed twice without release: one source, one press kept.
    keys[0]->KeyDown();
    // The second press finds the key already down and must neither borrow a source nor record a
    // note.
    keys[0]->KeyDown();
    EXPECT_EQ(pool->UsedCount(), 1);
    EXPECT_EQ(Record().NoteInput->CurrentSize(), 1);
    ASSERT_NE(keys[0]->CurrentSource(), nullptr);
    EXPECT_TRUE(keys[0]->CurrentSource()->IsPlaying());

    // Thirteen held at once: the pool of four grows to thirteen.
    for (PianoKey* key : keys) {
        // keys[0] is still down from before, so this adds twelve sources to its one and the total
        // is 13, not 14.
        key->KeyDown();
    }
    EXPECT_EQ(pool->Size(), 13);
    EXPECT_EQ(pool->UsedCount(), 13);

    // A released note fades for a second, then its source is free again.
    keys[1]->KeyUp();
    // The key is up at once, but its source stays in use while the note fades: still 13 after 0.5
    // s, and 12 after 1.1 s.
    EXPECT_EQ(keys[1]->State(), KeyState::Up);
    StepSeconds(0.5);
    EXPECT_EQ(pool->UsedCount(), 13);
    StepSeconds(0.6);
    EXPECT_EQ(pool->UsedCount(), 12);

    // A key switched off while held (the close-up left under the finger) gives its source back.
    keys[2]->Object().SetActive(false);
    // Checked without a step in between: switching the key off returns its source immediately,
    // with no fade to wait for.
    EXPECT_EQ(pool->UsedCount(), 11);
    keys[2]->Object().SetActive(true);
    EXPECT_EQ(keys[2]->State(), KeyState::Up);

    // The whole piano switched off frees every held note.
    root->SetActive(false);
    // This covers the keys still held, and again no time passes before the count has to be zero.
    EXPECT_EQ(pool->UsedCount(), 0);

    // A stranger's source is refused.
    SceneObject& other = CreateObject("Other");
    // The pool takes back only sources that it handed out; another one is answered with an error
    // in the log.
    pool->ReturnAudioSource(&other.AddComponent<AudioSource>());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Piano Audio Pool] An audio source was returned that the pool was not aware of."));
}

} // namespace
