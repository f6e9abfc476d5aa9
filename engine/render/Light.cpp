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

constexpr size_t MaxFileBytes = size_t{64} << 20;
constexpr uint32_t MaxRecords = 100000;
constexpr uint32_t MaxVerticesPerRecord = 1u << 22;

template <typename T> void Put(std::vector<uint8_t>& out, T value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    template <typename T> bool Get(T& value)
    {
        if (bytes.size() - at < sizeof(T)) {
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

void Light::OnDisabled()
{
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<uint8_t> BakedLightFile::Encode() const
{
    std::vector<uint8_t> out;
    for (char c : {'V', 'L', 'B', '1'}) {
        out.push_back(static_cast<uint8_t>(c));
    }
    Put(out, maxEdge);
    Put(out, static_cast<uint32_t>(records.size()));
    for (const BakedLightRecord& r : records) {
        Put(out, static_cast<uint16_t>(r.path.size()));
        for (uint16_t i : r.path) {
            Put(out, i);
        }
        Put(out, r.sourceVertices);
        Put(out, static_cast<uint32_t>(r.rgb.size() / 3));
        out.insert(out.end(), r.rgb.begin(), r.rgb.end());
    }
    return out;
}

bool BakedLightFile::Decode(const std::vector<uint8_t>& bytes, BakedLightFile& out, std::string& error)
{
    out = BakedLightFile{};
    if (bytes.size() > MaxFileBytes) {
        error = "larger than 64 MiB";
        return false;
    }
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "VLB1", 4) != 0) {
        error = "not a baked light file";
        return false;
    }
    Reader in{bytes, 4};
    uint32_t count = 0;
    in.Get(out.maxEdge);
    in.Get(count);
    if (!(out.maxEdge > 0.001f && out.maxEdge < 100.0f) || count > MaxRecords) {
        error = "bad header";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        BakedLightRecord r;
        uint16_t depth = 0;
        uint32_t vertices = 0;
        if (!in.Get(depth) || depth > 64) {
            error = "record " + std::to_string(i) + ": bad path";
            return false;
        }
        r.path.resize(depth);
        for (uint16_t& step : r.path) {
            if (!in.Get(step)) {
                error = "record " + std::to_string(i) + ": cut short";
                return false;
            }
        }
        if (!in.Get(r.sourceVertices) || !in.Get(vertices) || vertices > MaxVerticesPerRecord ||
            bytes.size() - in.at < size_t{vertices} * 3) {
            error = "record " + std::to_string(i) + ": cut short or too large";
            return false;
        }
        r.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(in.at + size_t{vertices} * 3));
        in.at += size_t{vertices} * 3;
        out.records.push_back(std::move(r));
    }
    if (in.at != bytes.size()) {
        error = "bytes after the last record";
        return false;
    }
    return true;
}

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
        colors[v] = Color(c[0] * (2.0f / 255.0f), c[1] * (2.0f / 255.0f), c[2] * (2.0f / 255.0f), 1.0f);
    }
    fine->SetColors(std::move(colors));
    return fine;
}

} // namespace Trovask::Engine
