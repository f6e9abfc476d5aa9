#pragma once
// A plain repeating timer: its owner steps it every frame, and the action runs each time a full
// period has gone by. It starts with a full period ahead.
#include <functional>
#include <utility>

namespace Trovask {

class HearthBeat {
public:
    HearthBeat(float rate, std::function<void()> action) : beatRate(rate), beatAction(std::move(action)), elapsedTime(rate) {}

    void Step(float deltaTime)
    {
        elapsedTime -= deltaTime;
        if (elapsedTime <= 0.0f) {
            if (beatAction) {
                beatAction();
            }
            elapsedTime = beatRate;
        }
    }

    float beatRate = 1.0f;
    std::function<void()> beatAction;
    // The time left until the next beat.
    float elapsedTime = 0.0f;
};

} // namespace Trovask
