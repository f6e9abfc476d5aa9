#pragma once
// Authored lights and the light baked from them.
//
// A Light (content type "Trovask.Engine.Light") is a lamp, a window or a lantern: a point at its
// object with a colour, an intensity and a range past which it adds nothing; `radius` is the size
// of the glowing thing, which softens its shadows. Meshes that move are lit by the enabled lights
// per pixel (the GL backend takes the nearest MaxLiveLights to the camera).
//
// A BakedLight (content type "Trovask.Engine.BakedLight") on a room's root names the light the
// content build baked for the room's static meshes (vorn-bake, see docs/rendering.md): per vertex
// of each mesh, tessellated finely, the room's lights with soft shadows plus its ambient times
// ambient occlusion. Each ProceduralMesh below it asks for its record when it builds its mesh and
// gets the tessellated mesh with the light as vertex colours. A record that does not fit (the
// scene changed since the bake) is skipped with one warning: that mesh is lit live instead.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

class Mesh;
class SceneObject;

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 6.0f;
    float radius = 0.15f;
    // Size of the soft halo drawn around a lamp one can see (0: none, e.g. a window or a fill).
    float glow = 0.0f;

    static constexpr int MaxLiveLights = 4;
    // Enabled lights, in enable order.
    static const std::vector<Light*>& All();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

// The baked light file, little-endian: "VLBK", the format version (u32), the hash of the scene
// file it was baked from (u64, SceneHash), the tessellation's edge length (f32), a record count
// (u32), then per record: the object's child-index path below the root (u16 count, u16 each), the
// source mesh's vertex count (u32), the baked vertex count (u32) and that many RGB8 values
// (light / 2). The lint reports a file whose scene hash is not that of its scene (stale).
struct BakedLightRecord {
    std::vector<uint16_t> path;
    uint32_t sourceVertices = 0;
    std::vector<uint8_t> rgb;
};

struct BakedLightFile {
    static constexpr uint32_t FormatVersion = 2;
    static constexpr size_t MaxFileBytes = size_t{64} << 20;
    uint64_t sceneHash = 0;
    float maxEdge = 0.25f;
    std::vector<BakedLightRecord> records;

    std::vector<uint8_t> Encode() const;
    // Bounded and checked: false with the reason for anything malformed.
    static bool Decode(const std::vector<uint8_t>& bytes, BakedLightFile& out, std::string& error);
    // FNV-1a of a scene file's bytes.
    static uint64_t SceneHash(std::string_view sceneText);
};

class BakedLight : public Component {
public:
    // Asset key of the baked file (type "bytes").
    std::string asset;
    // Light that reaches everything, times its ambient occlusion (the bake uses it).
    Color ambient = Color(0.35f, 0.33f, 0.32f);

    // The mesh to draw for `object` (a descendant of this root) built as `mesh`: tessellated and
    // lit when a record fits, else `mesh` itself.
    std::shared_ptr<Mesh> Apply(const SceneObject& object, std::shared_ptr<Mesh> mesh);

    // The child-index path of `object` below `root`.
    static std::vector<uint16_t> PathBelow(const SceneObject& root, const SceneObject& object);
    // `object`'s matrix into `root`'s space.
    static Matrix4x4 ToRoot(const SceneObject& root, const SceneObject& object);

private:
    bool loaded = false;
    bool warned = false;
    BakedLightFile file;
};

} // namespace Trovask::Engine
