// Checks that a screenshot shows a scene: it decodes as a PNG, and besides the background colour
// (the most common one) it holds enough other pixels in enough different colours.
//   vorn_screenshot_check FILE [MIN_WIDTH MIN_HEIGHT]
#include "engine/render/Texture.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    using Trovask::Engine::Texture;
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: vorn_screenshot_check FILE [MIN_WIDTH MIN_HEIGHT]\n");
        return 2;
    }
    std::string error;
    auto image = Texture::LoadPngFile(argv[1], error);
    if (image == nullptr) {
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        return 1;
    }
    if (argc == 4 && (image->Width() < std::atoi(argv[2]) || image->Height() < std::atoi(argv[3]))) {
        std::fprintf(stderr, "screenshot: %dx%d is smaller than asked\n", image->Width(), image->Height());
        return 1;
    }
    // Colours quantised to 4 bits a channel, so smooth shading does not count as many colours.
    std::map<unsigned, size_t> counts;
    const auto& p = image->Pixels();
    for (size_t i = 0; i < p.size(); i += 4) {
        ++counts[(unsigned{p[i]} >> 4) << 8 | (unsigned{p[i + 1]} >> 4) << 4 | (unsigned{p[i + 2]} >> 4)];
    }
    size_t background = 0;
    for (const auto& [colour, count] : counts) {
        background = count > background ? count : background;
    }
    const size_t total = p.size() / 4;
    const double covered = 1.0 - static_cast<double>(background) / static_cast<double>(total);
    std::printf("screenshot: %dx%d, %zu colours, %.1f%% off the background\n", image->Width(), image->Height(),
                counts.size(), covered * 100.0);
    if (counts.size() < 16 || covered < 0.05) {
        std::fprintf(stderr, "screenshot: looks blank\n");
        return 1;
    }
    return 0;
}
