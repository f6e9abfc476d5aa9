#pragma once
// Static geometry: meshes that never move, merged per material so a room draws in a few calls.
//
// A StaticGeometry component on an object marks every MeshRenderer in its subtree as static (the
// rooms put one on their root). The render state then merges the static meshes that become
// visible together (in one build) into one world-space mesh per layer and look (shader and
// material properties), and draws that in place of them. Nothing else about the renderers
// changes: they stay components of their own, enabled, hit-tested and bounded one by one.
//
// The mark is a promise the render state checks every build, so breaking it costs speed, never a
// wrong picture:
//   - a member that moves, or whose mesh, material (or its values) or layer changes, leaves its
//     batch for good and draws alone;
//   - a member switched off (or destroyed) while others of its batch still draw splits the batch:
//     the rest are merged again, and the member joins a new batch when it shows again;
//   - a batch whose members are all off (a room behind a close-up) waits, ready, for them.
// Only opaque meshes are merged (transparent ones keep their drawing order), and none sampling a
// render texture. RenderState::SetStaticBatching(false) draws everything alone, for comparisons.
#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Trovask::Engine {

class Material;
class Mesh;
class Renderer;

// Content type "Trovask.Engine.StaticGeometry": no fields.
class StaticGeometry : public Component {};

// The render state's merged meshes (RenderState.cpp drives it; see above).
class StaticBatcher {
public:
    struct Batch {
        std::shared_ptr<Mesh> mesh;
        // The first member's: what the batch is drawn with.
        const Renderer* first = nullptr;
        const Material* material = nullptr;
        int layer = 0;
        Bounds bounds;
        // The lowest enabled-list position of its members this build.
        uint32_t order = 0;
    };

    void SetEnabled(bool value);
    bool Enabled() const { return enabled; }

    void BeginBuild();
    // A renderer of this build at `index` in the enabled list, with its drawn mesh and matrix.
    void Offer(Renderer& renderer, uint32_t index, const Mesh& mesh, const Matrix4x4& model);
    // Settles this build's batches; `merged` gets the list positions of the renderers a batch
    // draws (they are not drawn alone).
    void Finish(std::vector<uint32_t>& merged);
    // The batches drawn this build.
    const std::vector<const Batch*>& Drawn() const { return drawn; }
    // Batches holding at least one renderer, drawn or waiting.
    size_t BatchCount() const;

    // A renderer going away.
    void Forget(Renderer& renderer);
    void Clear();

private:
    struct Member {
        Renderer* renderer = nullptr; // nullptr: gone or left
        // Pointers as of the last build that saw it; ids and versions tell a change.
        const Mesh* mesh = nullptr;
        uint64_t meshId = 0;
        uint64_t meshVersion = 0;
        const Material* material = nullptr;
        uint64_t materialId = 0;
        uint64_t materialVersion = 0;
        int layer = 0;
        Matrix4x4 model;
        uint64_t seenBuild = 0;
        uint32_t index = 0;
    };
    struct Group {
        Batch batch;
        std::vector<Member> members;
        bool live = false;
        bool broken = false;
        size_t seen = 0;
    };
    struct Candidate {
        Renderer* renderer = nullptr;
        uint32_t index = 0;
        const Mesh* mesh = nullptr;
        Matrix4x4 model;
    };

    void FormGroups(std::vector<uint32_t>& merged);
    void Dissolve(uint32_t group);
    void Merge(Group& group);
    uint32_t NewGroup();

    bool enabled = true;
    uint64_t build = 0;
    std::vector<Group> groups;
    std::vector<uint32_t> freeGroups;
    std::vector<Candidate> pending;
    std::vector<uint32_t> formed;
    std::vector<uint32_t> drawnGroups;
    std::vector<const Batch*> drawn;
};

} // namespace Trovask::Engine
