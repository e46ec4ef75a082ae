// Arrays of the radio common blocks, indexed as the programs index them,
// (i, j) and (i, j, k) from 0, with the first subscript varying fastest in
// storage (the order in which the block is handed on).
#pragma once
#include <array>

template <class T, int N1, int N2> struct Arr2 {
    std::array<T, N1 * N2> v{};
    T& operator()(int i, int j) { return v[i + N1 * j]; }
    const T& operator()(int i, int j) const { return v[i + N1 * j]; }
};

template <class T, int N1, int N2, int N3> struct Arr3 {
    std::array<T, N1 * N2 * N3> v{};
    T& operator()(int i, int j, int k) { return v[i + N1 * (j + N2 * k)]; }
    const T& operator()(int i, int j, int k) const { return v[i + N1 * (j + N2 * k)]; }
};
