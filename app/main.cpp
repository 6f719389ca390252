// klonders: the game in a window, or headless (see --help and the README).
#include <string>
#include <vector>

#include "shell/App.h"
#include "shell/AppOptions.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::AppOptions options;
    if (auto error = app::AppOptions::Parse(args, options)) {
        std::fprintf(stderr, "klonders: %s\n%s", error->c_str(), app::AppOptions::Usage().c_str());
        return app::App::kBadUsage;
    }
    app::App game(std::move(options));
    return game.Run();
}
