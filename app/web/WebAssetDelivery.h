#pragma once
// The browser's asset pack delivery: packs/manifest.json beside the page lists each pack with its
// content hash and size; a request for a pack
//  1. takes it from IndexedDB ("vorn-packs") when the stored copy has the manifest's hash and
//     opens as a sound pack (a damaged copy is dropped and fetched again);
//  2. else fetches packs/<file>?v=<hash> with progress, checks its size and hash, and only then
//     stores it (one IndexedDB put, so no half-written pack is ever kept);
//  3. retries a failed or cut-short download three times, waiting 0.5, 1 and 2 s, before it
//     fails with NetworkError (PackDamaged when what arrived was whole but not the pack listed).
// The page can read Module.vornPacks: fetched (names downloaded), cached (names taken from
// IndexedDB), retries, failures, bytes (downloaded).
#include "engine/assets/AssetDelivery.h"

namespace Trovask::App {

class WebAssetDelivery : public Engine::IAssetDeliveryService {
public:
    std::shared_ptr<Engine::IAssetPackRequest> RetrieveAssetPackAsync(std::string_view packName) override;
};

} // namespace Trovask::App
