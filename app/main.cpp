// torquella: the game on a desktop, and the automation interface its tests use.
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "CommandLine.h"
#include "Host.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Blocks of 256 KiB and more (decoded pictures, sounds, sheets) get pages of
    // their own that go back to the system when freed. glibc's default raises
    // that bound to the largest block freed so far, so after the first race
    // its big buffers came from the heap, and the holes they left when freed
    // stayed resident: 200 MB held free after each race, creeping up race by race.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    host::Options options;
    std::string error;
    if (!host::parseCommandLine(argc, argv, options, error)) {
        fprintf(stderr, "torquella: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        fputs(host::usageText(), stdout);
        return 0;
    }
    host::Host game(std::move(options));
    return game.run();
}
