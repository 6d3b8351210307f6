// Checks that a screenshot holds a scene: the expected size, enough different colours, and the
// given colours at given points.
// Usage: screenshot_check FILE.png WIDTH HEIGHT [X,Y=R,G,B ...]   (colours within 24 per channel)

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

// Returns 2 for wrong usage, 1 for an unreadable picture or a failed check, and 0 otherwise.
// Failed checks are counted instead of ending the run, so one run reports them all.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png WIDTH HEIGHT [X,Y=R,G,B ...]\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, so the steps of 3 below
    // do not depend on `channels`.
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "screenshot_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int failures = 0;
    if (w != std::atoi(argv[2]) || h != std::atoi(argv[3])) {
        std::fprintf(stderr, "screenshot_check: size %dx%d, expected %sx%s\n", w, h, argv[2], argv[3]);
        ++failures;
    }
    std::set<int> colours;
    // One int per colour: red 1, green 2, blue 3 become 0x010203.
    for (int i = 0; i < w * h; ++i) colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    if (colours.size() < 64) {
        std::fprintf(stderr, "screenshot_check: only %zu colours; no scene drawn\n", colours.size());
        ++failures;
    }
    for (int a = 4; a < argc; ++a) {
        int x, y, r, g, b;
        // The point is held against the loaded size because the read below indexes the buffer with
        // it. Rows start at the top, so 0,0 is the upper-left pixel.
        if (std::sscanf(argv[a], "%d,%d=%d,%d,%d", &x, &y, &r, &g, &b) != 5 || x < 0 || y < 0 || x >= w || y >= h) {
            std::fprintf(stderr, "screenshot_check: bad expectation '%s'\n", argv[a]);
            ++failures;
            continue;
        }
        const unsigned char* p = pixels + (y * w + x) * 3;
        if (std::abs(p[0] - r) > 24 || std::abs(p[1] - g) > 24 || std::abs(p[2] - b) > 24) {
            std::fprintf(stderr, "screenshot_check: at %d,%d found %d,%d,%d, expected %d,%d,%d\n", x, y, p[0], p[1], p[2], r, g, b);
            ++failures;
        }
    }
    stbi_image_free(pixels);
    if (failures == 0) std::printf("screenshot_check: %s holds the scene (%zu colours)\n", argv[1], colours.size());
    return failures == 0 ? 0 : 1;
}
