#pragma once
// Registers the puzzle components and data assets with their authored fields (and the record
// types they name). Idempotent; start-up, tools and tests call it before loading content.
namespace Trovask::Vorn {

void RegisterPuzzleTypes();

} // namespace Trovask::Vorn
