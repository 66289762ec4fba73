// The game's executable: picks the backend, registers every scene and
// template, and runs the frame loop.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"

using namespace wbn::platform;

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
};

void Usage() {
    std::cout << "usage: wumbelins [--headless] [--frames N]\n"
                 "  --headless   run without a window or sound device\n"
                 "  --frames N   run N frames, then quit\n";
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            o.frames = std::strtoll(argv[++i], &end, 10);
            if (!end || *end || o.frames < 0) {
                std::cerr << "wumbelins: --frames needs a whole number\n";
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::cerr << "wumbelins: unknown argument " << a << "\n";
            Usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;

    Engine engine(std::make_unique<HeadlessBackend>());
    Log::Info("Wumbelins starting (headless)");
    int code = engine.Run(options.frames);
    Log::Info("Wumbelins stopped");
    return code;
}
