/*
 * Keeps the enabled 2-D colliders in one list and answers overlap and ray queries by scanning it,
 * testing activity and layer first and geometry last. Colliders enter and leave the list through
 * OnEnabled and OnDisabled, and queries and trigger handling share the single world returned by
 * W(). That world is also a hook on the Fixed phase: each run collects the overlapping pairs that
 * involve a trigger, compares them with the previous run's pairs and tells the handlers on both
 * objects. The list stays in creation order, on which both the overlap results and the pair
 * comparison rely.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace Trovask::Engine {
namespace {

// The ids are copied in so that pairs can still be ordered and compared after a collider has been
// destroyed; the Refs then yield null. Order is by first id, then second: (2, 9) comes before (3,
// 4).
struct TriggerPair {
    uint64_t first = 0; // lower creation id
    uint64_t second = 0;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool operator<(const TriggerPair& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool operator==(const TriggerPair& o) const { return first == o.first && second == o.second; }
};

class PhysicsWorld : public IFrameHook {
public:
    PhysicsWorld()
    {
        colliders.reserve(256);
        pairs.reserve(64);
        previous.reserve(64);
        Loop::AddHook(FramePhase::Fixed, 0, this);
        // The hook stays registered; only the contents go. Clearing previous as well means that
        // pairs from before the reset send no exits afterwards.
        Statics::RegisterReset([this] {
            colliders.clear();
            pairs.clear();
            previous.clear();
        });
    }

    // A collider that is enabled again returns to its old place by id, not to the end of the list.
    void Add(Collider2D& c)
    {
        // Kept in creation order, so overlap results come out sorted without a sort.
        auto at = std::lower_bound(colliders.begin(), colliders.end(), &c, [](Collider2D* x, Collider2D* y) {
            return x->CreationId() < y->CreationId();
        });
        colliders.insert(at, &c);
    }

    // Pairs in previous are left alone on purpose: the next step finds them missing from the new
    // list and sends the exits.
    void Remove(Collider2D& c) { std::erase(colliders, &c); }

    void RunPhase(FramePhase) override { StepTriggers(); }

    // Handlers run only in the merge at the end, when the scan over colliders is finished. A
    // handler may therefore enable or disable colliders without disturbing the scan; the change
    // counts from the next step.
    void StepTriggers()
    {
        pairs.clear();
        const bool anyTrigger =
            std::any_of(colliders.begin(), colliders.end(), [](const Collider2D* c) { return c->isTrigger; });
        // The previous list has to be empty too: when the last trigger has just been disabled, its
        // old pairs must still be sent as exits.
        if (!anyTrigger && previous.empty()) {
            return; // nothing can enter or leave
        }
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider2D* a = colliders[i];
            if (!a->Object().ActiveInHierarchy()) {
                continue;
            }
            Shape2D sa;
            bool shaped = false;
            // Starting at i + 1 tests each pair once, puts the lower id first and produces pairs
            // already sorted for the merge below.
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                Collider2D* b = colliders[j];
                if ((!a->isTrigger && !b->isTrigger) || !b->Object().ActiveInHierarchy()) {
                    continue;
                }
                // The shape of a is computed only once a possible partner turns up, then reused
                // for the rest of the row.
                if (!shaped) {
                    sa = a->WorldShape();
                    shaped = true;
                }
                if (Shape2DMath::Overlaps(sa, b->WorldShape())) {
                    pairs.push_back({a->CreationId(), b->CreationId(), Ref<Collider2D>(a), Ref<Collider2D>(b)});
                }
            }
        }
        // Both lists are sorted by creation ids (colliders are), so a merge finds the changes.
        size_t i = 0;
        size_t j = 0;
        // With previous (1,2), (3,4) and pairs (1,2), (1,5): the equal (1,2) advances both sides
        // silently, (1,5) is smaller than (3,4) and enters, then pairs is used up and (3,4) exits.
        while (i < previous.size() || j < pairs.size()) {
            if (j == pairs.size() || (i < previous.size() && previous[i] < pairs[j])) {
                Notify(previous[i], false);
                ++i;
            } else if (i == previous.size() || pairs[j] < previous[i]) {
                Notify(pairs[j], true);
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        // This step's pairs become the next step's baseline, and the old buffer is kept for reuse.
        previous.swap(pairs);
    }

    static void Notify(const TriggerPair& pair, bool enter)
    {
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        if (a == nullptr || b == nullptr) {
            return; // a side destroyed outright: the pair ends silently
        }
        // Handlers run by the first call may destroy either collider, so Tell gets the Refs and
        // looks them up again instead of using the pointers above.
        Tell(pair.a, pair.b, enter);
        Tell(pair.b, pair.a, enter);
    }

    static void Tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter)
    {
        Collider2D* me = self.Get();
        if (me == nullptr) {
            return;
        }
        SceneObject& object = me->Object();
        // Shows after each handler whether the object still exists, which the plain reference
        // cannot tell.
        const Ref<SceneObject> objectRef(object);
        // Indexed, with the size read on every turn, because a handler may add or remove
        // components and so invalidate iterators.
        for (size_t k = 0; k < object.Components().size(); ++k) {
            Component* c = object.Components()[k].get();
            auto* handler = dynamic_cast<ITriggerHandler2D*>(c);
            // Looked up for each component: once a handler has destroyed the other collider, the
            // remaining handlers are skipped.
            Collider2D* o = other.Get();
            if (handler == nullptr || !c->IsActiveAndEnabled() || o == nullptr) {
                continue;
            }
            // A std::exception from one handler is logged here, so the remaining handlers and
            // pairs still get their turn.
            try {
                enter ? handler->OnTriggerEnter2D(*o) : handler->OnTriggerExit2D(*o);
            } catch (const std::exception& e) {
                Log::Exception(std::string("trigger handler on '") + object.Name() + "': " + e.what());
            }
            if (!objectRef) {
                return; // destroyed by its own handler
            }
        }
    }

    // Not owned. Sorted by creation id; OnDisabled must remove an entry before its collider goes
    // away.
    std::vector<Collider2D*> colliders;
    std::vector<TriggerPair> pairs;
    std::vector<TriggerPair> previous;
};

// Never destroyed, so colliders outliving static destruction still find it.
PhysicsWorld& W()
{
    // Built on first use, which is also when the fixed-step hook is registered.
    static auto* world = new PhysicsWorld();
    return *world;
}

// The range test must precede the shift, since shifting an int by a negative amount or by 32 and
// more is undefined. A mask of 5 (binary 101) admits layers 0 and 2. Only queries use this;
// trigger pairs ignore layers.
bool Admitted(const Collider2D& c, int layerMask)
{
    return c.Object().ActiveInHierarchy() && c.layer >= 0 && c.layer < 32 && ((layerMask >> c.layer) & 1) != 0;
}

} // namespace

void Collider2D::OnEnabled() { W().Add(*this); }
void Collider2D::OnDisabled() { W().Remove(*this); }

// This is the live list, not a copy: enabling or disabling a collider while walking it invalidates
// the walk.
const std::vector<Collider2D*>& Physics2D::Colliders() { return W().colliders; }

int Physics2D::OverlapPoint(Vector2 point, std::vector<Collider2D*>& results, int layerMask)
{
    results.clear();
    for (Collider2D* c : W().colliders) {
        // Goes through the collider's virtual OverlapPoint, so a type with its own point test,
        // such as the box, uses that.
        if (Admitted(*c, layerMask) && c->OverlapPoint(point)) {
            results.push_back(c);
        }
    }
    return static_cast<int>(results.size());
}

int Physics2D::OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results, int layerMask)
{
    Shape2D probe;
    probe.circle = true;
    probe.center = center;
    // A negative radius counts as its absolute value: -2 searches like 2.
    probe.radius = std::fabs(radius);
    results.clear();
    for (Collider2D* c : W().colliders) {
        if (Admitted(*c, layerMask) && Shape2DMath::Overlaps(probe, c->WorldShape())) {
            results.push_back(c);
        }
    }
    return static_cast<int>(results.size());
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, std::vector<Collider2D*>& results,
                          int layerMask)
{
    // ax and ay are the box's unit axes after the turn, h its half size. For size (4, 2) at 90
    // degrees, ax is (0, 1), ay is (-1, 0) and h is (2, 1), so the first corner lies at center +
    // (1, -2).
    const float rad = angleDegrees * 3.14159265358979f / 180.0f;
    const Vector2 ax(std::cos(rad), std::sin(rad));
    const Vector2 ay(-ax.y, ax.x);
    const Vector2 h = size * 0.5f;
    Shape2D probe;
    probe.count = 4;
    probe.points[0] = center - ax * h.x - ay * h.y;
    probe.points[1] = center + ax * h.x - ay * h.y;
    probe.points[2] = center + ax * h.x + ay * h.y;
    probe.points[3] = center - ax * h.x + ay * h.y;
    results.clear();
    for (Collider2D* c : W().colliders) {
        if (Admitted(*c, layerMask) && Shape2DMath::Overlaps(probe, c->WorldShape())) {
            results.push_back(c);
        }
    }
    return static_cast<int>(results.size());
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& hits,
                       int layerMask)
{
    // Checked before hits is cleared, so a throw leaves the caller's vector as it was.
    if (direction.SqrLength() == 0 || !std::isfinite(direction.x) || !std::isfinite(direction.y)) {
        throw std::invalid_argument("Physics2D::Raycast: direction must be finite and non-zero");
    }
    const Vector2 dir = direction.Normalized();
    // A negative distance becomes 0, leaving only what the ray meets at its origin.
    const float maxDistance = distance < 0 ? 0 : distance;
    hits.clear();
    for (Collider2D* c : W().colliders) {
        float d = 0;
        Vector2 n;
        if (Admitted(*c, layerMask) && Shape2DMath::RayEnter(c->WorldShape(), origin, dir, maxDistance, d, n)) {
            // Guards the division: a hit at 2.5 of 10 gives 0.25, while a maximum of zero or
            // infinity gives 0.
            const bool bounded = std::isfinite(maxDistance) && maxDistance > 0;
            hits.push_back({c, origin + dir * d, n, d, bounded ? d / maxDistance : 0.0f});
        }
    }
    // std::sort, not stable_sort: the latter takes a heap buffer.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Creation ids are unique, so no two hits tie and the unstable sort still yields one fixed
        // order.
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->CreationId() < b.collider->CreationId();
    });
    return static_cast<int>(hits.size());
}

int Physics2D::GetRayIntersectionAll(const Ray& ray, std::vector<RayIntersection2D>& hits, float distance,
                                     int layerMask)
{
    hits.clear();
    for (Collider2D* c : W().colliders) {
        if (!Admitted(*c, layerMask)) {
            continue;
        }
        // The collider's own plane: z = its object's world z.
        const float z = c->Object().GetTransform().Position().z;
        // A ray almost parallel to the planes would make the division below blow up or divide by
        // zero. This depends on the ray alone, so such a ray hits nothing.
        if (std::fabs(ray.direction.z) < 1e-8f) {
            continue;
        }
        // Solves origin.z + t * direction.z = z. From z -10 to a collider at z 5, a direction z of
        // 1 gives 15 and one of 2 gives 7.5, so t and the distance limit count in lengths of the
        // direction vector.
        const float t = (z - ray.origin.z) / ray.direction.z;
        if (t < 0 || t > distance) {
            continue;
        }
        const Vector3 p = ray.GetPoint(t);
        if (c->OverlapPoint({p.x, p.y})) {
            hits.push_back({c, p, t});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RayIntersection2D& a, const RayIntersection2D& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->CreationId() < b.collider->CreationId();
    });
    return static_cast<int>(hits.size());
}

// Finds in one pass, without list or sort, what GetRayIntersectionAll would put first. When it
// returns false, hit is left unchanged.
bool Physics2D::GetRayIntersection(const Ray& ray, RayIntersection2D& hit, float distance, int layerMask)
{
    bool found = false;
    for (Collider2D* c : W().colliders) {
        if (!Admitted(*c, layerMask) || std::fabs(ray.direction.z) < 1e-8f) {
            continue;
        }
        const float t = (c->Object().GetTransform().Position().z - ray.origin.z) / ray.direction.z;
        // Testing found first keeps the caller's old contents of hit out of the comparison.
        // Candidates that could not win are dropped before the costlier point test.
        const bool nearer = !found || t < hit.distance || (t == hit.distance && c->CreationId() < hit.collider->CreationId());
        if (t < 0 || t > distance || !nearer) {
            continue;
        }
        const Vector3 p = ray.GetPoint(t);
        if (c->OverlapPoint({p.x, p.y})) {
            hit = {c, p, t};
            found = true;
        }
    }
    return found;
}

} // namespace Trovask::Engine
