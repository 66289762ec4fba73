#pragma once
// A small store of reusable objects: Take hands out the one returned last,
// Return keeps an object while fewer than the capacity are held and drops it
// otherwise.
#include <memory>
#include <stdexcept>
#include <vector>

namespace wbn::TraceHavenSDK::Internal {

template <typename T>
class Pool {
public:
    explicit Pool(int capacity) {
        if (capacity < 0) throw std::invalid_argument("capacity must be positive");
        m_buffer.reserve(static_cast<std::size_t>(capacity));
        capacity_ = capacity;
    }

    // The most recently returned object, or none when the pool is empty.
    std::unique_ptr<T> Take() {
        if (m_buffer.empty()) return nullptr;
        std::unique_ptr<T> item = std::move(m_buffer.back());
        m_buffer.pop_back();
        return item;
    }

    void Return(std::unique_ptr<T> item) {
        if (item && static_cast<int>(m_buffer.size()) < capacity_) m_buffer.push_back(std::move(item));
    }

    int Count() const { return static_cast<int>(m_buffer.size()); }
    int Capacity() const { return capacity_; }

private:
    std::vector<std::unique_ptr<T>> m_buffer;
    int capacity_ = 0;
};

}  // namespace wbn::TraceHavenSDK::Internal
