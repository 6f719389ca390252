/*
 * Hands an accepted link to the desktop's opener as a child process, and does nothing when
 * launching is switched off.
 */
#include "platform/DesktopDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/util/Log.h"

extern char** environ;

namespace platform {

void DesktopDevice::Launch(const std::string& url) {
    if (!launchLinks_) return;
    std::string program = "xdg-open";
    std::string arg = url;
    // argv needs writable, null-terminated strings, so both are local copies that outlive the
    // spawn call.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Warning("Device: cannot start xdg-open");
        return;
    }
    // Reap it without holding up the game.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace platform
