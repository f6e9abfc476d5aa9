/*
 * Fetches asset bundles through a delivery service and hands each one to a callback. Provide
 * derives the pack name from the location, starts the request and lists it as in flight; the
 * completion callback takes it off the list, tries to open the bundle and reports the outcome. The
 * progress queries read that same list, so they see unfinished requests only. Release later drops
 * the resource's hold on the bundle.
 */
#include "engine/assets/AssetDelivery.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Trovask::Engine {

const char* ErrorCodeName(AssetDeliveryErrorCode code)
{
    switch (code) {
    case AssetDeliveryErrorCode::NoError: return "NoError";
    case AssetDeliveryErrorCode::NetworkError: return "NetworkError";
    case AssetDeliveryErrorCode::PackNotFound: return "PackNotFound";
    case AssetDeliveryErrorCode::PackDamaged: return "PackDamaged";
    case AssetDeliveryErrorCode::StorageError: return "StorageError";
    }
    return "Unknown";
}

std::string CustomAssetBundleProvider::PackName(std::string_view location)
{
    const size_t slash = location.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? location : location.substr(slash + 1);
    // A leading dot is part of the name, as in ".hidden".
    const size_t dot = name.find_last_of('.');
    // Only the last extension goes, so "maps/a.b.json" gives "a.b".
    if (dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

std::shared_ptr<CustomAssetBundleProvider::AssetPackResource> CustomAssetBundleProvider::Provide(std::string_view location,
                                                                                                 ProvideCallback done)
{
    auto resource = std::make_shared<AssetPackResource>();
    resource->provideHandle = std::move(done);
    resource->path = PackName(location);
    resource->location = std::string(location);
    std::shared_ptr<IAssetPackRequest> request = service.RetrieveAssetPackAsync(resource->path);
    // Without a request the callback runs with false before Provide returns, so callers must be
    // ready for it that early.
    if (request == nullptr) {
        Log::Error("Failed with error code: " + std::string(ErrorCodeName(AssetDeliveryErrorCode::PackNotFound)));
        Log::Error("Failed to load AssetBundle.");
        auto complete = std::move(resource->provideHandle);
        if (complete) {
            complete(resource, false);
        }
        return resource;
    }
    // Listed before OnCompleted, which runs its callback at once for a request already done; added
    // afterwards, the entry would miss its removal and stay in the list.
    inFlight.emplace_back(resource->path, request);
    // The request may store this callback, so a strong pointer here could make the request keep
    // itself alive.
    std::weak_ptr<IAssetPackRequest> weakRequest = request;
    request->OnCompleted([this, resource, weakRequest] {
        std::shared_ptr<IAssetPackRequest> req = weakRequest.lock();
        // The local req keeps the request alive once its entry, perhaps the last other owner, is
        // gone.
        std::erase_if(inFlight, [&](const auto& entry) { return entry.second == req; });
        if (req == nullptr) {
            return;
        }
        if (req->Error() != AssetDeliveryErrorCode::NoError) {
            Log::Error("Failed with error code: " + std::string(ErrorCodeName(req->Error())));
        }
        Log::Info("Load Bundle request: " + resource->path);
        resource->assetBundle = req->LoadAssetBundle(resource->path);
        if (resource->assetBundle == nullptr) {
            Log::Error("Failed to load AssetBundle.");
        }
        // Taken out of the resource before the call, so whatever the callback captured, possibly
        // the resource itself, is freed afterwards.
        auto complete = std::move(resource->provideHandle);
        resource->provideHandle = nullptr;
        if (complete) {
            complete(resource, resource->assetBundle != nullptr);
        }
    });
    return resource;
}

void CustomAssetBundleProvider::Release(std::string_view location, const std::shared_ptr<AssetPackResource>& asset,
                                        const std::function<void(const AssetPack&)>& onUnload)
{
    if (location.empty()) {
        throw std::invalid_argument("CustomAssetBundleProvider::Release: location is null");
    }
    if (asset == nullptr) {
        Log::Warning("Releasing null asset bundle from location " + std::string(location) +
                     ". This is an indication that the bundle failed to load.");
        return;
    }
    // The local pointer keeps the pack alive through onUnload, while the resource already reads as
    // released.
    std::shared_ptr<const AssetPack> bundle = std::move(asset->assetBundle);
    asset->assetBundle = nullptr;
    if (bundle != nullptr && onUnload) {
        onUnload(*bundle);
    }
}

const IAssetPackRequest* CustomAssetBundleProvider::Request(std::string_view packName) const
{
    // With several requests for one pack, the earliest listed is returned. The pointer is not
    // owning.
    auto it = std::find_if(inFlight.begin(), inFlight.end(), [&](const auto& entry) { return entry.first == packName; });
    return it != inFlight.end() ? it->second.get() : nullptr;
}

std::pair<size_t, size_t> CustomAssetBundleProvider::Progress() const
{
    std::pair<size_t, size_t> sum{0, 0};
    // Finished requests leave the sum, so both figures can drop between calls.
    for (const auto& entry : inFlight) {
        sum.first += entry.second->BytesDownloaded();
        sum.second += entry.second->BytesTotal();
    }
    return sum;
}

bool CustomAssetBundleProvider::Retrying() const
{
    return std::any_of(inFlight.begin(), inFlight.end(), [](const auto& entry) { return entry.second->Retries() > 0; });
}

} // namespace Trovask::Engine
