#pragma once
// Registers every type the game's content may name: each subsystem's components, data assets and
// enums with their authored fields. Idempotent; start-up, tools and tests call it before loading
// content.
namespace Trovask::Vorn {

void RegisterGameTypes();

} // namespace Trovask::Vorn
