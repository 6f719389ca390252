#pragma once
#include <atomic>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class StageInfo;

// Runs the boot in "Initialization": initialises the social SDK, starts the backend's
// dependency check, waits for it at most BOOT_TIMEOUT seconds of frame time, then asks for
// "Title Screen" alone.
class Initializer : public engine::Component {
public:
    static constexpr float BOOT_TIMEOUT = 15.0f;

    StageInfo* ftuxStageInfo = nullptr;  // the tutorial stage
    // Set once the backend check (or the fix after a failed check) has finished. The check
    // answers on a worker thread, perhaps after this object is gone, so the flag is shared with
    // the answer rather than owned by the object.
    std::shared_ptr<std::atomic<bool>> firebaseDone = std::make_shared<std::atomic<bool>>(false);

    void Start() override;

    // Asks the backend to check and fix its dependencies; the answer only sets firebaseDone.
    void CheckFirebase();
    // Waits for firebaseDone or the time-out, then LoadTitleScene.
    engine::Routine IEInitialTasks();
    // Requests "Title Screen" in single mode with unload.
    void LoadTitleScene();
    // Deletes every stored key and reloads what the managers hold from the emptied store.
    void DeleteDataAndReload();

    KLONDERS_METHODS(Initializer, engine::Component, {"LoadTitleScene", &Initializer::LoadTitleScene},
                     {"DeleteDataAndReload", &Initializer::DeleteDataAndReload})
};
