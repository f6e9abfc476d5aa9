#include "game/tools/ToolTypes.h"

#include "engine/data/DataJson.h"
#include "engine/data/TypeRegistry.h"
#include "game/tools/LighterTool.h"

namespace Trovask::Vorn {

// The lighter's settings, authored as a JSON object; found by argument-dependent lookup from the
// registry's field readers.
static bool Read(Engine::DataValue v, LighterToolSettings& out, Engine::FieldContext& c) { return Engine::ReadNestedRecord(v, out, c); }
static void Write(Engine::DataOut o, const LighterToolSettings& value) { Engine::WriteNestedRecord(o, value); }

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
}

} // namespace Trovask::Vorn
