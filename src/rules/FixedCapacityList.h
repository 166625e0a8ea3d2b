// A list with its room inside the object: the analysis of a hand never touches the heap.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace SixDiceGame {

// Appends into an inline array and exposes the filled front part, from begin() to end(), through
// plain pointers, so range loops and standard algorithms work on it. A push moves no storage, so
// iterators to existing items stay valid.
template <typename T, std::size_t Capacity> class FixedCapacityList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;

    void push_back(const T& item) {
        assert(count_ < Capacity && "FixedCapacityList is full");
        items_[count_++] = item;
    }

    iterator begin() { return items_.data(); }
    iterator end() { return items_.data() + count_; }
    const_iterator begin() const { return items_.data(); }
    const_iterator end() const { return items_.data() + count_; }

    const T& operator[](std::size_t index) const { return items_[index]; }
    // Needs a non-empty list: with count_ at 0 the index would wrap around.
    T& back() { return items_[count_ - 1]; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::array<T, Capacity> items_{};
    std::size_t count_ = 0;
};

} // namespace SixDiceGame
