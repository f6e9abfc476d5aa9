#pragma once
// Registers the room, close-up, door, compass and camera components (and the back navigation
// and room sound triggers) with their authored fields. Call before loading content.
namespace Trovask::Vorn {

void RegisterExplorationTypes();

} // namespace Trovask::Vorn
