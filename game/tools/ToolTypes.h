#pragma once
// Registers the tools' content types ("Trovask.Vorn.LighterTool").
namespace Trovask::Vorn {
void RegisterToolTypes();
}
