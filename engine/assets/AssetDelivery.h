#pragma once
// Asset pack delivery: the platform's service that fetches and keeps the packs (files next to the
// program on the desktop, HTTP with a cache in IndexedDB in the browser, a fake in tests), and the
// loader's bundle provider that asks it for the pack named after a bundle.
//
// The catalogue's parts are the bundles: the part "catalog/foyer.json" is the bundle, and the pack,
// "foyer". With a delivery service set (Assets::SetDeliveryService), a load of an asset listed in
// a part whose pack is not mounted first provides that bundle, then reads the asset from the pack;
// assets of the main catalogue, and every asset without a service, come from the content folder.
#include "engine/assets/AssetPack.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Trovask::Engine {

enum class AssetDeliveryErrorCode {
    NoError,
    NetworkError,   // the download failed or was cut short, after its retries
    PackNotFound,   // the service knows no pack of that name
    PackDamaged,    // what arrived or was kept is not a sound pack (its hash differs)
    StorageError,   // the pack could not be kept (or read back) locally
};
const char* ErrorCodeName(AssetDeliveryErrorCode code);

// One retrieval of a pack, possibly downloading. Completes once, on the main thread.
class IAssetPackRequest {
public:
    virtual ~IAssetPackRequest() = default;
    virtual bool IsDone() const = 0;
    virtual AssetDeliveryErrorCode Error() const = 0;
    // Bytes arrived of the bytes expected (both 0 while unknown or when nothing downloads).
    virtual size_t BytesDownloaded() const = 0;
    virtual size_t BytesTotal() const = 0;
    // Downloads started again after a failure or a damaged arrival (the player is told).
    virtual int Retries() const { return 0; }
    // Runs when the request completes, or at once when it is done already.
    virtual void OnCompleted(std::function<void()> callback) = 0;
    // The bundle of that name from the pack, if one can be opened (also after a failed request:
    // the pack may be installed already); nullptr when none.
    virtual std::shared_ptr<const AssetPack> LoadAssetBundle(std::string_view name) = 0;
};

class IAssetDeliveryService {
public:
    virtual ~IAssetDeliveryService() = default;
    virtual std::shared_ptr<IAssetPackRequest> RetrieveAssetPackAsync(std::string_view packName) = 0;
};

// The loader's bundle provider over a delivery service. Logs, in order: the service's failure
// "Failed with error code: <name>" (the bundle is still tried), "Load Bundle request: <pack>",
// and "Failed to load AssetBundle." when no bundle results.
class CustomAssetBundleProvider {
public:
    struct AssetPackResource {
        // Completes the provide operation: the resource, and whether a bundle was loaded.
        std::function<void(const std::shared_ptr<AssetPackResource>&, bool)> provideHandle;
        std::shared_ptr<const AssetPack> assetBundle;
        std::string path; // the pack's name, which is also the bundle's name inside it
        // Kept so that a second release can find its bundle gone.
        std::string location;

        const AssetPack* GetAssetBundle() const { return assetBundle.get(); }
    };
    using ProvideCallback = std::function<void(const std::shared_ptr<AssetPackResource>&, bool)>;

    explicit CustomAssetBundleProvider(IAssetDeliveryService& service) : service(service) {}

    // The pack name of a location: its file name without folders and without its extension
    // ("catalog/foyer.json", "foyer.json" and "foyer" all name "foyer").
    static std::string PackName(std::string_view location);

    // Starts providing the bundle of location; done calls back once, when the pack request and the
    // bundle load are over. The resource is returned at once (its bundle is set when done).
    std::shared_ptr<AssetPackResource> Provide(std::string_view location, ProvideCallback done);
    // Unloads the resource's bundle (onUnload is told its name) and clears it; a second release of
    // the same resource finds no bundle and does nothing. An empty location is an argument error;
    // a null asset is logged as a warning and ignored.
    void Release(std::string_view location, const std::shared_ptr<AssetPackResource>& asset,
                 const std::function<void(const AssetPack&)>& onUnload = {});

    // The request in flight for the pack, if any (the loading screen shows its progress).
    const IAssetPackRequest* Request(std::string_view packName) const;
    // Bytes arrived and expected over every request in flight.
    std::pair<size_t, size_t> Progress() const;
    // Whether a request in flight is downloading again after a failure.
    bool Retrying() const;

private:
    IAssetDeliveryService& service;
    std::vector<std::pair<std::string, std::shared_ptr<IAssetPackRequest>>> inFlight;
};

} // namespace Trovask::Engine
