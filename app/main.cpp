// torquella: the game on a desktop, and the automation interface its tests use.
#include <cstdio>

#include "CommandLine.h"
#include "Host.h"

int main(int argc, char** argv) {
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
