#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A handle to a scene. Cheap to copy; reads as invalid once the scene is unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool isValid() const;
    bool IsValid() const { return isValid(); }
    // True once its objects are built (a scene exists only from its activation on).
    bool isLoaded() const;
    // "" when invalid.
    std::string name() const;
    // -1 when invalid or not from the registry (created scenes, the persistent scene).
    int buildIndex() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene& o) const { return handle_ == o.handle_; }
    bool operator!=(const Scene& o) const { return handle_ != o.handle_; }

private:
    int handle_ = 0;
};

}  // namespace engine
