/*
 * Holds two to four values that are compared, hashed and written out item by item. The helpers in
 * tuple_detail choose at compile time how each item type is treated, and each tuple size applies
 * them to its items in order. The std::hash specialisation at the end passes GetHashCode on, so
 * that together with operator== a tuple can be a key in unordered containers. Items are reached
 * through const references, though a whole tuple can still be assigned.
 */
#pragma once
// Immutable tuples of two to four values, with the hash, equality and text
// form the game relies on (Dezuvur Azer keys its tiles by them). Tuple<> holds
// the class operations Create and Unpack.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace wbn {

namespace tuple_detail {

// Raw and shared pointers take the branches below that allow for none. Any other smart pointer is
// handled as an ordinary value.
template <typename T>
struct IsPointerLike : std::false_type {};
template <typename T>
struct IsPointerLike<T*> : std::true_type {};
template <typename T>
struct IsPointerLike<std::shared_ptr<T>> : std::true_type {};

// Hash of one item: 0 for none; integers and enumerations hash to their value; a type with
// its own GetHashCode uses it; anything else goes through std::hash.
template <typename T>
std::int32_t HashOf(const T& item) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return 0;
    } else if constexpr (IsPointerLike<T>::value) {
        if (!item) return 0;
        using Pointee = std::remove_cvref_t<decltype(*item)>;
        // A pointee with its own GetHashCode is hashed by content, so two objects with equal
        // hashes of their own count alike here; otherwise the pointer itself is hashed.
        if constexpr (requires(const Pointee& p) { p.GetHashCode(); })
            return static_cast<std::int32_t>(item->GetHashCode());
        else
            return static_cast<std::int32_t>(std::hash<T>{}(item));
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        // Wider integers keep their low 32 bits, so the 64-bit value 0x100000001 hashes to 1.
        return static_cast<std::int32_t>(item);
    } else if constexpr (requires(const T& t) { t.GetHashCode(); }) {
        return static_cast<std::int32_t>(item.GetHashCode());
    } else {
        return static_cast<std::int32_t>(std::hash<T>{}(item));
    }
}

// Equality of one item by the item type's own rule; a none item equals only a none item.
template <typename T>
bool ItemEquals(const T& a, const T& b) {
    if constexpr (IsPointerLike<T>::value) {
        // Settles each case with a null before anything is dereferenced: two nulls are equal, one
        // null is not.
        if (!a || !b) return !a && !b;
        using Pointee = std::remove_cvref_t<decltype(*a)>;
        // Compares the objects pointed to when their type has ==, otherwise whether both pointers
        // are the same.
        if constexpr (std::equality_comparable<Pointee>)
            return *a == *b;
        else
            return a == b;
    } else {
        return a == b;
    }
}

// Text form of one item: its ToString, or a ToString found beside its type (enumerations
// write their member name that way), or the number; "" for none.
template <typename T>
std::string TextOf(const T& item) {
    if constexpr (IsPointerLike<T>::value) {
        return item ? TextOf(*item) : std::string();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return item;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Must come before the arithmetic branch, since bool is arithmetic too and std::to_string
        // would write 1 or 0.
        return item ? "True" : "False";
    } else if constexpr (requires(const T& t) { t.ToString(); }) {
        return item.ToString();
    } else if constexpr (requires(const T& t) { ToString(t); }) {
        // Found through the item type's own namespace, and tried before the numeric forms, so an
        // enumeration falls back to its number only when it has no ToString.
        return ToString(item);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(item);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::int64_t>(item));
    } else {
        // A type without a text form still compiles and leaves its place empty, as in "Tuple(,
        // 3)".
        return std::string();
    }
}

// Multiplying before adding makes the order of items count. From the start value 17, the items 2
// and 3 give 17 * 23 + 2 = 393, then 393 * 23 + 3 = 9042; the items 3 and 2 give 9064.
inline std::int32_t Combine(std::int32_t h, std::int32_t item) {
    // Wrapping 32-bit arithmetic, done unsigned to stay defined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(h) * 23u + static_cast<std::uint32_t>(item));
}

}  // namespace tuple_detail

// Declared without a body, so a tuple of one item, or of more than four, does not compile when it
// is used as an object.
template <typename... Ts>
class Tuple;

template <typename T1, typename T2>
class Tuple<T1, T2> {
public:
    // In each initialiser the name outside the parentheses is the member and the one inside is the
    // parameter, which has been moved from afterwards.
    Tuple(T1 item1, T2 item2) : item1(std::move(item1)), item2(std::move(item2)) {}

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }

    std::int32_t GetHashCode() const {
        std::int32_t h = 17;
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item1));
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item2));
        return h;
    }
    bool operator==(const Tuple& o) const {
        return tuple_detail::ItemEquals(item1, o.item1) && tuple_detail::ItemEquals(item2, o.item2);
    }
    // False for none.
    bool Equals(const Tuple* o) const { return o && *this == *o; }
    bool Equals(const Tuple& o) const { return *this == o; }
    // "Tuple(a, b)"
    std::string ToString() const {
        return "Tuple(" + tuple_detail::TextOf(item1) + ", " + tuple_detail::TextOf(item2) + ")";
    }
    // The action gets const references to the items, good only as long as this tuple lives, and
    // what it returns is dropped.
    template <typename F>
    void Unpack(F&& action) const {
        action(item1, item2);
    }

