#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback list. Raising iterates a snapshot, so a handler added or removed
// during a raise takes effect at the next raise. A handler tied to an owner's life token
// ends when the owner is destroyed (the token expires).
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler) { return AddEntry(std::move(handler), nullptr, {}, false); }

    // `tag` lets a caller remove all its handlers at once (RemoveTag) without keeping their ids.
    Id Add(Handler handler, const void* tag) { return AddEntry(std::move(handler), tag, {}, false); }

    // Ends when `owner` expires.
    Id Add(Handler handler, const void* tag, std::weak_ptr<const void> owner) {
        return AddEntry(std::move(handler), tag, std::move(owner), true);
    }

    void Remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
        }
    }

    void RemoveTag(const void* tag) {
        if (!tag) return;
        std::erase_if(entries_, [tag](const Entry& e) { return e.tag == tag; });
    }

    void Clear() { entries_.clear(); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : entries_)
            if (!e.tied || !e.owner.expired()) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    bool HasTag(const void* tag) const {
        for (auto& e : entries_)
            if (e.tag == tag && (!e.tied || !e.owner.expired())) return true;
        return false;
    }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.tied && e.owner.expired(); });
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e.tied && e.owner.expired()) continue;
            e.handler(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Handler handler;
        const void* tag;
        std::weak_ptr<const void> owner;
        bool tied;
    };

    Id AddEntry(Handler handler, const void* tag, std::weak_ptr<const void> owner, bool tied) {
        Id id = nextId_++;
        entries_.push_back(Entry{id, std::move(handler), tag, std::move(owner), tied});
        return id;
    }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
