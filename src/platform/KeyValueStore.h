#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {

// The device's preference store: ints, floats and strings by key. Writing another type under
// a key replaces it; a get of the wrong type answers the default.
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
    virtual void Save() = 0;
};

// In-memory store: the test double, and the fallback when no database can be opened.
class MemoryKeyValueStore : public KeyValueStore {
public:
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    int GetInt(const std::string& key, int defaultValue = 0) override { return Get<int>(key, defaultValue); }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override {
        return Get<float>(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override {
        return Get<std::string>(key, defaultValue);
    }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    void Save() override { ++saves; }

    std::size_t Size() const { return values_.size(); }
    int saves = 0;

private:
    template <typename T>
    T Get(const std::string& key, const T& def) const {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return def;
    }
    std::map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace platform
