#pragma once

namespace Trovask::Vorn {

// Registers the scene loader, the load requests, the black fade, the timeline prewarmer and the
// loading camera with their authored fields. Idempotent.
void RegisterLoadingTypes();

} // namespace Trovask::Vorn
