#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {

// The device's preference store: ints, floats and strings by key. Writing another type under
// a key replaces it; a get of the wrong type answers the default.
//
// Writes are grouped by frame: the sets and deletes made between two CommitFrame calls reach
// the disk together or not at all, so keys that one rule changes together never disagree after
// a crash. Reads always see every write made so far, committed or not. The platform commits at
// the end of each frame (Platform::Pump), when the application pauses or quits, and when a
// scene has loaded; Save commits too.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes the writes since the last commit durable, as one group.
    virtual void CommitFrame() = 0;
    // Commits, then does whatever makes the store cheapest to reopen. The app calls it as the
    // game ends, so it may wait longer than a frame for writes held back by a lock.
    virtual void Save() = 0;
    // Asks that what is committed at the end of this frame be made as safe as the store can
    // make it (past the reach of a damaged journal). The saves that matter most ask: a stage's
    // result, a purchase's grant, the settings.
    virtual void Checkpoint() {}
};

// In-memory store: the test double, and the fallback when no database can be opened. It counts
// the writes not yet committed and the commits that carried any.
class MemoryKeyValueStore : public KeyValueStore {
public:
    void SetInt(const std::string& key, int value) override { Put(key, value); }
    int GetInt(const std::string& key, int defaultValue = 0) override { return Get<int>(key, defaultValue); }
    void SetFloat(const std::string& key, float value) override { Put(key, value); }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override {
        return Get<float>(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override {
        return Get<std::string>(key, defaultValue);
    }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override {
        ++uncommitted;
        values_.erase(key);
    }
    void DeleteAll() override {
        ++uncommitted;
        values_.clear();
    }
    void CommitFrame() override {
        if (uncommitted == 0) return;
        uncommitted = 0;
        ++commits;
    }
    void Save() override {
        CommitFrame();
        ++saves;
    }
    void Checkpoint() override { ++checkpoints; }

    std::size_t Size() const { return values_.size(); }
    int saves = 0;
    int checkpoints = 0;
    int commits = 0;
    int uncommitted = 0;

private:
    using Value = std::variant<int, float, std::string>;
    void Put(const std::string& key, Value value) {
        ++uncommitted;
        values_[key] = std::move(value);
    }
    template <typename T>
    T Get(const std::string& key, const T& def) const {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return def;
    }
    std::map<std::string, Value> values_;
};

}  // namespace platform
