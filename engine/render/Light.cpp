/*
 * Tracks the enabled lights, encodes and decodes the baked light file, and swaps a room's mesh for
 * a finer one that carries the baked light. Encode and Decode mirror each other field by field, so
 * a layout change belongs in both. The first Apply on a BakedLight loads and decodes its asset;
 * later calls only look up the object's child-index path among the records. Colours are matched to
 * vertices by index alone, so Apply has to split the mesh exactly as the bake did.
 */
#include "engine/render/Light.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/LightBake.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstring>

namespace Trovask::Engine {
namespace {

// Never destroyed: lights of a world torn down at exit still leave it.
std::vector<Light*>& Registry()
{
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

constexpr size_t MaxFileBytes = BakedLightFile::MaxFileBytes;
constexpr uint32_t MaxRecords = 100000;
// At three bytes each, a record at this limit holds 12 MiB of light.
constexpr uint32_t MaxVerticesPerRecord = 1u << 22;
constexpr uint16_t MaxPathDepth = 64;
constexpr char Magic[4] = {'V', 'L', 'B', 'K'};
constexpr size_t HeaderBytes = 4 + 4 + 8 + 4 + 4;

// Writes the value's bytes in the machine's own order, so the little-endian format relies on a
// little-endian host. The width is that of T, hence the casts to fixed types at the calls.
template <typename T> void Put(std::vector<uint8_t>& out, T value)
{
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    for (uint8_t byte : raw) {
        out.push_back(byte);
    }
}

// A cursor over bytes it does not own. `at` must not pass the end, or Left() would wrap around to
// a huge number.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    size_t Left() const { return bytes.size() - at; }
    template <typename T> bool Get(T& value)
    {
        if (Left() < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
};

} // namespace

const std::vector<Light*>& Light::All() { return Registry(); }

void Light::OnEnabled() { Registry().push_back(this); }

// Keeps the remaining lights in enable order.
void Light::OnDisabled()
{
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

uint64_t BakedLightFile::SceneHash(std::string_view sceneText)
{
    uint64_t h = 14695981039346656037ull;
    for (char c : sceneText) {
        // The cast stops bytes above 127 from being sign-extended where char is signed, which
        // would make the hash differ between platforms.
        h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    return h;
}

std::vector<uint8_t> BakedLightFile::Encode() const
{
    std::vector<uint8_t> out;
    for (char c : Magic) {
        out.push_back(static_cast<uint8_t>(c));
    }
    Put(out, FormatVersion);
    Put(out, sceneHash);
    Put(out, maxEdge);
    Put(out, static_cast<uint32_t>(records.size()));
    for (const BakedLightRecord& r : records) {
        // Decode takes depths of 1 to 64 only, so a record with an empty path would not read back.
        Put(out, static_cast<uint16_t>(r.path.size()));
        for (uint16_t i : r.path) {
            Put(out, i);
        }
        Put(out, r.sourceVertices);
        Put(out, static_cast<uint32_t>(r.rgb.size() / 3));
        for (uint8_t byte : r.rgb) {
            out.push_back(byte);
        }
    }
    return out;
}

bool BakedLightFile::Decode(const std::vector<uint8_t>& bytes, BakedLightFile& out, std::string& error)
{
    out = BakedLightFile{};
    // Also empties out, so a failed decode leaves no half-read records behind.
    const auto fail = [&](std::string why) {
        out = BakedLightFile{};
        error = std::move(why);
        return false;
    };
    if (bytes.size() > MaxFileBytes) {
        return fail("larger than 64 MiB");
    }
    // With the whole header known to be there, the four reads below need no check of their own.
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, sizeof(Magic)) != 0) {
        return fail("not a baked light file");
    }
    Reader in{bytes, sizeof(Magic)};
    uint32_t version = 0, count = 0;
    in.Get(version);
    if (version != FormatVersion) {
        return fail("format version " + std::to_string(version) + ", expected " + std::to_string(FormatVersion) +
                    " (bake the room again)");
    }
    in.Get(out.sceneHash);
    in.Get(out.maxEdge);
    in.Get(count);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(out.maxEdge > 0.001f && out.maxEdge < 100.0f)) {
        return fail("bad edge length");
    }
    // Each record takes at least its path count and two vertex counts.
    if (count > MaxRecords || size_t{count} * 10 > in.Left()) {
        return fail("record count " + std::to_string(count) + " does not fit the file");
    }
    // The count was checked against the bytes present, so a corrupt one cannot ask for a huge
    // allocation: 1000 records need at least 10000 bytes left.
    out.records.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::string where = "record " + std::to_string(i) + ": ";
        BakedLightRecord r;
        uint16_t depth = 0;
        uint32_t vertices = 0;
        if (!in.Get(depth) || depth == 0 || depth > MaxPathDepth) {
            return fail(where + "bad path");
        }
        r.path.resize(depth);
        for (uint16_t& step : r.path) {
            if (!in.Get(step)) {
                return fail(where + "cut short");
            }
        }
        if (!in.Get(r.sourceVertices) || !in.Get(vertices)) {
            return fail(where + "cut short");
        }
        // Tessellation only adds vertices, so there cannot be fewer baked than source ones.
        if (vertices > MaxVerticesPerRecord || vertices < r.sourceVertices) {
            return fail(where + "bad vertex count " + std::to_string(vertices));
        }
        if (in.Left() < size_t{vertices} * 3) {
            return fail(where + "cut short");
        }
        r.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(in.at + size_t{vertices} * 3));
        in.at += size_t{vertices} * 3;
        out.records.push_back(std::move(r));
    }
    if (in.Left() != 0) {
        return fail("bytes after the last record");
    }
    return true;
}