private:
    T1 item1;
    T2 item2;
};

template <typename T1, typename T2, typename T3>
class Tuple<T1, T2, T3> {
public:
    Tuple(T1 item1, T2 item2, T3 item3) : item1(std::move(item1)), item2(std::move(item2)), item3(std::move(item3)) {}

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    const T3& Item3() const { return item3; }

    // Carries the two-item sum one step further: 2, 3 and 4 give 9042 * 23 + 4 = 207970.
    std::int32_t GetHashCode() const {
        std::int32_t h = 17;
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item1));
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item2));
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item3));
        return h;
    }
    bool operator==(const Tuple& o) const {
        return tuple_detail::ItemEquals(item1, o.item1) && tuple_detail::ItemEquals(item2, o.item2) &&
               tuple_detail::ItemEquals(item3, o.item3);
    }
    bool Equals(const Tuple* o) const { return o && *this == *o; }
    bool Equals(const Tuple& o) const { return *this == o; }
    template <typename F>
    void Unpack(F&& action) const {
        action(item1, item2, item3);
    }

private:
    T1 item1;
    T2 item2;
    T3 item3;
};

template <typename T1, typename T2, typename T3, typename T4>
class Tuple<T1, T2, T3, T4> {
public:
    Tuple(T1 item1, T2 item2, T3 item3, T4 item4)
        : item1(std::move(item1)), item2(std::move(item2)), item3(std::move(item3)), item4(std::move(item4)) {}

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    const T3& Item3() const { return item3; }
    const T4& Item4() const { return item4; }

    std::int32_t GetHashCode() const {
        std::int32_t h = 17;
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item1));
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item2));
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item3));
        h = tuple_detail::Combine(h, tuple_detail::HashOf(item4));
        return h;
    }
    // Stops at the first pair that differs, so later items are not compared.
    bool operator==(const Tuple& o) const {
        return tuple_detail::ItemEquals(item1, o.item1) && tuple_detail::ItemEquals(item2, o.item2) &&
               tuple_detail::ItemEquals(item3, o.item3) && tuple_detail::ItemEquals(item4, o.item4);
    }
    bool Equals(const Tuple* o) const { return o && *this == *o; }
    bool Equals(const Tuple& o) const { return *this == o; }
    template <typename F>
    void Unpack(F&& action) const {
        action(item1, item2, item3, item4);
    }

private:
    T1 item1;
    T2 item2;
    T3 item3;
    T4 item4;
};

// The class operations: Tuple<>::Create(a, b[, c[, d]]) and Tuple<>::Unpack(t, a, b...).
template <>
class Tuple<> {
public:
    // The item types are deduced from arguments taken by value, so const and references fall away
    // and an int variable gives an int item that is a copy.
    template <typename T1, typename T2>
    static Tuple<T1, T2> Create(T1 a, T2 b) {
        return Tuple<T1, T2>(std::move(a), std::move(b));
    }
    template <typename T1, typename T2, typename T3>
    static Tuple<T1, T2, T3> Create(T1 a, T2 b, T3 c) {
        return Tuple<T1, T2, T3>(std::move(a), std::move(b), std::move(c));
    }
    template <typename T1, typename T2, typename T3, typename T4>
    static Tuple<T1, T2, T3, T4> Create(T1 a, T2 b, T3 c, T4 d) {
        return Tuple<T1, T2, T3, T4>(std::move(a), std::move(b), std::move(c), std::move(d));
    }

    // The types are deduced from both the tuple and the variables and must agree exactly: an int
    // item cannot be unpacked into a long. Items are copied from left to right, and the tuple
    // keeps its own.
    template <typename... Ts>
    static void Unpack(const Tuple<Ts...>& tuple, Ts&... out) {
        tuple.Unpack([&](const Ts&... items) { ((out = items), ...); });
    }
};

}  // namespace wbn

// The size condition leaves out Tuple<>, which has no GetHashCode to call.
template <typename... Ts>
    requires(sizeof...(Ts) >= 2)
struct std::hash<wbn::Tuple<Ts...>> {
    std::size_t operator()(const wbn::Tuple<Ts...>& t) const noexcept {
        // The step through 32 unsigned bits keeps a negative hash from being sign-extended where
        // size_t is wider: -1 becomes 4294967295.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(t.GetHashCode()));
    }
};
