#pragma once
// A multicast event: subscribers are called in the order they subscribed.
// Raising with no subscriber does nothing. A subscriber may remove itself
// (or others) while being called; removed subscribers are not called again,
// and the remaining ones are neither skipped nor reordered.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wbn::platform {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler h) {
        EventToken t = ++next_;
        subs_->push_back({t, std::make_shared<Handler>(std::move(h))});
        return t;
    }

    bool Remove(EventToken t) {
        auto& v = *subs_;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it->token == t) {
                v.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { subs_->clear(); }
    std::size_t Count() const { return subs_->size(); }
    bool Empty() const { return subs_->empty(); }
    bool Has(EventToken t) const {
        for (auto& s : *subs_)
            if (s.token == t) return true;
        return false;
    }

    void Raise(Args... args) const {
        if (subs_->empty()) return;
        // Work on a snapshot so that changes made by a subscriber do not disturb the walk.
        auto snapshot = *subs_;
        for (auto& s : snapshot) {
            if (!Has(s.token)) continue;
            (*s.handler)(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Sub {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    std::shared_ptr<std::vector<Sub>> subs_ = std::make_shared<std::vector<Sub>>();
    EventToken next_ = 0;
};

}  // namespace wbn::platform