// Walks up from the object, noting its place among its siblings at each level, then reverses the
// list: the third child of the root's first child gives {0, 2}. The result is empty for the root
// itself and for an object not below it; Decode refuses empty paths, so neither finds a record.
std::vector<uint16_t> BakedLight::PathBelow(const SceneObject& root, const SceneObject& object)
{
    std::vector<uint16_t> path;
    for (const SceneObject* o = &object; o != nullptr && o != &root; o = o->Parent()) {
        const SceneObject* parent = o->Parent();
        if (parent == nullptr) {
            return {};
        }
        const auto& siblings = parent->Children();
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == o) {
                path.push_back(static_cast<uint16_t>(i));
            }
        }
    }
    std::reverse(path.begin(), path.end());
    return path;
}

Matrix4x4 BakedLight::ToRoot(const SceneObject& root, const SceneObject& object)
{
    return root.GetTransform().WorldMatrix().Inverse() * object.GetTransform().WorldMatrix();
}

std::shared_ptr<Mesh> BakedLight::Apply(const SceneObject& object, std::shared_ptr<Mesh> mesh)
{
    if (!loaded) {
        // Set before trying, so a missing or bad asset is reported once and not loaded again for
        // each mesh.
        loaded = true;
        if (!Assets::Contains(asset)) {
            Log::Warning("BakedLight on '" + Object().Path() + "': no asset '" + asset + "'; the room is lit live");
            return mesh;
        }
        AssetHandle<std::vector<uint8_t>> handle = Assets::LoadAsync<std::vector<uint8_t>>(asset);
        handle.WaitForCompletion();
        std::string error;
        if (handle.Result() == nullptr) {
            Log::Warning("BakedLight '" + asset + "': " + handle.Error() + "; the room is lit live");
        } else if (!BakedLightFile::Decode(*handle.Result(), file, error)) {
            Log::Warning("BakedLight '" + asset + "': " + error + "; the room is lit live");
            file = BakedLightFile{};
        }
        // Released only after the last use of Result() and Error(); Decode has copied what it
        // needs into file.
        handle.Release();
    }
    if (mesh == nullptr || file.records.empty()) {
        return mesh;
    }
    const std::vector<uint16_t> path = PathBelow(Object(), object);
    const auto found = std::find_if(file.records.begin(), file.records.end(),
                                    [&](const BakedLightRecord& r) { return r.path == path; });
    if (found == file.records.end()) {
        return mesh;
    }
    std::shared_ptr<Mesh> fine = Tessellate(*mesh, ToRoot(Object(), object), file.maxEdge);
    // The source count catches an edited mesh, the fine count a change of scale or shape that
    // makes other edges split. The loop below relies on the second, as it reads three bytes per
    // fine vertex.
    if (found->sourceVertices != mesh->VertexCount() || found->rgb.size() != fine->VertexCount() * 3) {
        if (!warned) {
            warned = true;
            Log::Warning("BakedLight '" + asset + "': '" + object.Path() +
                         "' changed since the bake; such meshes are lit live (bake the room again)");
        }
        return mesh;
    }
    std::vector<Color> colors(fine->VertexCount());
    for (size_t v = 0; v < colors.size(); ++v) {
        const uint8_t* c = &found->rgb[v * 3];
        // Bytes hold half the light, so 255 means 2.0 and 51 means 0.4.
        colors[v] = Color(c[0] * (2.0f / 255.0f), c[1] * (2.0f / 255.0f), c[2] * (2.0f / 255.0f), 1.0f);
    }
    fine->SetColors(std::move(colors));
    return fine;
}

} // namespace Trovask::Engine
