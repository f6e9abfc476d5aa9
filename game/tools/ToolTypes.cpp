/*
 * Tells the type registry which fields of the three tools can be authored in content, and under
 * which names. The lighter's settings are a nested record, read and written through the two
 * functions below.
 */
#include "game/tools/ToolTypes.h"

#include "engine/data/DataJson.h"
#include "engine/data/TypeRegistry.h"
#include "game/tools/LighterTool.h"
#include "game/tools/MarkerTool.h"

namespace Trovask::Vorn {

// The lighter's settings, authored as a JSON object; found by argument-dependent lookup from the
// registry's field readers.
static bool Read(Engine::DataValue v, LighterToolSettings& out, Engine::FieldContext& c) { return Engine::ReadNestedRecord(v, out, c); }
// The counterpart of Read: both go through the one record description, so a field added there is
// covered in both directions.
static void Write(Engine::DataOut o, const LighterToolSettings& value) { Engine::WriteNestedRecord(o, value); }

// The strings are the names that content uses, so renaming one cuts off data already authored with
// it. State such as pointerID and targetCamera is left out, because Update fills it while the tool
// is on.
void RegisterToolTypes()
{
    using Engine::TypeRegistry;
    // {"flameTemplate": path, "lighterOnSound": key, "lighterOffSound": key, "lighterLoopSound": key}
    Engine::DescribeNestedRecord<LighterToolSettings>("LighterToolSettings")
        .Field("flameTemplate", &LighterToolSettings::flameTemplate)
        .Field("lighterOnSound", &LighterToolSettings::lighterOnSound)
        .Field("lighterOffSound", &LighterToolSettings::lighterOffSound)
        .Field("lighterLoopSound", &LighterToolSettings::lighterLoopSound);
    TypeRegistry::RegisterComponent<LighterTool>("Trovask.Vorn.LighterTool")
        .Field("toolInput", &LighterTool::toolInput)
        .Field("settings", &LighterTool::settings);
    // The marker's eraser field and the eraser's partOf are set separately: the first lets the
    // chooser switch the eraser, the second keeps the marker's slot lit.
    TypeRegistry::RegisterComponent<MarkerTool>("Trovask.Vorn.MarkerTool")
        .Field("toolInput", &MarkerTool::toolInput)
        .Field("colorToggles", &MarkerTool::colorToggles)
        .Field("eraserToggle", &MarkerTool::eraserToggle)
        .Field("eraser", &MarkerTool::eraser)
        .Field("markerColorsPanel", &MarkerTool::markerColorsPanel)
        .Field("markerColorsGroup", &MarkerTool::markerColorsGroup)
        .Field("xPositionOn", &MarkerTool::xPositionOn)
        .Field("xPositionOff", &MarkerTool::xPositionOff)
        .Field("animationDuration", &MarkerTool::animationDuration)
        .Field("brushRadius", &MarkerTool::brushRadius)
        .Field("hardness", &MarkerTool::hardness);
    TypeRegistry::RegisterComponent<EraserTool>("Trovask.Vorn.EraserTool")
        .Field("toolInput", &EraserTool::toolInput)
        .Field("eraserVFX", &EraserTool::eraserVFX)
        .Field("partOf", &EraserTool::partOf)
        .Field("brushRadius", &EraserTool::brushRadius)
        .Field("hardness", &EraserTool::hardness);
}

} // namespace Trovask::Vorn
