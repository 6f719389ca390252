#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// The connection watcher: it keeps itself unique and nothing more; nothing raises its slots.
class InternetManager : public engine::Component {
public:
    static engine::FirstInstance<InternetManager> instance;
    static std::function<void()> onDisconnect;
    static std::function<void()> onConnect;

    int previousStatus = 0;
    bool isInitialized = false;

    void Awake() override;
};
