// The engine's demo: stands in for the game until the app exists.
#include <cstdio>

#include "engine/Log.h"
#include "engine/Math.h"

int main() {
    engine::Log::Info("engine demo: the game app is not built yet");
    engine::Vector2 p{0, 0};
    for (int frame = 0; frame < 5; ++frame) {
        p = engine::Vector2::MoveTowards(p, {1, 1}, 0.3f);
        std::printf("frame %d: %s\n", frame, p.ToString().c_str());
    }
    return 0;
}
