#pragma once
// Internal to the animation files: the enabled components of one kind and the frame hook that
// steps them. Components may be removed while the list is walked (an event handler disables
// another animator): their slot is blanked and the list compacted after the walk.
#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace Trovask::Engine::AnimationDetail {

template <typename T>
class ComponentList : public IFrameHook {
public:
    using StepFn = void (*)(T&);

    ComponentList(FramePhase phase, int order, StepFn step, const char* what) : step(step), what(what)
    {
        items.reserve(32);
        Loop::AddHook(phase, order, this);
        Statics::RegisterReset([this] {
            items.clear();
            holes = false;
        });
    }

    void Add(T* item)
    {
        if (std::find(items.begin(), items.end(), item) == items.end()) {
            items.push_back(item);
        }
    }

    void Remove(T* item)
    {
        for (T*& slot : items) {
            if (slot == item) {
                slot = nullptr;
                holes = true;
            }
        }
        if (walking == 0) {
            Compact();
        }
    }

    const std::vector<T*>& Items()
    {
        if (walking == 0) {
            Compact();
        }
        return items;
    }

    void RunPhase(FramePhase) override
    {
        ++walking;
        // Over the size at entry: one enabled during the walk steps from the next frame.
        const size_t count = items.size();
        for (size_t i = 0; i < count; ++i) {
            if (T* item = items[i]) {
                try {
                    step(*item);
                } catch (const std::exception& e) {
                    Log::Exception(std::string(what) + " on '" + item->Object().Path() + "': " + e.what());
                }
            }
        }
        if (--walking == 0) {
            Compact();
        }
    }

private:
    void Compact()
    {
        if (holes) {
            std::erase(items, nullptr);
            holes = false;
        }
    }

    std::vector<T*> items;
    StepFn step;
    const char* what;
    int walking = 0;
    bool holes = false;
};

} // namespace Trovask::Engine::AnimationDetail
