#pragma once
// Registers the item, inventory, workbench, zoom and highlight types with their authored fields.
// Idempotent; start-up, tools and tests call it before loading content.
namespace Trovask::Vorn {

void RegisterItemTypes();

} // namespace Trovask::Vorn
