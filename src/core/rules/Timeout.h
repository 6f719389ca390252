#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {
class Object;
}

// A cooldown timer: `time` seconds long, started when it is made, on the game's scaled clock.
// Timers are shared: one timer may sit in the controls of many targets.
class Timeout {
public:
    virtual ~Timeout() = default;

    float time = 0.0f;       // length in seconds
    float startTime = 0.0f;  // game time when made

    void SetTime(float seconds) { time = seconds; }
    // Time left: time - (now - startTime). Goes below 0 once the timer has run out.
    float duration() const;

    // Index of the entry of `list` that this timer matches; -1 when none.
    virtual int GetListIndex(const std::vector<std::shared_ptr<Timeout>>& list) const = 0;

    // The game clock timers read: the engine's scaled time (engine::Time::time()). Tests may
    // replace it; an empty function restores the engine's clock.
    static float Now();
    static void SetClock(std::function<float()> clock);

protected:
    Timeout();
};

// Matches an entry of exactly this kind with the same id text.
class IDTimeout : public Timeout {
public:
    explicit IDTimeout(std::string id);
    std::string id;
    int GetListIndex(const std::vector<std::shared_ptr<Timeout>>& list) const override;
};

// Matches an entry of exactly this kind keyed by the same object. With a life token the
// identity is the object's life, so a new object at a recycled address never matches.
class SpecificTimeout : public Timeout {
public:
    // Keyed by an engine object (a fighter, a boss): its life is the identity.
    explicit SpecificTimeout(const engine::Object* specificInstance);
    // Keyed by any other object, by address.
    explicit SpecificTimeout(const void* specificInstance);
    SpecificTimeout(const void* specificInstance, std::weak_ptr<const void> lifeToken);

    const void* specificInstance = nullptr;
    std::weak_ptr<const void> lifeToken;
    bool hasLifeToken = false;

    bool SameObject(const SpecificTimeout& other) const;
    int GetListIndex(const std::vector<std::shared_ptr<Timeout>>& list) const override;
};

// Matches an entry of exactly this kind keyed by the same type.
class TypeTimeout : public Timeout {
public:
    explicit TypeTimeout(std::type_index type);
    template <typename T>
    static std::shared_ptr<TypeTimeout> Of(float seconds) {
        auto t = std::make_shared<TypeTimeout>(std::type_index(typeid(T)));
        t->SetTime(seconds);
        return t;
    }

    std::type_index type;
    int GetListIndex(const std::vector<std::shared_ptr<Timeout>>& list) const override;
};
