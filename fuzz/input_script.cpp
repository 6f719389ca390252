// The input-script parser and player: a script that parses is played for its first frames.
#include <algorithm>

#include "FuzzTarget.h"
#include "engine/input/InputSource.h"
#include "shell/InputScript.h"
#include "shell/InputScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string error;
    auto script = app::InputScript::Parse(fuzz::Text(data, size), "fuzz.txt", error);
    if (!script) return 0;
    (void)script->EndTime();
    app::InputScriptPlayer player(*script, 1.0 / 60.0);
    player.Install();
    // The cap bounds the time spent on a script with a far end: at 60 frames a second, frame 600
    // is ten seconds in.
    const int last = std::min(player.LastFrame(), 600);
    for (int f = 0; f <= last; ++f) {
        player.Poll(f);
        // The input source is cleared after each poll, so the player is installed again before the
        // next one.
        engine::InputSource::Clear();
        player.Install();
    }
    player.Uninstall();
    engine::InputSource::Clear();
    return 0;
}
