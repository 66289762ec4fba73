#pragma once
// A stored number written out as text, the shortest form that reads back to the
// same value ("0.4938", "7"): how a store shows a number where text is asked of it.
#include <charconv>
#include <string>

namespace wbn::platform {

inline std::string StoredNumber(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

inline std::string StoredNumber(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

inline std::string StoredNumber(long long value) { return std::to_string(value); }

}  // namespace wbn::platform
