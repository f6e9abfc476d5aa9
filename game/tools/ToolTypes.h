#pragma once
// Registers the tools' content types (the lighter, the marker, the eraser).
namespace Trovask::Vorn {
void RegisterToolTypes();
}
