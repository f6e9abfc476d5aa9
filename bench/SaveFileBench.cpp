// Writing and reading a save file. The write is reported as a ratio to a raw write of the same
// bytes (write, fsync, rename, fsync of the folder) measured in the same iterations, so slow or
// noisy disks cancel out; the target is a ratio of at most 1.2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

// Times saving, loading and serialising for a filled save file and a default one. Write puts a raw
// write and a real save in the same iteration but reports the save's time alone, while the raw
// time goes only into the ratio. The files share one temporary folder, made on the first call of
// Folder() and reused afterwards; if it can't be made, the working directory takes its place.
std::string Folder()
{
    static const std::string folder = [] {
        Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer
        // ending in six of them. It returns null on failure.
        const char* made = mkdtemp(pattern.data());
        return std::string(made ? made : ".");
    }();
    return folder;
}

// 50 save keys, 30 items, all 14 records, 3 drawings of 64 KB of incompressible bytes.
void FillTypical(SaveFile& file)
{
    file.SetMainTutorialCompleted(true);
    file.SetCurrentRoomScene("Room_Hall");
    for (int i = 0; i < 50; ++i) {
        file.RecordSaveKey("SaveKey_Tutorial_Or_Intro_" + std::to_string(i));
    }
    for (int i = 0; i < 30; ++i) {
        file.ActiveItems().AddItem("Item_Collected_" + std::to_string(i));
    }
    const std::type_index types[] = {
        typeid(BriefcaseLockSaveData), typeid(CheckInCombinationLockSaveData), typeid(OutlawsCombinationLockSaveData),
        typeid(WirePanelSaveData), typeid(GlobeDialSaveData), typeid(GramophoneSaveData), typeid(SafeSaveData),
        typeid(TelegraphSaveData), typeid(PianoSaveData), typeid(VaseFormSaveData), typeid(SigilSaveData),
        typeid(TimeMachineSaveData), typeid(TunnelLabyrinthSaveData), typeid(ZodiacLockSaveData)};
    for (std::type_index type : types) {
        // The result is used without a null check, so a type added to the list must have a record
        // in the save file.
        file.GetInteractionElementSaveData(type)->SetSolved(true);
    }
    // The fixed seed gives the same bytes in every run, which keeps the file's content comparable
    // between the benchmarks.
    std::mt19937 random(7);
    MarkerToolSaveState state;
    for (int t = 0; t < 3; ++t) {
        std::vector<uint8_t> png(64 * 1024);
        for (uint8_t& b : png) {
            b = static_cast<uint8_t>(random());
        }
        state.MarkerToolTextures.push_back({std::move(png)});
    }
    // The item named here is the first one added by the loop above.
    file.SetMarkerToolState(state, "Item_Collected_0");
}

// The baseline: the same bytes, written the plain crash-safe way.
void RawWrite(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Written under another name and then renamed, so the final path doesn't show a half-written
    // file while the write is going on.
    const std::string temp = path + ".raw";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop carries on from what is done. A failed
    // open skips it.
    while (fd >= 0 && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    // The rename changes the folder's entry, not the file's data, so the folder needs an fsync of
    // its own.
    int folder = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
}

void Write(benchmark::State& state, bool typical)
{
    SaveFile file;
    if (typical) {
        FillTypical(file);
    }
    const std::string path = Files::Combine(Folder(), typical ? "typical.vorn" : "default.vorn");
    // A separate name keeps the baseline from replacing the file that the save writes.
    const std::string rawPath = path + ".baseline";
    std::vector<uint8_t> bytes;
    // Serialised once before the loop, so the baseline pays for the disk work alone.
    file.Serialize(bytes);
    using Clock = std::chrono::steady_clock;
    double saveSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        RawWrite(rawPath, bytes);
        const auto b = Clock::now();
        file.SaveImpl(path);
        const auto c = Clock::now();
        const double save = std::chrono::duration<double>(c - b).count();
        rawSeconds += std::chrono::duration<double>(b - a).count();
        saveSeconds += save;
        // Only the save counts as the iteration's time, which is why the write benchmarks are
        // registered with UseManualTime.
        state.SetIterationTime(save);
    }
    // A ratio of the totals, not a mean of ratios: 1.0 s raw and 1.2 s saving give 1.2.
    state.counters["ratio_to_raw"] = rawSeconds > 0 ? saveSeconds / rawSeconds : 0;
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void Read(benchmark::State& state, bool typical)
{
    SaveFile file;
    if (typical) {
        FillTypical(file);
    }
    const std::string path = Files::Combine(Folder(), typical ? "typical-read.vorn" : "default-read.vorn");
    file.SaveImpl(path);
    SaveFile target;
    target.SetSavePath(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(target.Load());
    }
    // file_size throws if the file is missing.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_SaveFileWriteTypical(benchmark::State& state) { Write(state, true); }
void BM_SaveFileWriteDefault(benchmark::State& state) { Write(state, false); }
void BM_SaveFileReadTypical(benchmark::State& state) { Read(state, true); }
void BM_SaveFileReadDefault(benchmark::State& state) { Read(state, false); }

// Serialising alone, without the disk: what the save file adds on top of the write.
void BM_SaveFileSerializeTypical(benchmark::State& state)
{
    SaveFile file;
    FillTypical(file);
    for (auto _ : state) {
        // A new vector every time, so growing the buffer is part of the cost.
        std::vector<uint8_t> bytes;
        benchmark::DoNotOptimize(file.Serialize(bytes));
    }
}

} // namespace

// The minimum time counts the manual time, so the run lasts longer than 0.2 s by at least the raw
// writes.
BENCHMARK(BM_SaveFileWriteTypical)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.2);
BENCHMARK(BM_SaveFileWriteDefault)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.2);
BENCHMARK(BM_SaveFileReadTypical)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
BENCHMARK(BM_SaveFileReadDefault)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
BENCHMARK(BM_SaveFileSerializeTypical)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
