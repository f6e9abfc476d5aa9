// Never colour alone: a wire or a plug tells its colour, so it carries its shape too, a text
// ("Mark...") beside it under the same parent (docs/content.md, authoring notes).
#include "tools/lint/LintInternal.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/Graphic.h"

#include <string_view>
#include <vector>

namespace Trovask::Vorn::Lint {
namespace {

bool StartsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

bool HasMark(const Engine::SceneObject& parent)
{
    for (const auto& child : parent.Children()) {
        if (StartsWith(child->Name(), "Mark") &&
            (child->GetComponent<Engine::TextRenderer>() != nullptr || child->GetComponent<Engine::Text>() != nullptr)) {
            return true;
        }
    }
    return false;
}

void Check(const Engine::SceneObject& object, const std::string& file, Report& report)
{
    bool coloured = false;
    for (const auto& child : object.Children()) {
        coloured = coloured || StartsWith(child->Name(), "Wire") || StartsWith(child->Name(), "Plug");
        Check(*child, file, report);
    }
    if (coloured && !HasMark(object)) {
        report.Add(file, object.Path(),
                   "a wire or plug tells its colour only: give it a shape or letter (a 'Mark...' text beside it)");
    }
}

} // namespace

void CheckColourMarks(const Engine::SceneObject& root, const std::string& file, Report& report) { Check(root, file, report); }

} // namespace Trovask::Vorn::Lint
