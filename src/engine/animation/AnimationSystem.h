#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Advances every enabled animator and clip player once a frame in the engine's Animation phase
// (after delayed calls, before LateUpdate), in the order they were enabled. It registers itself
// with the engine the first time it is used.
class AnimationSystem : public EngineSystem {
public:
    class Client {
    public:
        Client() = default;
        Client(const Client&) {}  // a copy is not registered
        Client& operator=(const Client&) { return *this; }
        virtual ~Client() = default;
        virtual void AnimationStep(float scaledDeltaTime, float unscaledDeltaTime) = 0;

    private:
        friend class AnimationSystem;
        int slot_ = -1;
    };

    static AnimationSystem& Get();

    // Safe from inside a step: a client added then starts at the next frame; one removed is skipped.
    void Add(Client* client);
    void Remove(Client* client);
    int clientCount() const;

    // Steps every client with the frame's scaled and unscaled times.
    void StepAll(float scaledDeltaTime, float unscaledDeltaTime);

    void OnPhase(FramePhase phase) override;
    void OnReset() override;

private:
    void Compact();
    std::vector<Client*> clients_;
    bool iterating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
