#pragma once
#include <algorithm>
#include <functional>
#include <vector>

// Listener priorities: lower runs first. The panels listen at 0, the
// application at 100.
enum { OF_EVENT_ORDER_BEFORE_APP = 0, OF_EVENT_ORDER_APP = 100, OF_EVENT_ORDER_AFTER_APP = 200 };

// An event with prioritised listeners. A listener that returns true takes the
// event: the listeners after it do not see it.
template <class Args>
class ofEvent {
public:
    using Listener = std::function<bool(Args&)>;

    // Returns an id for remove().
    int add(Listener fn, int priority = OF_EVENT_ORDER_AFTER_APP) {
        int id = nextId_++;
        Entry e{priority, id, std::move(fn)};
        auto at = std::upper_bound(entries_.begin(), entries_.end(), e,
                                   [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
        entries_.insert(at, std::move(e));
        return id;
    }
    // A listener that never takes the event.
    int addVoid(std::function<void(Args&)> fn, int priority = OF_EVENT_ORDER_AFTER_APP) {
        return add([fn = std::move(fn)](Args& a) { fn(a); return false; }, priority);
    }
    void remove(int id) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                       entries_.end());
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    // Returns true when a listener took the event.
    bool notify(Args& args) {
        // Listeners may add or remove listeners while running: walk a copy.
        std::vector<Entry> current = entries_;
        for (auto& e : current)
            if (e.fn(args)) return true;
        return false;
    }

private:
    struct Entry {
        int priority;
        int id;
        Listener fn;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};
