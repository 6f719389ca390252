// The engine's demo: stands in for the game until the app exists. A scene with a spinning
// object and a routine, run headless for a few frames.
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace {

class Spinner : public engine::Component {
public:
    float degreesPerSecond = 90.0f;
    void Start() override { StartRoutine(Report()); }
    void Update() override { transform()->Rotate(degreesPerSecond * engine::Time::deltaTime()); }

private:
    engine::Routine Report() {
        for (int i = 0; i < 3; ++i) {
            co_await engine::WaitForSeconds(0.25f);
            std::printf("t=%.2f  z=%.1f\n", engine::Time::time(), transform()->eulerAngles().z);
        }
    }
};

}  // namespace

int main() {
    engine::Log::Info("engine demo: the game app is not built yet");
    engine::SceneManager::RegisterScene(
        "Demo", 0, [](engine::Scene) { engine::GameObject::Create("Spinner")->AddComponent<Spinner>(); });
    engine::SceneManager::LoadScene("Demo");
    engine::Engine::StepFrames(60);
    return 0;
}
