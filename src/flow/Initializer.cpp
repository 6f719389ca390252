/*
 * Boots the game: Start sets up the social service, sends off the backend check and starts a
 * routine that waits for its result. The two sides share only the atomic flag firebaseDone, which
 * the check's callbacks set and the routine polls once a frame. Success, failure and time-out all
 * lead to the title scene. DeleteDataAndReload is a separate action that wipes the saved data and
 * refreshes the managers.
 */
#include "flow/Initializer.h"

#include <exception>
#include <string>

#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "flow/SceneLoaderMain.h"
#include "platform/Platform.h"
#include "ui/overlays/Notif.h"

void Initializer::Start() {
    auto& social = platform::Platform::Social();
    if (!social.IsInitialized()) social.Init();
    CheckFirebase();
    StartRoutine(IEInitialTasks());
}

void Initializer::CheckFirebase() {
    using Status = platform::Backend::DependencyStatus;
    platform::Backend& backend = platform::Platform::Backend();
    // The callbacks capture this copy of the pointer and not the component, so a late answer still
    // writes to a live flag.
    auto done = firebaseDone;
    backend.CheckAndFixDependenciesAsync([done, &backend](Status status) {
        if (status == Status::Available) {
            engine::Log::Info("Initializer: backend dependencies available, backend ready");
            done->store(true);
            return;
        }
        engine::Log::Error(std::string("Initializer: backend dependencies unavailable (") +
                           platform::Backend::StatusName(status) + "); trying to fix them");
        // The flag stays unset while the fix runs, so the boot keeps waiting for it within the
        // same time-out.
        backend.FixDependenciesAsync([done](Status fixed) {
            if (fixed == Status::Available)
                engine::Log::Info("Initializer: backend dependencies fixed");
            else
                engine::Log::Error(
                    std::string("Initializer: backend dependencies still unavailable after the fix (") +
                    platform::Backend::StatusName(fixed) + ")");
            // Set even when the fix failed: the flag means finished, not available, and the boot
            // should not wait out the full time-out for a known result.
            done->store(true);
        });
    });
}

engine::Routine Initializer::IEInitialTasks() {
    float timeSpent = 0.0f;
    // The answer comes on another thread: looked for from the next frame on, never in the frame
    // that asked, so a quick answer and a slow one leave the boot equally long.
    co_await engine::NextFrame();
    // Adds up frame time, so at 60 frames a second the limit of 15 is reached after about 900
    // passes.
    while (timeSpent < BOOT_TIMEOUT && !firebaseDone->load()) {
        timeSpent += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (!firebaseDone->load())
        engine::Log::Error("Initializer: backend still loading after " +
                           std::to_string(static_cast<int>(BOOT_TIMEOUT)) + " s; going on without it");
    else
        engine::Log::Info("Initializer: backend dependencies loaded");
    LoadTitleScene();
}

void Initializer::LoadTitleScene() {
    if (!SceneLoaderMain::instance) {
        engine::Log::Error("Initializer: no scene loader; cannot load \"" +
                           std::string(GlobalConstants::SCENE_NAME_TITLESCREEN) + "\"");
        return;
    }
    SceneLoaderMain::instance->LoadSceneAsync(GlobalConstants::SCENE_NAME_TITLESCREEN,
                                              engine::LoadSceneMode::Single, true);
}

void Initializer::DeleteDataAndReload() {
    try {
        DataManager::DeleteAllData();
    } catch (const std::exception& e) {
        Notif::Show(e.what(), 1.0f);
        // Without a completed delete there is no emptied store to reload from, so the managers
        // keep what they hold.
        return;
    }
    // Every manager that holds saved state has joined this list.
    const std::string failure = SavedStateReload::ReloadAll();
    // ReloadAll reports failure as text; an empty string means every reload worked.
    if (!failure.empty()) Notif::Show(failure, 1.0f);
}
