#pragma once
// Grows every interface text below its object by ComfortSettings::TextScale() (30 % while the
// player asks for large text). It keeps each text's authored size, so switching back gives the
// authored sizes exactly; texts that appear later (a hint built into its card) are found by the
// next scan. It scans when enabled, when the setting changes and, while large text is on, once a
// frame (late); with the setting off it does nothing per frame. Boxes are authored so that every
// string of every language fits at the larger size (the content lint measures them).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/ui/Graphic.h"
#include "game/core/ComfortSettings.h"

#include <vector>

namespace Trovask::Vorn::UI {

class TextSize : public Engine::Component {
public:
    // Sets every text below to its authored size times `scale`.
    void Apply(float scale);
    float Scale() const { return scale; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;

private:
    struct Authored {
        Engine::HandleId text;
        float size = 0;
    };
    void OnSettingChanged(ComfortSetting setting);
    float AuthoredSize(const Engine::Text& text) const;

    float scale = 1.0f;
    std::vector<Authored> authored;
    std::vector<Authored> seen;
    std::vector<Engine::Text*> scratch;
    Engine::Subscription subscription{};
};

void RegisterTextSizeTypes();

} // namespace Trovask::Vorn::UI
