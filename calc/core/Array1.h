#pragma once
// Fixed arrays numbered from 1, as the engineering data are: element 1 is gear 1 (or regime 1).

#include <array>
#include <cassert>
#include <cstddef>

template <typename T, std::size_t N>
struct Array1 {
    std::array<T, N> items{};

    T& operator[](std::size_t i)
    {
        assert(i >= 1 && i <= N);
        return items[i - 1];
    }
    const T& operator[](std::size_t i) const
    {
        assert(i >= 1 && i <= N);
        return items[i - 1];
    }
    static constexpr std::size_t size() { return N; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    bool operator==(const Array1&) const = default;
};
