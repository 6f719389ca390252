#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// A scene load or unload in progress. Loads advance one after another in request order: one
// load reaches 0.9 (loaded, waiting to activate) per frame, and activations happen strictly in
// request order, each as soon as its allowSceneActivation is true and every earlier load is done.
// Activation builds the scene, then isDone is true, progress 1, and `completed` is raised.
// An operation that cannot happen (unknown scene) logs an error and completes with failed() set.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    // The scene asked for, as named or numbered by the caller.
    const std::string& sceneName() const { return sceneName_; }
    // The loaded scene (valid after a successful load), or the unloaded one's former handle.
    Scene scene() const { return scene_; }

    // Held at progress 0.9 while false.
    bool allowSceneActivation = true;

    // Raised once when the operation completes.
    Event<AsyncOperation&> completed;
    // Runs `fn` when the operation completes, or now if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    friend struct OpAccess;
    enum class Kind { Load, Unload };
    Kind kind_ = Kind::Load;
    int mode_ = 0;
    int buildIndex_ = -1;
    std::string sceneName_;
    Scene scene_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool sync_ = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
