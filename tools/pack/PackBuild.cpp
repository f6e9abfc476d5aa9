/*
 * Splits the content into a base folder and one pack per catalogue part. Gather reads the files an
 * asset list names and rewrites the entries of converted sounds, so each list must be gathered
 * before it is written out. Base files from the main catalogue and from every part collect in one
 * list, which is saved after the last part, followed by the catalogue and the manifest. The first
 * error ends the build with false, and what was written by then stays on disk.
 */
#include "tools/pack/PackBuild.h"

#include "engine/assets/AssetDelivery.h"
#include "engine/assets/AssetPack.h"
#include "engine/audio/AudioClip.h"
#include "engine/files/Files.h"
#include "tools/pack/OggEncode.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace Trovask::Build {
namespace {

using Json = nlohmann::ordered_json;
using Engine::AssetPack;
using Engine::Files;
using Engine::FileResult;

// 64 MiB, the limit passed to the read of each JSON file and each asset.
constexpr size_t MaxInputBytes = size_t{64} << 20;

// Used for the main catalogue and for the parts, so both need an "assets" array. Parsing is told
// not to throw and gives a discarded value instead; the object test comes before the lookups,
// which need an object.
bool ReadJson(const std::string& path, Json& out, std::string& error)
{
    std::string text;
    if (FileResult read = Files::ReadAll(path, text, MaxInputBytes); !read) {
        error = read.error;
        return false;
    }
    out = Json::parse(text, nullptr, false);
    if (out.is_discarded() || !out.is_object() || !out.contains("assets") || !out["assets"].is_array()) {
        error = path + ": expected {\"assets\":[...]}";
        return false;
    }
    return true;
}

// Asset paths may hold subfolders that the fresh output does not have yet, so the parents are made
// first.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FileResult written = Files::WriteAtomic(path, bytes.data(), bytes.size());
    if (!written) {
        error = written.error;
    }
    return written.ok;
}

// ordered_json keeps keys in insertion order, so the same content dumps to the same bytes. Strict
// handling throws on invalid UTF-8 instead of replacing it.
std::vector<uint8_t> Dump(const Json& json)
{
    const std::string text = json.dump(1, ' ', false, Json::error_handler_t::strict);
    return {text.begin(), text.end()};
}

// Reads every file the assets list, turning long WAVs into Ogg (renaming their entries).
bool Gather(const PackBuildOptions& options, Json& assets, std::vector<AssetPack::File>& files, PackBuildReport& report,
            std::string& error)
{
    // Entries are taken by reference so that a new file name reaches the caller's JSON.
    for (Json& entry : assets) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            error = "an asset entry without a \"file\"";
            return false;
        }
        const std::string file = entry["file"].get<std::string>();
        // Tested before the path is joined to the content folder; the same path later names the
        // file in the pack or the base.
        if (!AssetPack::SafeRelativePath(file)) {
            error = "'" + file + "' is not a relative path inside the content folder";
            return false;
        }
        AssetPack::File out{file, {}};
        if (FileResult read = Files::ReadAllBytes(Files::Combine(options.content, file), out.bytes, MaxInputBytes); !read) {
            error = read.error;
            return false;
        }
        // The match is case-sensitive, so "rain.WAV" is copied as it is, and a file named just
        // ".wav" is too short to count.
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0) {
            // The length is known only after decoding, so a short WAV that does not decode also
            // fails the build.
            auto decoded = Engine::AudioDecoder::DecodeWav(out.bytes, file);
            if (!decoded) {
                error = file + ": " + decoded.error;
                return false;
            }
            const auto& clip = *decoded.clip;
            // Strictly longer: with the default of 2.0, a sound of exactly two seconds stays a
            // WAV.
            if (clip.Length() > options.oggSeconds) {
                std::vector<uint8_t> ogg;
                if (!EncodeOgg(clip.Data(), clip.Channels(), clip.Frequency(), options.oggQuality, ogg, error)) {
                    error = file + ": " + error;
                    return false;
                }
                report.wavBytesIn += out.bytes.size();
                report.oggBytesOut += ogg.size();
                // "sfx/rain.wav" becomes "sfx/rain.ogg", in the file list and in the entry alike.
                out.path = file.substr(0, file.size() - 4) + ".ogg";
                out.bytes = std::move(ogg);
                entry["file"] = out.path;
            }
        }
        files.push_back(std::move(out));
    }
    return true;
}

} // namespace

