// The interface reads and takes a finger on the smallest phone the game runs on: a landscape phone
// 390 dp (CSS px) high, where the canvases (1280 x 720, matched on the height) draw one unit as
// 390 / 720 dp. Every interface text is at least 12 dp there, and every control (buttons, sliders
// and a slider's handle) at least 48 dp on both sides.
#include "tests/support/SourcePaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace Trovask::Vorn::Testing {
namespace {

namespace fs = std::filesystem;
constexpr float DpPerUnit = 390.0f / 720.0f;

const nlohmann::json* Component(const nlohmann::json& object, const std::string& type)
{
    if (const auto components = object.find("components"); components != object.end()) {
        for (const auto& c : *components) {
            if (c.value("type", "") == type) {
                return &c;
            }
        }
    }
    return nullptr;
}

nlohmann::json Field(const nlohmann::json* component, const char* name)
{
    if (component == nullptr || !component->contains("fields")) {
        return nullptr;
    }
    return component->at("fields").value(name, nlohmann::json());
}

void Check(const nlohmann::json& object, const std::string& parent, const std::string& file, int& controls)
{
    const std::string path = parent + "/" + object.value("name", "?");
    if (const auto* text = Component(object, "Trovask.Engine.Text")) {
        const nlohmann::json size = Field(text, "fontSize");
        if (size.is_number()) {
            EXPECT_GE(size.get<float>() * DpPerUnit, 12.0f) << file << ": " << path << " is drawn at " << size << " units";
        }
    }
    const bool control = Component(object, "Trovask.Engine.Button") != nullptr ||
                         Component(object, "Trovask.Engine.Slider") != nullptr ||
                         (object.value("name", "") == "Handle" && parent.find("Slider") != std::string::npos);
    if (control) {
        const auto* rect = Component(object, "Trovask.Engine.RectTransform");
        const nlohmann::json min = Field(rect, "anchorMin");
        const nlohmann::json max = Field(rect, "anchorMax");
        const nlohmann::json size = Field(rect, "sizeDelta");
        // Only a control of a fixed size: one stretched with its parent is as big as that.
        if (size.is_array() && (min.is_null() || min == max)) {
            ++controls;
            EXPECT_GE(size[0].get<float>() * DpPerUnit, 48.0f) << file << ": " << path << " is " << size << " units";
            EXPECT_GE(size[1].get<float>() * DpPerUnit, 48.0f) << file << ": " << path << " is " << size << " units";
        }
    }
    if (const auto children = object.find("children"); children != object.end()) {
        for (const auto& child : *children) {
            Check(child, path, file, controls);
        }
    }
}

TEST(InterfaceSizesTest, EveryTextAndControlOfTheInterfaceIsLargeEnoughOnAPhone)
{
    const fs::path scenes = (Trovask::Engine::Testing::SourceFileFolder(__FILE__) / ".." / ".." / ".." / "content" / "scenes").lexically_normal();
    int controls = 0;
    for (const char* file : {"UI.json", "MainMenu.json", "Loading.json"}) {
        std::ifstream in(scenes / file);
        ASSERT_TRUE(in) << file;
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& object : scene.at("objects")) {
            Check(object, "", file, controls);
        }
    }
    EXPECT_GE(controls, 20);
}

} // namespace
} // namespace Trovask::Vorn::Testing
