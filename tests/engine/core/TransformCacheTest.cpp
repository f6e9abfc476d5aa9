// The cached world poses against the pose computed afresh up the parent chain, bit for bit, under
// every kind of write game code makes to the local fields.
#include "tests/support/TestWorld.h"

#include "engine/math/Matrix4x4.h"

#include <cstring>
#include <random>
#include <vector>

using namespace Trovask::Engine;
using Trovask::Engine::Testing::TestWorld;

namespace {

struct Reference {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The uncached formulas: each level composed from its parent's world pose.
Reference Afresh(const SceneObject& o)
{
    const Transform& t = o.GetTransform();
    if (o.Parent() == nullptr) {
        return {t.localPosition, t.localRotation, t.localScale};
    }
    const Reference p = Afresh(*o.Parent());
    return {p.rotation * Scale(p.scale, t.localPosition) + p.position, p.rotation * t.localRotation,
            Scale(p.scale, t.localScale)};
}

template <typename T>
bool Bitwise(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectMatches(const SceneObject& o, const char* step)
{
    const Reference r = Afresh(o);
    const Transform& t = o.GetTransform();
    EXPECT_TRUE(Bitwise(t.Position(), r.position)) << o.Path() << " after " << step;
    EXPECT_TRUE(Bitwise(t.Rotation(), r.rotation)) << o.Path() << " after " << step;
    EXPECT_TRUE(Bitwise(t.LossyScale(), r.scale)) << o.Path() << " after " << step;
    EXPECT_TRUE(Bitwise(t.WorldMatrix(), Matrix4x4::TRS(r.position, r.rotation, r.scale))) << o.Path() << " after " << step;
}

using TransformCache = TestWorld;

// A chain of eight with a side branch; each step writes one local field the way game code does
// (whole value, one component, through a held reference, reparenting) and every object's pose is
// read before the next, so a cache left stale anywhere in the subtree shows.
TEST_F(TransformCache, EveryWriteReachesTheWholeSubtree)
{
    std::vector<SceneObject*> chain;
    for (int i = 0; i < 8; ++i) {
        chain.push_back(&CreateObject("Link", chain.empty() ? nullptr : chain.back()));
        chain.back()->GetTransform().localPosition = {1, 0.5f, 0};
        chain.back()->GetTransform().localRotation = Quaternion::Euler(0, 0, 10);
    }
    SceneObject& branch = CreateObject("Branch", chain[3]);
    SceneObject& other = CreateObject("Other");
    other.GetTransform().localPosition = {-4, 0, 2};
    std::vector<SceneObject*> all = chain;
    all.push_back(&branch);
    all.push_back(&other);
    const auto check = [&](const char* step) {
        for (const SceneObject* o : all) {
            ExpectMatches(*o, step);
        }
    };
    check("building");

    struct Step {
        const char* name;
        std::function<void()> write;
    };
    const std::vector<Step> steps = {
        {"root position", [&] { chain[0]->GetTransform().localPosition = {3, -1, 2}; }},
        {"one component", [&] { chain[2]->GetTransform().localPosition.y += 0.25f; }},
        {"held reference", [&] {
             Vector3& local = chain[1]->GetTransform().localPosition;
             local.z = 7;
         }},
        {"rotation", [&] { chain[0]->GetTransform().localRotation = Quaternion::Euler(30, 45, 0); }},
        {"scale", [&] { chain[4]->GetTransform().localScale = {2, 1, 0.5f}; }},
        {"scale component", [&] { chain[0]->GetTransform().localScale.x = 3; }},
        {"world position", [&] { chain[7]->GetTransform().SetPosition({1, 1, 1}); }},
        {"reparent keeping pose", [&] { branch.SetParent(&other); }},
        {"reparent keeping locals", [&] { chain[5]->SetParent(&other, false); }},
        {"to the root", [&] { chain[6]->SetParent(nullptr); }},
        {"the same value again", [&] { chain[0]->GetTransform().localScale.x = 3; }},
    };
    for (const Step& step : steps) {
        step.write();
        check(step.name);
    }
}

// Random trees under random writes, read in random order, against the uncached formulas.
TEST_F(TransformCache, RandomTreesMatchTheUncachedPose)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(-3, 3);
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 40; ++i) {
        SceneObject* parent = objects.empty() || rng() % 4 == 0 ? nullptr : objects[rng() % objects.size()];
        objects.push_back(&CreateObject("O", parent));
    }
    for (int round = 0; round < 300; ++round) {
        Transform& t = objects[rng() % objects.size()]->GetTransform();
        switch (rng() % 3) {
        case 0: t.localPosition = {value(rng), value(rng), value(rng)}; break;
        case 1: t.localRotation = Quaternion::Euler(value(rng) * 60, value(rng) * 60, value(rng) * 60); break;
        default: t.localScale = {value(rng), 1, value(rng)}; break;
        }
        for (int reads = 0; reads < 3; ++reads) {
            ExpectMatches(*objects[rng() % objects.size()], "a random write");
        }
    }
    for (const SceneObject* o : objects) {
        ExpectMatches(*o, "all the writes");
    }
}

// Within a read-only scope a pose is checked once; the next read outside it sees a write.
TEST_F(TransformCache, ReadOnlyScopeHoldsPosesOnlyWhileItLives)
{
    SceneObject& parent = CreateObject("Parent");
    SceneObject& child = CreateObject("Child", &parent);
    child.GetTransform().localPosition = {1, 0, 0};
    {
        const Transform::ReadOnlyScope outer;
        EXPECT_EQ(child.GetTransform().Position(), Vector3(1, 0, 0));
        const uint64_t rebuilt = Transform::RebuildCount();
        {
            const Transform::ReadOnlyScope inner;
            EXPECT_EQ(child.GetTransform().Position(), Vector3(1, 0, 0));
        }
        EXPECT_EQ(Transform::RebuildCount(), rebuilt);
    }
    parent.GetTransform().localPosition = {0, 5, 0};
    EXPECT_EQ(child.GetTransform().Position(), Vector3(1, 5, 0));
    {
        const Transform::ReadOnlyScope again;
        EXPECT_EQ(child.GetTransform().Position(), Vector3(1, 5, 0));
    }
    // Nothing changed: reading every pose again rebuilds none.
    const uint64_t steady = Transform::RebuildCount();
    EXPECT_EQ(child.GetTransform().WorldMatrix(), Matrix4x4::TRS({1, 5, 0}, Quaternion::Identity(), Vector3::One()));
    EXPECT_EQ(Transform::RebuildCount(), steady);
}

} // namespace
