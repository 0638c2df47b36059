#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace velmora {

// The handle of one subscription: it ends the subscription when it goes away (or on Reset), so an
// owner that keeps it as a member is never called after its destruction. Safe to outlive what it
// subscribed to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_cancel = std::exchange(other.m_cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (auto cancel = std::exchange(m_cancel, nullptr)) cancel();
    }
    bool Active() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// Callbacks run in the order of their keys (an enum class of the views in their refresh order),
// those of one key in the order they subscribed. A callback may subscribe or end subscriptions
// while it runs: one ended is not called any more, one added waits for the next Notify.
template <typename Key, typename... Args>
class Subscribers {
public:
    Subscribers() = default;
    Subscribers(const Subscribers&) = delete;
    Subscribers& operator=(const Subscribers&) = delete;

    Subscription Subscribe(Key key, std::function<void(Args...)> callback)
    {
        const Id id{key, ++m_entries->next};
        m_entries->callbacks.emplace(id, std::move(callback));
        return Subscription([weak = std::weak_ptr<Entries>(m_entries), id] {
            if (auto entries = weak.lock()) entries->callbacks.erase(id);
        });
    }

    void Notify(Args... args) const
    {
        std::vector<Id> ids;
        ids.reserve(m_entries->callbacks.size());
        for (const auto& entry : m_entries->callbacks) ids.push_back(entry.first);
        for (const Id& id : ids) {
            auto it = m_entries->callbacks.find(id);
            if (it == m_entries->callbacks.end()) continue;
            auto callback = it->second;  // the callback may end its own subscription
            callback(args...);
        }
    }

    std::size_t Count() const { return m_entries->callbacks.size(); }

private:
    using Id = std::pair<Key, std::uint64_t>;
    struct Entries {
        std::map<Id, std::function<void(Args...)>> callbacks;
        std::uint64_t next = 0;
    };
    std::shared_ptr<Entries> m_entries = std::make_shared<Entries>();
};

// A named one-off event: its subscribers run in the order they subscribed. While a Blocker of it
// lives, notifications are dropped.
template <typename... Args>
class Event {
public:
    Subscription Subscribe(std::function<void(Args...)> callback) { return m_subscribers.Subscribe(0, std::move(callback)); }
    void Notify(Args... args) const
    {
        if (*m_blocked == 0) m_subscribers.Notify(args...);
    }
    std::size_t Count() const { return m_subscribers.Count(); }

    class [[nodiscard]] Blocker {
    public:
        explicit Blocker(std::shared_ptr<int> blocked) : m_blocked(std::move(blocked)) { ++*m_blocked; }
        ~Blocker() { --*m_blocked; }
        Blocker(const Blocker&) = delete;
        Blocker& operator=(const Blocker&) = delete;

    private:
        std::shared_ptr<int> m_blocked;
    };
    Blocker Block() { return Blocker(m_blocked); }

private:
    Subscribers<int, Args...> m_subscribers;
    std::shared_ptr<int> m_blocked = std::make_shared<int>(0);
};

}  // namespace velmora
