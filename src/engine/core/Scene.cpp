/*
 * Answers each query by looking the handle up in World again, so copies of a Scene hold no pointer
 * that could dangle. A handle that World doesn't find gives a fallback value, not an error.
 */
#include "engine/core/Scene.h"

#include "engine/internal/World.h"

namespace engine {

bool Scene::isValid() const {
    return World::Get().FindScene(handle_) != nullptr;
}

bool Scene::isLoaded() const {
    return isValid();
}

std::string Scene::name() const {
    SceneData* s = World::Get().FindScene(handle_);
    return s ? s->name : std::string();
}

int Scene::buildIndex() const {
    SceneData* s = World::Get().FindScene(handle_);
    return s ? s->buildIndex : -1;
}

int Scene::rootCount() const {
    SceneData* s = World::Get().FindScene(handle_);
    return s ? static_cast<int>(s->roots.size()) : 0;
}

// Returns a copy of the list, so the caller may destroy or move roots while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    SceneData* s = World::Get().FindScene(handle_);
    return s ? s->roots : std::vector<GameObject*>{};
}

}  // namespace engine
