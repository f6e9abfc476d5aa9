#pragma once
// "Click Areas" under "Debug": shows where the loaded scenes take taps that nothing draws.
//
// While on, every frame:
//   - each enabled 2-D collider on an active object gets an outline (a looped line over its
//     world shape, just in front of it), drawn over the room's sprites;
//   - each enabled UI graphic that takes raycasts but is invisible (its colour's alpha, tint
//     included, below 1%) gets a translucent fill over its screen rect, in the overlay canvas.
// The menu's own scene is left out. Off, nothing of it is drawn; the outlines and fills are
// pooled children of this object and of the overlay.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/debug/DebugOption.h"

#include <memory>
#include <string>
#include <vector>

namespace Trovask::Engine {
class Canvas;
class Collider2D;
class Graphic;
class Image;
class LineRenderer;
} // namespace Trovask::Engine

namespace Trovask::Vorn::UI {

class ClickAreaDebug : public Engine::Component, public IDebugOptionsProvider {
public:
    // A root overlay canvas without a scaler, over the game's and under the menu's.
    Engine::Ref<Engine::Canvas> overlay;
    Engine::Color outlineColor{1.0f, 0.2f, 0.6f, 0.9f};
    Engine::Color fillColor{1.0f, 0.2f, 0.6f, 0.3f};
    float outlineWidth = 0.02f;
    int outlineSortingOrder = 1000;

    std::string TabName() const override { return "Debug"; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override;

    bool Shown() const { return shown; }
    void SetShown(bool value);
    // Brings the outlines and fills up to date now (the frame does it while shown).
    void Refresh();

    // What is shown, for tests: the live outlines and fills.
    const std::vector<Engine::LineRenderer*>& Outlines() const { return outlines; }
    const std::vector<Engine::Image*>& Fills() const { return fills; }

    // A graphic the fills show: enabled, taking raycasts, and next to transparent.
    static bool IsInvisibleTapArea(const Engine::Graphic& graphic);

protected:
    void LateUpdate() override;

private:
    void ShowOutlines();
    void ShowFills();
    Engine::LineRenderer& Outline(size_t index);
    Engine::Image* Fill(size_t index);

    bool shown = false;
    std::vector<Engine::Collider2D*> colliders;
    std::vector<Engine::Graphic*> graphics;
    std::vector<Engine::Ref<Engine::LineRenderer>> outlinePool;
    std::vector<Engine::Ref<Engine::Image>> fillPool;
    std::vector<Engine::LineRenderer*> outlines;
    std::vector<Engine::Image*> fills;
};

} // namespace Trovask::Vorn::UI
