// vorn-pack CONTENT OUT: writes OUT/content (what the program needs before any pack) and OUT/packs
// (one asset pack per catalogue part, and manifest.json), then prints every pack's size.
#include "tools/pack/PackBuild.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorn-pack CONTENT_FOLDER OUT_FOLDER\n");
        return 2;
    }
    Trovask::Build::PackBuildOptions options;
    options.content = argv[1];
    options.out = argv[2];
    Trovask::Build::PackBuildReport report;
    std::string error;
    if (!Trovask::Build::BuildPacks(options, report, error)) {
        std::fprintf(stderr, "vorn-pack: %s\n", error.c_str());
        return 1;
    }
    std::printf("vorn-pack: base %zu bytes; long sounds %zu bytes of WAV became %zu bytes of Ogg\n", report.baseBytes,
                report.wavBytesIn, report.oggBytesOut);
    for (const auto& pack : report.packs) {
        std::printf("vorn-pack: pack %-10s %9zu bytes, %3zu files, hash %s\n", pack.name.c_str(), pack.bytes, pack.files,
                    pack.hash.c_str());
    }
    return 0;
}
