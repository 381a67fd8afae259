#pragma once

#include <functional>
#include <utility>
#include <vector>

/// A list of listeners that an interface element calls (a button's click, a toggle's change).
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds `listener` after the others; an empty function is ignored.
    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    /// Forgets every listener.
    void RemoveAllListeners() { listeners_.clear(); }
    /// Number of listeners added and not removed.
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Calls every listener in the order added. Listeners added or removed meanwhile take effect
    /// from the next call (the list is copied first, so a listener may clear it safely).
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};
