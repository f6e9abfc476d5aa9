// Every item model of the game on the workbench, on a few screens: however the player turns it,
// everything it draws stays inside the free part of the screen the fitter fits it into.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/GameTypes.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/ItemRotation.h"
#include "game/items/Workbench.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {
namespace {

using namespace Engine;

// Console logging and the content root are changed through static calls, so the destructor has to
// reset both; otherwise tests that run later in the same process would still see them.
class ItemModelFitTest : public Engine::Testing::TestWorld {
protected:
    ItemModelFitTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        // This test lies three folders below the repository root, so three ".." and then "content"
        // reach the content folder. lexically_normal folds the ".." as text, without asking the
        // disk.
        const auto source = Trovask::Engine::Testing::SourceFileFolder(__FILE__);
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
    }
    ~ItemModelFitTest() override
    {
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }

    // The interface's canvas: authored for 1280 x 720, matched on the height.
    Canvas& MakeCanvas()
    {
        SceneObject& ui = CreateObject("MainUI");
        auto& canvas = ui.AddComponent<Canvas>();
        auto& scaler = ui.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1280, 720};
        // With 1 only the height sets the scale: a 2340 x 1080 screen gives 1080 / 720 = 1.5
        // pixels a unit and a canvas 1560 units wide, a 1024 x 768 one about 1.07 pixels a unit
        // and 960 units.
        scaler.matchWidthOrHeight = 1;
        return canvas;
    }
};

// Where a drawn corner of the model falls outside the area, as "yaw/tilt: (x, y)"; empty when
// all are inside.
std::string Outside(const SceneObject& model, const Camera& camera, Rect area)
{
    std::vector<Renderer*> renderers;
    model.GetComponentsInChildren(renderers);
    const CameraProjection projection = camera.Projection();
    std::ostringstream out;
    for (const Renderer* renderer : renderers) {
        const Mesh* mesh = renderer->DrawnMesh();
        if (mesh == nullptr) {
            continue;
        }
        const Bounds local = renderer->DrawnLocalBounds(*mesh);
        const Matrix4x4 matrix = renderer->ModelMatrix();
        // The three low bits of c choose the signs of x, y and z, so 0 to 7 reach each corner
        // once: c = 5 is (+x, -y, +z). The corners are enough, because a box in front of the
        // camera projects inside the outline of its projected corners.
        for (int c = 0; c < 8; ++c) {
            const Vector3 e = local.extents;
            const Vector3 corner = matrix.MultiplyPoint3x4(local.center + Vector3((c & 1) ? e.x : -e.x,
                                                                                 (c & 2) ? e.y : -e.y,
                                                                                 (c & 4) ? e.z : -e.z));
            const Vector3 p = projection.WorldToScreenPoint(corner);
            // Half a pixel of slack absorbs rounding at the edges. The depth is checked too, since
            // a point behind the camera can still give x and y that lie inside the area.
            if (p.x < area.XMin() - 0.5f || p.x > area.XMax() + 0.5f || p.y < area.YMin() - 0.5f ||
                p.y > area.YMax() + 0.5f || p.z <= 0.0f) {
                // The first corner outside ends the search, so a message names one renderer and
                // not the whole model.
                out << renderer->Object().Name() << " (" << p.x << ", " << p.y << ") ";
                return out.str();
            }
        }
    }
    return {};
}

TEST_F(ItemModelFitTest, EveryModelStaysInsideTheWorkbenchHoweverItIsTurned)
{
    struct Screen {
        int width, height;
        Rect safe;
    };
    const std::vector<Screen> screens = {
        {1280, 720, Rect(0, 0, 1280, 720)},
        // A tall phone on its side with a notch, and a tablet.
        {2340, 1080, Rect(90, 0, 2160, 1080)},
        {1024, 768, Rect(0, 0, 1024, 768)},
    };
    const std::vector<std::string> keys = Assets::KeysWithLabels({"Item", "Model"});
    // Without a lower bound an empty key list would skip the loop, and the test would pass having
    // checked nothing.
    ASSERT_GE(keys.size(), 7U);
    Canvas& canvas = MakeCanvas();
    for (const std::string& key : keys) {
        auto handle = Assets::LoadAsync<SceneTemplate>(key);
        ASSERT_TRUE(handle.WaitForCompletion()) << key;
        SceneObject* root = Assets::Instantiate(handle, TestScene());
        ASSERT_NE(root, nullptr) << key;
        root->GetTransform().localPosition = ItemSetup::SpawnPosition;
        auto* fitter = root->GetComponentInChildren<CameraItemFitter>();
        auto* rotation = root->GetComponentInChildren<ItemRotation>();
        auto* setup = root->GetComponent<ItemSetup>();
        // The pointers are used without further checks below, so a model lacking one of these
        // parts stops the test here and is named by its key.
        ASSERT_TRUE(fitter != nullptr && rotation != nullptr && rotation->TargetTransform() != nullptr &&
                    setup != nullptr)
            << key;
        fitter->canvas = &canvas;
        SceneObject& turned = *rotation->TargetTransform();
        // Kept so that each screen starts from the same pose, and each test turn is built from it
        // and not from the turn before.
        const Quaternion authored = turned.GetTransform().localRotation;
        for (const Screen& screen : screens) {
            // The order matters: the new screen, safe area and authored pose are in place before
            // the Step, and Refit comes last, so it fits for this screen and not the previous one.
            InputFeed::ScreenSize(screen.width, screen.height);
            InputFeed::SafeArea(screen.safe);
            turned.GetTransform().localRotation = authored;
            Step();
            setup->Refit();
            const Camera& camera = *fitter->Object().GetComponent<Camera>();
            // Twelve yaws by five tilts make 60 poses a screen. Nothing refits between them: the
            // single fit above has to hold for all of them.
            for (float yaw = 0; yaw < 360; yaw += 30) {
                for (float tilt : {-30.0f, -15.0f, 0.0f, 30.0f, 60.0f}) {
                    // The test turn stands left of the authored rotation, so it is applied after
                    // it, about the parent's axes.
                    turned.GetTransform().localRotation = Quaternion::Euler(tilt, yaw, 0) * authored;
                    const std::string outside = Outside(turned, camera, fitter->FreeArea());
                    EXPECT_EQ(outside, "") << key << " on " << screen.width << " x " << screen.height << " turned "
                                           << yaw << " / " << tilt;
                    if (!outside.empty()) {
                        // break leaves only the tilt loop; setting yaw to 360 ends the outer one
                        // as well. One bad pose is reported per screen, and the next screen is
                        // still tested.
                        yaw = 360;
                        break;
                    }
                }
            }
        }
        // The instance goes first, with a Step to carry out its destruction, and only then is the
        // handle to its template released.
        root->Destroy();
        Step();
        handle.Release();
    }
}

} // namespace
} // namespace Trovask::Vorn::Testing
