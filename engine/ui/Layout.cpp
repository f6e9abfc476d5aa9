/*
 * Sizes and places the children of layout groups once per frame, in the Late phase. Groups
 * register themselves when enabled; a group is rebuilt when something marks it or when its child
 * count or size differs from the last rebuild. RebuildMarked replaces each such group by its
 * outermost enclosing group, and Rebuild then works downwards: preferred sizes are gathered from
 * the children, the children are placed, and child groups are rebuilt inside the size they were
 * just given. The lists live in one shared state that is never destroyed.
 */
#include "engine/ui/Layout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/loop/Loop.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <climits>

namespace Trovask::Engine {
namespace {

class LayoutState : public IFrameHook {
public:
    // Just before the event system removes released pointers (the very last Late work).
    static constexpr int LateOrder = INT_MAX - 1;

    LayoutState()
    {
        groups.reserve(32);
        marked.reserve(32);
        roots.reserve(32);
        Loop::AddHook(FramePhase::Late, LateOrder, this);
        // roots needs no reset, as RebuildMarked clears it before use. The hook stays registered.
        Statics::RegisterReset([this] {
            groups.clear();
            marked.clear();
        });
    }

    void RunPhase(FramePhase) override { LayoutRebuilder::RebuildMarked(); }

    // Plain pointers are enough for groups, which leave the list when disabled, and for roots,
    // which is scratch for one RebuildMarked call. marked holds Refs because a group can be
    // destroyed between its mark and the rebuild.
    std::vector<LayoutGroup*> groups;
    std::vector<Ref<LayoutGroup>> marked;
    std::vector<LayoutGroup*> roots;
};

LayoutState& L()
{
    static auto* state = new LayoutState();
    return *state;
}

float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
const float& Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

LayoutElement* ElementOf(const SceneObject& o)
{
    auto* e = o.GetComponent<LayoutElement>();
    return e != nullptr && e->IsActiveAndEnabled() ? e : nullptr;
}

LayoutGroup* GroupOf(const SceneObject& o)
{
    auto* g = o.GetComponent<LayoutGroup>();
    return g != nullptr && g->IsActiveAndEnabled() ? g : nullptr;
}

// Children a group places, in sibling order.
template <typename Fn>
void ForLayoutChildren(const SceneObject& group, Fn&& fn)
{
    for (const auto& child : group.Children()) {
        // Measuring, placing and counting all use this filter, so they agree on which children
        // take part.
        if (!child->ActiveInHierarchy() || child->IsDestroying()) {
            continue;
        }
        auto* rect = child->GetComponent<RectTransform>();
        const LayoutElement* e = ElementOf(*child);
        if (rect != nullptr && (e == nullptr || !e->ignoreLayout)) {
            fn(*rect);
        }
    }
}

float Flexible(const RectTransform& rect, int axis)
{
    const LayoutElement* e = ElementOf(rect.Object());
    const float f = e == nullptr ? -1 : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    return f > 0 ? f : 0;
}

// Fractions of the free space before the block: x from the left, y from the top.
float AlignFraction(uint8_t alignment, int axis)
{
    // Alignments count row by row from the upper left: 5 (middle right) gives 5 % 3 = 2, so x
    // fraction 1, and 5 / 3 = 1, so y fraction 0.5.
    const int a = std::min<int>(alignment, 8);
    return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// position is the distance from the parent's left or top edge to the child's near edge. Both
// anchors go to that edge, which makes sizeDelta the actual size. Since y points up, vertical
// offsets are negative: position 10, size 40 and pivot 0.5 give x = 30 or y = -30.
void SetChildAlongAxis(RectTransform& child, int axis, float position, float size, bool setSize)
{
    Axis(child.anchorMin, axis) = axis == 0 ? 0.0f : 1.0f;
    Axis(child.anchorMax, axis) = axis == 0 ? 0.0f : 1.0f;
    if (setSize) {
        Axis(child.sizeDelta, axis) = size;
    }
    const float pivot = Axis(child.pivot, axis);
    Axis(child.anchoredPosition, axis) = axis == 0 ? position + size * pivot : -position - size * (1 - pivot);
}

float PaddingSum(const RectOffset& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }
float PaddingStart(const RectOffset& p, int axis) { return axis == 0 ? p.left : p.top; }

} // namespace

// The first source that applies wins: the LayoutElement's preferred size, a nested group's, a
// Text's, else the minimum. A negative preferred size counts as unset, and the minimum is a floor
// for all of them: preferred 50 with minimum 80 gives 80.
float LayoutRebuilder::PreferredSize(const RectTransform& rect, int axis, bool controlled)
{
    const SceneObject& o = rect.Object();
    if (!controlled) {
        return Axis(rect.Size(), axis); // a child the group does not size keeps its own
    }
    float minimum = 0;
    if (const LayoutElement* e = ElementOf(o)) {
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        minimum = std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight);
        if (preferred >= 0) {
            return std::max(preferred, minimum);
        }
    }
    if (const LayoutGroup* g = GroupOf(o)) {
        return std::max(g->PreferredSize(axis), minimum);
    }
    if (const auto* text = o.GetComponent<Text>(); text != nullptr && text->IsActiveAndEnabled()) {
        return std::max(axis == 0 ? text->PreferredWidth() : text->PreferredHeight(), minimum);
    }
    return minimum;
}

// Along the group's direction sizes add up; across it the largest counts. Three children of 20
// with spacing 5 and padding 4 on both sides need 60 + 10 + 8 = 78 along.
float LayoutGroup::PreferredSize(int axis) const
{
    const int along = vertical ? 1 : 0;
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    float total = 0;
    int count = 0;
    ForLayoutChildren(Object(), [&](const RectTransform& child) {
        const float s = LayoutRebuilder::PreferredSize(child, axis, controlled);
        total = axis == along ? total + s : std::max(total, s);
        ++count;
    });
    if (axis == along && count > 1) {
        total += spacing * static_cast<float>(count - 1);
    }
    return total + PaddingSum(padding, axis);
}

// Measures all children first, then places them from origin. With inner 200, spacing 10 and two
// children of 50, extra is 90; flexible weights 1 and 2 make grow 30, so the sizes become 80 and
// 110 and fill the 200 exactly.
void LayoutGroup::PlaceAlong(int axis, float inner, float origin)
{
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float total = 0;
    float flexTotal = 0;
    int count = 0;
    ForLayoutChildren(Object(), [&](const RectTransform& child) {
        total += LayoutRebuilder::PreferredSize(child, axis, controlled);
        flexTotal += controlled ? std::max(Flexible(child, axis), expand ? 1.0f : 0.0f) : 0.0f;
        ++count;
    });
    // Without children the spacing term would be negative and there would be nothing to place.
    if (count == 0) {
        return;
    }
    total += spacing * static_cast<float>(count - 1);
    float extra = inner - total;
    float slotExtra = 0;
    float grow = 0;
    if (extra > 0 && controlled && flexTotal > 0) {
        grow = extra / flexTotal;
        extra = 0;
    } else if (extra > 0 && !controlled && expand) {
        // Children the group cannot resize get wider slots instead, and each is aligned inside its
        // own slot: 60 spare over three children adds 20 per slot, so a centred child starts 10
        // in.
        slotExtra = extra / static_cast<float>(count);
        extra = 0;
    }
    const float fraction = AlignFraction(childAlignment, axis);
    // extra is 0 here if the space was handed out. If the children do not fit it is negative, and
    // nothing shrinks: centred children then overflow equally on both sides.
    float position = origin + extra * fraction;
    ForLayoutChildren(Object(), [&](RectTransform& child) {
        float size = LayoutRebuilder::PreferredSize(child, axis, controlled);
        if (controlled) {
            size += grow * std::max(Flexible(child, axis), expand ? 1.0f : 0.0f);
        }
        SetChildAlongAxis(child, axis, position + slotExtra * fraction, size, controlled);
        position += size + slotExtra + spacing;
    });
}

void LayoutGroup::PlaceAcross(int axis, float inner, float origin)
{
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float fraction = AlignFraction(childAlignment, axis);
    ForLayoutChildren(Object(), [&](RectTransform& child) {
        float size = LayoutRebuilder::PreferredSize(child, axis, controlled);
        if (controlled) {
            // An expanding or flexible child fills the group; another keeps its preferred size,
            // cut to what is available. inner is negative when padding exceeds the group's size,
            // hence the floor of 0.
            size = expand || Flexible(child, axis) > 0 ? std::max(inner, 0.0f) : std::min(size, std::max(inner, 0.0f));
        }
        SetChildAlongAxis(child, axis, origin + (inner - size) * fraction, size, controlled);
    });
}

void LayoutGroup::Rebuild()
{
    auto* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Vector2 size = rect->Size();
    const int along = vertical ? 1 : 0;
    const int across = 1 - along;
    PlaceAlong(along, Axis(size, along) - PaddingSum(padding, along), PaddingStart(padding, along));
    PlaceAcross(across, Axis(size, across) - PaddingSum(padding, across), PaddingStart(padding, across));
    int count = 0;
    ForLayoutChildren(Object(), [&](RectTransform& child) {
        ++count;
        // Child groups come after both placements because they lay out within the size set there.
        if (LayoutGroup* nested = GroupOf(child.Object())) {
            nested->Rebuild();
        }
    });
    // Recorded so that RebuildMarked does not see this group as changed again next frame.
    lastChildCount = count;
    lastSize = size;
}

void LayoutGroup::OnUIEnabled()
{
    L().groups.push_back(this);
    // No real count equals -1, so a newly enabled group is rebuilt at the next RebuildMarked.
    lastChildCount = -1;
}

void LayoutGroup::OnUIDisabled() { std::erase(L().groups, this); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    LayoutState& s = L();
    // The search starts at the object itself, so a group's own rect marks that group. With no
    // enabled group above, nothing is marked.
    for (SceneObject* o = &rect.Object(); o != nullptr; o = o->Parent()) {
        if (LayoutGroup* g = GroupOf(*o)) {
            s.marked.emplace_back(g);
            return; // RebuildMarked climbs to the outermost group
        }
    }
}

void LayoutRebuilder::RebuildMarked()
{
    LayoutState& s = L();
    for (LayoutGroup* g : s.groups) {
        int count = 0;
        ForLayoutChildren(g->Object(), [&](RectTransform&) { ++count; });
        const auto* rect = g->Object().GetComponent<RectTransform>();
        // Catches changes nobody marked, such as a child added, removed or deactivated, or the
        // group's own rect resized.
        if (count != g->lastChildCount || (rect != nullptr && rect->Size() != g->lastSize)) {
            s.marked.emplace_back(g);
        }
    }
    s.roots.clear();
    for (const Ref<LayoutGroup>& ref : s.marked) {
        LayoutGroup* root = ref.Get();
        if (root == nullptr || !root->IsActiveAndEnabled()) {
            continue;
        }
        // The climb does not stop at the first group found, so the outermost one wins; its size
        // decides the space the inner ones get.
        for (SceneObject* o = root->Object().Parent(); o != nullptr; o = o->Parent()) {
            if (LayoutGroup* outer = GroupOf(*o)) {
                root = outer;
            }
        }
        // Several marks under one outermost group lead to a single rebuild.
        if (std::find(s.roots.begin(), s.roots.end(), root) == s.roots.end()) {
            s.roots.push_back(root);
        }
    }
    // Cleared before the rebuilds, so a mark made during one would be kept for the next call.
    s.marked.clear();
    for (LayoutGroup* root : s.roots) {
        root->Rebuild();
    }
}

} // namespace Trovask::Engine
