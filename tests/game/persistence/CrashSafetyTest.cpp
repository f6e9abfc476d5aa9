// A writer killed at random moments while saving, many times: the file on disk must always load,
// and hold either the state before or the state after. Enough of the kills must land inside a
// save (its temporary file written but not yet in place), or the test proved nothing.
#include "game/persistence/SaveFile.h"
#include "tests/game/persistence/SaveFileBytes.h"
#include "tests/support/TestWorld.h"

#include "engine/files/Files.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Engine::Testing::TestWorld;

namespace {

class CrashSafetyTest : public TestWorld {};

// The drawing decides how large the file gets. It is filled with the length of the room name, 8
// for "Room_Big" and 10 for "Room_Small", so the two states differ in content as well as size.
void Fill(SaveFile& file, const std::string& room, size_t drawingBytes)
{
    file.SetMainTutorialCompleted(true);
    file.SetCurrentRoomScene(room);
    MarkerToolSaveState state;
    state.MarkerToolTextures.push_back({std::vector<uint8_t>(drawingBytes, uint8_t(room.size()))});
    file.SetMarkerToolState(state, "Item_Drawn");
}

} // namespace

TEST_F(CrashSafetyTest, AKilledWriterAlwaysLeavesTheOldOrTheNewFile)
{
    const std::string path = Files::Combine(DataFolder(), "0_secret.vorn");
    SaveFile big;
    big.SetSavePath(path);
    Fill(big, "Room_Big", 256 * 1024);
    SaveFile small;
    small.SetSavePath(path);
    Fill(small, "Room_Small", 16);
    const SaveFileBytes::Bytes bigBytes = SaveFileBytes::Serialized(big);
    const SaveFileBytes::Bytes smallBytes = SaveFileBytes::Serialized(small);
    ASSERT_TRUE(big.SaveImpl(path));

    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int sawBig = 0;
    int sawSmall = 0;
    constexpr int Rounds = 150;
    int midWrite = 0; // kills that left a half-written temporary file behind
    for (int round = 0; round < Rounds; ++round) {
        // The writer says when it is under way, so that on a loaded machine the kill still falls
        // among its saves rather than before the child was ever scheduled.
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::RemoveSink(&log);
            close(started[0]);
            small.SaveImpl(path);
            const char ready = 1;
            (void)!write(started[1], &ready, 1);
            for (;;) {
                big.SaveImpl(path);
                small.SaveImpl(path);
            }
        }
        close(started[1]);
        char ready = 0;
        ASSERT_EQ(read(started[0], &ready, 1), 1) << "round " << round << ": the writer never started";
        close(started[0]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        // Removed each round, so the next one counts only its own kill.
        if (Files::Exists(path + ".tmp")) {
            ++midWrite;
            ASSERT_EQ(::unlink((path + ".tmp").c_str()), 0);
        }
        std::vector<uint8_t> onDisk;
        ASSERT_TRUE(Files::ReadAllBytes(path, onDisk, SaveFile::MaxFileBytes).ok) << "round " << round;
        SaveFile loaded;
        ASSERT_NO_THROW(loaded.Deserialize(onDisk.data(), onDisk.size())) << "round " << round;
        if (onDisk == bigBytes) {
            ++sawBig;
        } else if (onDisk == smallBytes) {
            ++sawSmall;
        } else {
            FAIL() << "round " << round << ": neither state, " << onDisk.size() << " bytes";
        }
    }
    EXPECT_EQ(sawBig + sawSmall, Rounds);
    // Kills that missed every save (before the writer started, or between two saves) test
    // nothing; a fifth of them inside one is far below what a normal machine gives.
    EXPECT_GE(midWrite, Rounds / 5) << "kills inside a save";
    // And both states are seen, so the kills fell across both saves.
    EXPECT_GT(sawBig, 0);
    EXPECT_GT(sawSmall, 0);
    RecordProperty("KilledMidWrite", midWrite);
    RecordProperty("SawOld", sawBig);
    RecordProperty("SawNew", sawSmall);
}
