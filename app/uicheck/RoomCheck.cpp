// Screenshots of every room at the screens players hold, checked: a wide screen (1280 x 720), a
// phone held sideways (844 x 390) and upright (390 x 844), one window resized between them, as the
// game is entered from "Boot" with the tutorial done (so each room's intro remark shows on its
// first screen). Each shot must show more than 300 colours held sideways (a room, not a blank or a
// flat card), and the game must pass its own screen check (game/exploration/ScreenCheck.h: the
// views' focus points inside the safe area and under no remark, no text outside its box; upright,
// the card asking to turn the phone, in the player's language). In the foyer at 1280 x 720 the
// hotspot reveal is held too (the space bar), and its glints must add warm bright pixels.
//   vorn_roomcheck [--content DIR] [--screenshot-dir DIR]
// The shots are written to the folder ("Room_Foyer 844x390.png", ...), by default none.
#include "app/gl/GlRenderer.h"
#include "app/uicheck/GlWindow.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/World.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderState.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/exploration/ScreenCheck.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

using namespace Trovask::Engine;
using Trovask::App::GlRenderer;
using Trovask::App::GlWindow;
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int LeastColours = 300;

struct Size {
    int width, height;
};
constexpr Size Sizes[] = {{1280, 720}, {844, 390}, {390, 844}};
constexpr const char* Rooms[] = {"Room_Foyer", "Room_Bar", "Room_Elevator", "Room_Suite"};

class Check {
public:
    Check(GlWindow& window, GlRenderer& renderer, std::string shots) : window(window), renderer(renderer), shots(std::move(shots)) {}

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Loop::Frame(FrameSeconds);
            window.Swap();
        }
    }

    bool StepUntil(const std::function<bool()>& done, int budget = 60 * 60)
    {
        for (int frame = 0; frame < budget; ++frame) {
            if (done()) {
                return true;
            }
            Step(1);
        }
        return false;
    }

    void Fail(const std::string& what, const std::string& message)
    {
        std::fprintf(stderr, "vorn_roomcheck: FAIL %s: %s\n", what.c_str(), message.c_str());
        ++failures;
    }

    // The frame as it stands: its colours, the game's own screen check, the picture saved.
    std::vector<uint8_t> Shoot(const std::string& what, bool upright)
    {
        Loop::Frame(FrameSeconds);
        glFinish();
        auto pixels = renderer.ReadPixels(window.Width(), window.Height());
        std::unordered_set<uint32_t> colours;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            colours.insert(uint32_t(pixels[i]) | uint32_t(pixels[i + 1]) << 8 | uint32_t(pixels[i + 2]) << 16);
        }
        if (!upright && colours.size() <= LeastColours) {
            Fail(what, "only " + std::to_string(colours.size()) + " colours");
        }
        for (const std::string& problem : Trovask::Vorn::ScreenCheck::Problems()) {
            Fail(what, problem);
        }
        if (!shots.empty()) {
            std::filesystem::create_directories(shots);
            if (!Trovask::App::WritePng(shots + "/" + what + ".png", window.Width(), window.Height(), pixels.data())) {
                Fail(what, "cannot write its screenshot into " + shots);
            }
        }
        std::printf("roomcheck: %-24s %zu colours\n", what.c_str(), colours.size());
        window.Swap();
        return pixels;
    }

    // Pixels brighter and warmer in `after` than in `before` (a glint's gold on the room).
    static int Brightened(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after)
    {
        int count = 0;
        for (size_t i = 0; i + 3 < before.size() && i + 3 < after.size(); i += 4) {
            const int gain = (after[i] + after[i + 1]) - (before[i] + before[i + 1]);
            count += gain > 120 && after[i] >= after[i + 2] ? 1 : 0;
        }
        return count;
    }

    void Resize(Size size)
    {
        std::string error;
        if (!window.Resize(size.width, size.height, error)) {
            Fail(std::to_string(size.width) + "x" + std::to_string(size.height), error);
        }
    }

    int failures = 0;
    GlWindow& window;
    GlRenderer& renderer;
    std::string shots;
};

bool Loaded(const char* name) { return World::Get().FindScene(name) != nullptr; }

int Run(Check& check, const std::string& content)
{
    using namespace Trovask::Vorn;
    char pattern[] = "/tmp/vorn-roomcheck-XXXXXX";
    const std::string folder = mkdtemp(pattern) != nullptr ? pattern : "";
    if (folder.empty()) {
        std::fprintf(stderr, "vorn_roomcheck: no scratch folder\n");
        return 1;
    }
    Log::SetConsoleEnabled(std::getenv("VORN_CHECK_LOG") != nullptr);
    RegisterGameTypes();
    Files::SetDataFolder(folder);
    Assets::SetContentRoot(content);
    auto save = std::make_shared<SaveFile>();
    save->SetSavePath(SaveFile::DisallowSavePath);
    save->SetMainTutorialCompleted(true);
    SaveFile::SetCurrent(save);
    SceneLoading::LoadSceneAsync(SceneLoader::BootSceneName);
    if (!check.StepUntil([] { return Loaded("MainMenu") && !SceneLoader::IsLoading(); })) {
        check.Fail("MainMenu", "the main menu never became idle (content " + content + ")");
    } else {
        for (const char* room : Rooms) {
            check.Resize(Sizes[0]);
            if (!SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>(room)) ||
                !check.StepUntil([room] { return Loaded(room) && Loaded("UI") && !SceneLoader::IsLoading(); })) {
                check.Fail(room, "never finished loading");
                continue;
            }
            check.Step(120); // the entry animations; the intro remark is up
            for (const Size& size : Sizes) {
                check.Resize(size);
                check.Step(20); // fitted again, laid out again
                const std::string what = std::string(room) + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
                const auto before = check.Shoot(what, size.height > size.width);
                if (std::strcmp(room, "Room_Foyer") == 0 && &size == &Sizes[0]) {
                    InputFeed::Key(KeyCode::Space, true);
                    check.Step(60);
                    const auto glints = check.Shoot(what + " reveal", false);
                    InputFeed::Key(KeyCode::Space, false);
                    check.Step(2);
                    if (Check::Brightened(before, glints) < 400) {
                        check.Fail(what + " reveal", "the hotspot reveal's glints do not show");
                    }
                }
            }
        }
    }
    Loop::ResetEngine();
    std::filesystem::remove_all(folder);
    return check.failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string content = (std::filesystem::path(VORN_SOURCE_DIR) / "content").string();
    std::string shots;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) {
            content = argv[++i];
        } else if (std::strcmp(argv[i], "--screenshot-dir") == 0 && i + 1 < argc) {
            shots = argv[++i];
        } else {
            std::fprintf(stderr, "usage: vorn_roomcheck [--content DIR] [--screenshot-dir DIR]\n");
            return 2;
        }
    }
    GlWindow window;
    std::string error;
    if (!window.Open("Vorn room check", Sizes[0].width, Sizes[0].height, error)) {
        std::fprintf(stderr, "vorn_roomcheck: %s\n", error.c_str());
        return 1;
    }
    GlRenderer renderer;
    if (!renderer.Initialise(error)) {
        std::fprintf(stderr, "vorn_roomcheck: %s\n", error.c_str());
        return 1;
    }
    renderer.SetAntialiasing(GlRenderer::Antialiasing::EdgePass, 0);
    Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    RenderState::Attach(&renderer);
    Check check(window, renderer, shots);
    const int status = Run(check, content);
    RenderState::Detach();
    Loop::ResetEngine();
    std::printf(status == 0 ? "roomcheck: passed\n" : "roomcheck: failed\n");
    return status;
}
