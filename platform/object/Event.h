#pragma once
// A multicast event: subscribers are called in the order they subscribed.
// Raising with no subscriber does nothing. A subscriber may remove itself
// (or others) while being called; removed subscribers are not called again,
// and the remaining ones are neither skipped nor reordered. Subscribers added
// while the event is raised are called from the next raise on. The event may
// even be destroyed by one of its subscribers while it is raised (the ones
// still to come are then not called).
//
// Two ways to subscribe:
//   EventToken t = ev.Add(handler);  ...  ev.Remove(t);   // kept by hand
//   Subscription s = ev.Subscribe(handler);               // undone when `s` goes
// A Subscription is move-only and removes its handler when it is destroyed (or
// Disconnect is called), so a component that keeps one as a member needs no
// OnDestroy to let go; it does nothing when the event has gone first.
//
// Raising copies nothing: removals made during a raise only mark their handler,
// and the list is tidied when the outermost raise is over.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wbn::platform {

using EventToken = std::uint64_t;

namespace detail {
// What a subscription needs of its event, whatever the event's arguments.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual bool Remove(EventToken token) = 0;
    virtual bool Has(EventToken token) const = 0;
};
}  // namespace detail

// A handler kept on an event for as long as this lives (see above).
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> event, EventToken token)
        : event_(std::move(event)), token_(token) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : event_(std::move(o.event_)), token_(std::exchange(o.token_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Disconnect();
            event_ = std::move(o.event_);
            token_ = std::exchange(o.token_, 0);
        }
        return *this;
    }
    ~Subscription() { Disconnect(); }

    // Removes the handler now; nothing when it is already gone.
    void Disconnect() {
        if (auto e = event_.lock(); e && token_) e->Remove(token_);
        event_.reset();
        token_ = 0;
    }
    // The event lives and still calls the handler.
    bool connected() const {
        auto e = event_.lock();
        return e && token_ && e->Has(token_);
    }

private:
    std::weak_ptr<detail::EventCore> event_;
    EventToken token_ = 0;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // An event destroyed while it is raised calls none of the subscribers still to come.
    ~Event() {
        if (core_ && core_->raising > 0) Clear();
    }

    EventToken Add(Handler h) {
        Core& c = *core_;
        const EventToken t = ++c.next;
        c.subs.push_back({t, std::make_shared<Handler>(std::move(h))});
        ++c.live;
        return t;
    }
    [[nodiscard]] Subscription Subscribe(Handler h) {
        const EventToken t = Add(std::move(h));
        return Subscription(std::weak_ptr<detail::EventCore>(core_), t);
    }

    bool Remove(EventToken t) { return core_->Remove(t); }
    void Clear() {
        Core& c = *core_;
        if (c.raising > 0) {
            for (auto& s : c.subs) s.token = 0;
            c.dirty = true;
        } else {
            c.subs.clear();
        }
        c.live = 0;
    }
    std::size_t Count() const { return core_->live; }
    bool Empty() const { return core_->live == 0; }
    bool Has(EventToken t) const { return core_->Has(t); }

    void Raise(Args... args) const {
        if (core_->live == 0) return;
        // Held here: a subscriber may destroy the event itself.
        const std::shared_ptr<Core> core = core_;
        const std::size_t n = core->subs.size();
        RaiseGuard guard{*core};
        for (std::size_t i = 0; i < n; ++i) {
            // By index and through the handler's own pointer: subscribers added meanwhile may move
            // the list, and one removed meanwhile stays in it (unmarked) until the raise is over.
            const Sub& s = core->subs[i];
            if (s.token == 0) continue;
            Handler* h = s.handler.get();
            (*h)(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Sub {
        EventToken token;  // 0: removed while the event was being raised
        std::shared_ptr<Handler> handler;
    };
    struct Core : detail::EventCore {
        std::vector<Sub> subs;
        std::size_t live = 0;
        EventToken next = 0;
        int raising = 0;
        bool dirty = false;

        bool Remove(EventToken t) override {
            if (t == 0) return false;
            for (auto it = subs.begin(); it != subs.end(); ++it) {
                if (it->token != t) continue;
                if (raising > 0) {
                    it->token = 0;
                    dirty = true;
                } else {
                    subs.erase(it);
                }
                --live;
                return true;
            }
            return false;
        }
        bool Has(EventToken t) const override {
            if (t == 0) return false;
            for (auto& s : subs)
                if (s.token == t) return true;
            return false;
        }
    };
    // Counts the raises under way and tidies the list after the outermost, also when a
    // subscriber throws.
    struct RaiseGuard {
        Core& core;
        explicit RaiseGuard(Core& c) : core(c) { ++core.raising; }
        ~RaiseGuard() {
            if (--core.raising > 0 || !core.dirty) return;
            core.dirty = false;
            std::erase_if(core.subs, [](const Sub& s) { return s.token == 0; });
        }
    };

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace wbn::platform
