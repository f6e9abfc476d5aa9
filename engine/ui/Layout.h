#pragma once
// Layout groups place their active children (those without LayoutElement::ignoreLayout) in a
// row or a column inside the padding, with spacing; the block sits at childAlignment. With
// childControlWidth / Height a group sets its children's sizes (preferred sizes, plus a share
// of the space left by flexible weight; childForceExpand gives each child a weight of at least
// one); without it, children keep their size and childForceExpand spreads their slots instead.
// Children get anchors and pivot-relative positions at the group's top-left.
//
// Rebuild: LayoutRebuilder::MarkLayoutForRebuild marks the layout around a rect; groups mark
// themselves when enabled and when their active-child count or size changes. Marked groups
// rebuild near the end of the Late phase (just before released pointers are removed), outer
// groups first, so the frame's rendering sees settled rects.
#include "engine/ui/Canvas.h"

namespace Trovask::Engine {

// Sizes a layout group uses for a child whose size it controls; -1 leaves a value to the
// child's content (a nested group, a Text), else 0.
class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    float spacing = 0;
    // TextAnchor values: 0..8 from UpperLeft to LowerRight.
    uint8_t childAlignment = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Places the children now.
    void Rebuild();
    // Padding plus the children's preferred sizes along (axis 0: width, 1: height).
    float PreferredSize(int axis) const;

protected:
    explicit LayoutGroup(bool vertical) : vertical(vertical) {}
    void OnUIEnabled() override;
    void OnUIDisabled() override;

private:
    friend class LayoutRebuilder;
    void PlaceAlong(int axis, float inner, float origin);
    void PlaceAcross(int axis, float inner, float origin);

    bool vertical = false;
    int lastChildCount = -1;
    Vector2 lastSize{-1, -1};
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class LayoutRebuilder {
public:
    // Marks the outermost layout group enclosing the rect (itself or its parent's chain).
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds every marked group now (the Late hook calls it).
    static void RebuildMarked();
    // The preferred size of a rect for a parent group (LayoutElement, nested group or Text).
    static float PreferredSize(const RectTransform& rect, int axis, bool controlled);
};

} // namespace Trovask::Engine
