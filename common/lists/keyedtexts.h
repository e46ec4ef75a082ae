// Texts kept in ascending order of a key at a fixed place in them, where an
// ascending keyed 'v' list (LLSTCREA 'a', 'v') would put them: after every
// text whose key is not above its own. Each text is charged to the memory
// pool as that list's node would be, but the texts lie side by side in one
// store and their order is an array, with no node of their own, put in
// order when they are next read.
//
//   KeyedTexts t;
//   t.start(133, 9);
//   if (t.add(line, len) != 0) ...;
//   for (size_t i = 0; i < t.size(); ++i) use(t.at(i));
//   t.clear();
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class KeyedTexts {
public:
    KeyedTexts() = default;
    KeyedTexts(const KeyedTexts&) = delete;
    KeyedTexts& operator=(const KeyedTexts&) = delete;
    ~KeyedTexts() { clear(); }

    // Empty, its charges given back, with the key `keylen` bytes (at most 16)
    // from `keyoff`.
    void start(size_t keyoff, size_t keylen);
    // A copy of `text` (`len` bytes, a NUL at text[len]) in its place: 0, or
    // LLSTADD's code: LLST_KEYSIZE when the key does not end before the
    // text's NUL, LLST_NOMEM when the pool cannot hold the node's charge
    // (nothing is kept then).
    int add(const char* text, size_t len);
    // The texts in order.
    size_t size() const { return order_.size(); }
    const char* at(size_t i) const { return store_.data() + in_order()[i].at; }
    size_t length(size_t i) const { return in_order()[i].len; }
    // Every text dropped and its charge given back.
    void clear();

private:
    struct Entry {
        uint64_t hi, lo;   // the key's bytes, zeros after them, as numbers ordered as the bytes are
        uint32_t at, len;
    };
    // The entries in key order, those of equal keys in the order they came.
    const std::vector<Entry>& in_order() const {
        if (!sorted_) sort();
        return order_;
    }
    void sort() const;
    std::vector<char> store_;
    mutable std::vector<Entry> order_;   // in the order they came until sorted
    mutable bool sorted_ = true;
    size_t keyoff_ = 0, keylen_ = 0;
    size_t charged_ = 0;   // what the texts held are charged
};
