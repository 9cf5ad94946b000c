// feed_server: serves the sample banner feed on 127.0.0.1 so that a person can
// see the badge, the parental gate and the more-games scene in the game:
//
//   build/bin/feed_server [--port 8765] [--resources build/Resources]
//   build/bin/torquella --backend http://127.0.0.1:8765
//
// The pictures are the generated samples in Resources/resources-ipad/feed-sample
// (medium) and Resources/resources-ipadhd/feed-sample (large). Every request
// is printed; Ctrl-C stops the server.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "FeedServer.h"

#ifndef TQ_RESOURCES_DIR
#define TQ_RESOURCES_DIR "Resources"
#endif

int main(int argc, char** argv) {
    int port = 8765;
    std::string resources = TQ_RESOURCES_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--resources" && i + 1 < argc) {
            resources = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--resources DIR]\n", argv[0]);
            return arg == "--help" ? 0 : 2;
        }
    }
    FeedServer server;
    if (!server.loadPictures("medium", resources + "/resources-ipad/feed-sample") ||
        !server.loadPictures("large", resources + "/resources-ipadhd/feed-sample")) {
        std::fprintf(stderr, "feed_server: sample pictures missing under %s (build the assets first)\n",
                     resources.c_str());
        return 1;
    }
    server.setRequestLogger([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!server.start("127.0.0.1", port)) {
        std::fprintf(stderr, "feed_server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("serving the sample feed on %s\nrun the game with: build/bin/torquella --backend %s\n",
                server.baseUrl().c_str(), server.baseUrl().c_str());
    std::fflush(stdout);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
