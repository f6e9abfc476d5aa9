/*
 * Serves asset packs from a folder on disk. Opening the service reads manifest.json into a map
 * from pack name to file, hash and size; retrieving a pack looks the name up there and returns a
 * request that is already finished. The pack file itself is first read in LoadAssetBundle, which
 * opens it and compares its name and content hash with the manifest entry. Without a manifest the
 * map is empty and a retrieval reports PackNotFound.
 */
#include "engine/assets/FolderAssetDelivery.h"

#include "engine/files/Files.h"
#include "engine/json/JsonDocument.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

namespace Trovask::Engine {
namespace {

// 1 MiB. It bounds both the file read in Open and the parse, so text handed straight to
// ParseManifest meets the same limit.
constexpr size_t MaxManifestBytes = size_t{1} << 20;

class FolderRequest : public IAssetPackRequest {
public:
    // Copies the entry, so the request does not depend on the service's map afterwards. A null
    // entry becomes an empty one plus PackNotFound, which LoadAssetBundle tests before it touches
    // the path.
    FolderRequest(std::string path, const FolderAssetDelivery::Listed* listed)
        : path(std::move(path)), listed(listed != nullptr ? *listed : FolderAssetDelivery::Listed{}),
          error(listed != nullptr ? AssetDeliveryErrorCode::NoError : AssetDeliveryErrorCode::PackNotFound)
    {
    }
    bool IsDone() const override { return true; }
    AssetDeliveryErrorCode Error() const override { return error; }
    size_t BytesDownloaded() const override { return 0; }
    size_t BytesTotal() const override { return 0; }
    // Runs the callback inside this very call, so a caller must have its own state ready before
    // registering.
    void OnCompleted(std::function<void()> callback) override { callback(); }
    std::shared_ptr<const AssetPack> LoadAssetBundle(std::string_view name) override
    {
        if (error == AssetDeliveryErrorCode::PackNotFound) {
            return nullptr;
        }
        std::vector<uint8_t> bytes;
        if (FileResult read = Files::ReadAllBytes(path, bytes, AssetPack::MaxBytes); !read) {
            Log::Error(read.error);
            return nullptr;
        }
        std::string problem;
        auto pack = AssetPack::Open(std::move(bytes), problem);
        if (pack == nullptr) {
            Log::Error(path + ": " + problem);
        } else if (pack->Name() != name || AssetPack::HashText(pack->ContentHash()) != listed.hash) {
            Log::Error(path + ": not the pack '" + std::string(name) + "' the manifest lists (name or hash differs)");
            pack = nullptr;
        }
        return pack;
    }

private:
    std::string path;
    FolderAssetDelivery::Listed listed;
    AssetDeliveryErrorCode error;
};

} // namespace

bool FolderAssetDelivery::ParseManifest(std::string_view text, std::map<std::string, Listed, std::less<>>& out,
                                        std::string& error)
{
    nlohmann::ordered_json json;
    std::string problem;
    // The 8 is the nesting limit; a valid manifest needs only three levels of objects.
    if (!ParseJsonDocument(text, json, problem, MaxManifestBytes, 8)) {
        error = "manifest.json: " + problem;
        return false;
    }
    auto list = json.is_object() ? json.find("packs") : json.end();
    if (list == json.end() || !list->is_object()) {
        error = "manifest.json: expected {\"packs\":{...}}";
        return false;
    }
    out.clear();
    for (const auto& item : list->items()) {
        const auto& v = item.value();
        // The order of the tests matters: operator[] on a const value requires the member to
        // exist, and get requires the right type. The unsigned test refuses negative and
        // fractional sizes, and the bound on bytes is checked before the cast to size_t below. The
        // file must pass the same name rule as the pack, as it is joined to the folder path later.
        if (!AssetPack::ValidName(item.key()) || !v.is_object() || !v.contains("file") || !v["file"].is_string() ||
            !v.contains("hash") || !v["hash"].is_string() || !v.contains("bytes") || !v["bytes"].is_number_unsigned() ||
            !AssetPack::ValidName(v["file"].get<std::string>()) || v["bytes"].get<uint64_t>() > AssetPack::MaxBytes) {
            error = "manifest.json: the pack '" + item.key() + "' needs a \"file\", a \"hash\" and \"bytes\"";
            return false;
        }
        out[item.key()] = Listed{v["file"].get<std::string>(), v["hash"].get<std::string>(), size_t(v["bytes"].get<uint64_t>())};
    }
    return true;
}

bool FolderAssetDelivery::Open(std::string path, std::string& error)
{
    folder = std::move(path);
    std::string text;
    if (FileResult read = Files::ReadAll(Files::Combine(folder, "manifest.json"), text, MaxManifestBytes); !read) {
        error = read.error;
        return false;
    }
    return ParseManifest(text, packs, error);
}

std::shared_ptr<IAssetPackRequest> FolderAssetDelivery::RetrieveAssetPackAsync(std::string_view packName)
{
    auto it = packs.find(packName);
    const Listed* listed = it != packs.end() ? &it->second : nullptr;
    return std::make_shared<FolderRequest>(listed != nullptr ? Files::Combine(folder, listed->file) : std::string(), listed);
}

} // namespace Trovask::Engine
