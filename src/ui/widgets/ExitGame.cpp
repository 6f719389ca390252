/*
 * Logs the quit request, then passes it to the platform.
 */
#include "ui/widgets/ExitGame.h"

#include "engine/util/Log.h"
#include "platform/Platform.h"

void ExitGame::Exit() {
    engine::Log::Info("ExitGame: quit requested");
    platform::Platform::Device().RequestQuit();
}
