#include "engine/physics2d/Physics2D.h"
#include "game/devices/GlobeDial.h"
#include "tests/game/devices/DeviceWorld.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

class GlobeDialTest : public DeviceWorld {
protected:
    // Three dials of ten numbers side by side at x = -4, 0, 4, the code 5-2-7.
    GlobeDial& BuildGlobe()
    {
        root = &CreateObject("Globe");
        root->SetActive(false);
        root->AddComponent<PointerInputHandler>();
        GlobeDial& globe = root->AddComponent<GlobeDial>();
        globe.code = {5, 2, 7};
        for (int i = 0; i < 3; ++i) {
            SceneObject& object = CreateObject("Dial" + std::to_string(i), root);
            object.GetTransform().localPosition = {-4.0f + 4.0f * static_cast<float>(i), 0, 0};
            object.AddComponent<BoxCollider2D>().size = {3, 3};
            RotatableDial& rotatable = object.AddComponent<RotatableDial>();
            NumberDial& dial = object.AddComponent<NumberDial>();
            dial.rotatable = rotatable;
            globe.dials.emplace_back(dial);
            rotatables.push_back(&rotatable);
        }
        root->SetActive(true);
        Step();
        return globe;
    }
    GlobeDialSaveData& Record() { return *saveFile->GetInteractionElementSaveData<GlobeDialSaveData>(); }

    // Drags dial i's top round its centre by the angle (degrees, positive: towards the screen's
    // left, the way the dial's own z turns it) and lets go.
    void Turn(int i, float degrees)
    {
        const Vector3 centre = rotatables[static_cast<size_t>(i)]->Object().GetTransform().Position();
        const float radians = degrees * 3.14159265f / 180.0f;
        const Vector3 from = centre + Vector3{0, 1.2f, 0};
        const Vector3 to = centre + Vector3{-1.2f * std::sin(radians), 1.2f * std::cos(radians), 0};
        input.Drag(Screen(from), Screen(to), 12);
        Step(40);
    }

    SceneObject* root = nullptr;
    std::vector<RotatableDial*> rotatables;
};

TEST_F(GlobeDialTest, TurningADialByHandSetsItsNumberInAFixedDirection)
{
    // As on a safe, numbers fall clockwise: the top turned two tenths to the left reads 2,
    // turned back and three tenths on to the right reads 7. A dial that counts the other way (or
    // turns against the finger) reads 8 and 3.
    struct Case {
        float degrees;
        int number;
    };
    const Case cases[] = {{72.0f, 2}, {-72.0f, 0}, {-108.0f, 7}};
    BuildGlobe();
    for (const Case& c : cases) {
        Turn(0, c.degrees);
        EXPECT_EQ(Record().CurrentDialNumbers[0], c.number) << c.degrees << " degrees";
        EXPECT_EQ(rotatables[0]->GetNearestAreaIndex(), c.number);
    }
    EXPECT_EQ(Record().CurrentDialNumbers, (std::vector<int>{7, 0, 0})) << "the other dials stay";
    EXPECT_FALSE(Record().Solved());
}

TEST_F(GlobeDialTest, TheRowOfNumbersSolvesOnlyWhenItEqualsTheCode)
{
    struct Case {
        const char* stored;
        std::vector<int> start;
    };
    // A stored row of the wrong length starts every dial at 0.
    const Case cases[] = {
        {R"({"solved":false,"CurrentDialNumbers":[5,2]})", {0, 0, 0}},
        {R"({"solved":false,"CurrentDialNumbers":[1,2,3,4]})", {0, 0, 0}},
        {R"({"solved":false,"CurrentDialNumbers":[5,2,3]})", {5, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        std::string error;
        ASSERT_TRUE(Record().FromJson(c.stored, error)) << error;
        rotatables.clear();
        GlobeDial& globe = BuildGlobe();
        EXPECT_EQ(Record().CurrentDialNumbers, c.start);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(rotatables[i]->GetNearestAreaIndex(), c.start[i]) << "dial " << i;
        }
        // Passed numbers count for nothing; released numbers are stored and compared.
        globe.ReportNumberPassed(*globe.dials[2].Get(), 7);
        EXPECT_FALSE(Record().Solved());
        rotatables[0]->SetAreaAnimated(5);
        rotatables[1]->SetAreaAnimated(2);
        rotatables[2]->SetAreaAnimated(6);
        EXPECT_FALSE(Record().Solved());
        EXPECT_TRUE(log.Contains("[Globe Dial] Code incorrect."));
        rotatables[2]->SetAreaAnimated(7);
        EXPECT_TRUE(Record().Solved());
        // Once solved, turning changes nothing.
        rotatables[0]->SetAreaAnimated(1);
        EXPECT_EQ(Record().ToJson(), R"({"solved":true,"CurrentDialNumbers":[5,2,7]})");
        root->Destroy();
        Step();
    }
}

} // namespace