bool BuildPacks(const PackBuildOptions& options, PackBuildReport& report, std::string& error)
{
    const std::string base = Files::Combine(options.out, "content");
    const std::string packs = Files::Combine(options.out, "packs");
    // Both folders are emptied first, or files since dropped from the content would linger in the
    // output.
    std::filesystem::remove_all(base);
    std::filesystem::remove_all(packs);
    Json catalog;
    if (!ReadJson(Files::Combine(options.content, "catalog.json"), catalog, error)) {
        return false;
    }
    std::vector<AssetPack::File> baseFiles;
    if (!Gather(options, catalog["assets"], baseFiles, report, error)) {
        return false;
    }
    Json manifest = Json::object();
    manifest["packs"] = Json::object();
    // A catalogue without "parts" gives an empty array, so only the base and an empty manifest
    // come out.
    for (const Json& part : catalog.value("parts", Json::array())) {
        if (!part.is_string() || !AssetPack::SafeRelativePath(part.get<std::string>())) {
            error = "catalog.json: a part that is not a relative path";
            return false;
        }
        const std::string location = part.get<std::string>();
        const std::string name = Engine::CustomAssetBundleProvider::PackName(location);
        Json listing;
        if (!ReadJson(Files::Combine(options.content, location), listing, error)) {
            return false;
        }
        Json kept = Json::array();
        Json moved = Json::array();
        for (Json& entry : listing["assets"]) {
            // Inside this loop the name hides the output path above. One matching label is enough
            // to move the entry; an entry without labels stays in its part.
            bool base = false;
            for (const Json& label : entry.value("labels", Json::array())) {
                base = base || std::find(options.baseLabels.begin(), options.baseLabels.end(), label) != options.baseLabels.end();
            }
            (base ? moved : kept).push_back(std::move(entry));
        }
        listing["assets"] = std::move(kept);
        // Gathered before the entries join the main catalogue, so the names copied there are
        // already the converted ones. The catalogue's own list was gathered earlier, so nothing is
        // read twice by this.
        if (!Gather(options, moved, baseFiles, report, error)) {
            return false;
        }
        for (Json& entry : moved) {
            catalog["assets"].push_back(std::move(entry));
        }
        std::vector<AssetPack::File> files;
        if (!Gather(options, listing["assets"], files, report, error)) {
            return false;
        }
        // The listing is still written, because the main catalogue keeps naming this part.
        if (files.empty()) {
            if (!WriteFile(Files::Combine(base, location), Dump(listing), error)) {
                return false;
            }
            continue;
        }
        // The pack file and the manifest entry are both keyed by this name, so a second part with
        // it would replace the first. Parts without files have already left the loop and may share
        // a name.
        if (manifest["packs"].contains(name)) {
            error = location + ": a second part named '" + name + "'";
            return false;
        }
        std::vector<uint8_t> bytes;
        try {
            bytes = AssetPack::Write(name, files);
        } catch (const std::invalid_argument& e) {
            error = location + ": " + e.what();
            return false;
        }
        std::string problem;
        // Opening the new bytes proves the pack can be read before it is saved, and supplies the
        // content hash for the manifest.
        auto pack = AssetPack::Open(bytes, problem);
        if (pack == nullptr) {
            error = location + ": " + problem;
            return false;
        }
        const std::string hash = AssetPack::HashText(pack->ContentHash());
        if (!WriteFile(Files::Combine(packs, name + ".vpak"), bytes, error) ||
            !WriteFile(Files::Combine(base, location), Dump(listing), error)) {
            return false;
        }
        manifest["packs"][name] = Json{{"file", name + ".vpak"}, {"hash", hash}, {"bytes", bytes.size()}};
        report.packs.push_back({name, bytes.size(), files.size(), hash});
    }
    for (const AssetPack::File& file : baseFiles) {
        if (!WriteFile(Files::Combine(base, file.path), file.bytes, error)) {
            return false;
        }
        report.baseBytes += file.bytes.size();
    }
    // Dumped only now, since the loop above may have added moved entries to the catalogue.
    const std::vector<uint8_t> catalogBytes = Dump(catalog);
    report.baseBytes += catalogBytes.size();
    // The manifest goes last and only if the catalogue was written, so it never appears before the
    // packs it names.
    return WriteFile(Files::Combine(base, "catalog.json"), catalogBytes, error) &&
           WriteFile(Files::Combine(packs, "manifest.json"), Dump(manifest), error);
}

} // namespace Trovask::Build
