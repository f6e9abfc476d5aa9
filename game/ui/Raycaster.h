#pragma once
// A canvas's pointer-hit receiver: while it is disabled, no graphic below it receives pointer
// hits; enabling it gives every graphic back its own authored setting (as it was when the
// receiver was created). Panels, the black fade and the input controller switch it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <utility>
#include <vector>

namespace Trovask::Vorn::UI {

class Raycaster : public Engine::Component {
public:
    // Takes in graphics added below after creation.
    void Refresh();

protected:
    void OnCreated() override;
    void OnEnabled() override { Apply(true); }
    void OnDisabled() override { Apply(false); }

private:
    void Apply(bool receiving);
    std::vector<std::pair<Engine::Ref<Engine::Graphic>, bool>> graphics;
};

} // namespace Trovask::Vorn::UI
