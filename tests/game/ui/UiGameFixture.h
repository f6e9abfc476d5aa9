#pragma once
// Game UI tests: the engine UI fixture plus an input controller and helpers that author
// components on an inactive object before it is created.
#include "game/ui/PlayerInputController.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>

namespace Trovask::Vorn::Testing {

class GameUiTest : public Engine::Testing::UiTest {
protected:
    PlayerInputController& MakeController()
    {
        Engine::SceneObject& o = Create("InputController");
        return o.AddComponent<PlayerInputController>();
    }

    // Builds an inactive object, lets `author` add and set its components, then activates it.
    Engine::SceneObject& Authored(const std::string& name, const std::function<void(Engine::SceneObject&)>& author,
                                  Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& o = Create(name, parent);
        o.SetActive(false);
        author(o);
        o.SetActive(true);
        return o;
    }
};

} // namespace Trovask::Vorn::Testing
