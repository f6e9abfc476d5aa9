#pragma once
// The delivery service of builds that ship their packs as files: a folder holding manifest.json
// ({"packs":{"foyer":{"file":"foyer.vpak","hash":"<16 hex>","bytes":N}}}, written by vorn-pack)
// and the packs it names. A request completes at once; the bundle opens only when the file is a
// sound pack of that name whose hash is the manifest's.
#include "engine/assets/AssetDelivery.h"

#include <map>

namespace Trovask::Engine {

class FolderAssetDelivery : public IAssetDeliveryService {
public:
    struct Listed {
        std::string file;
        std::string hash;
        size_t bytes = 0;
    };

    // Reads the folder's manifest; false with error set when it is missing or malformed.
    bool Open(std::string folder, std::string& error);
    const std::map<std::string, Listed, std::less<>>& Packs() const { return packs; }

    std::shared_ptr<IAssetPackRequest> RetrieveAssetPackAsync(std::string_view packName) override;

    // Parses a manifest's text (shared with the browser's service).
    static bool ParseManifest(std::string_view text, std::map<std::string, Listed, std::less<>>& out, std::string& error);

private:
    std::string folder;
    std::map<std::string, Listed, std::less<>> packs;
};

} // namespace Trovask::Engine
