// Texts kept in ascending order of a key at a fixed place in them, where an
// ascending keyed 'v' list (LLSTCREA 'a', 'v') would put them: after every
// text whose key is not above its own. Each text is charged to the memory
// pool as that list's node would be, but the texts lie side by side in one
// store and their order is an array, with no node of their own.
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
    const char* at(size_t i) const { return store_.data() + order_[i].at; }
    size_t length(size_t i) const { return order_[i].len; }
    // Every text dropped and its charge given back.
    void clear();

private:
    struct Entry {
        uint64_t hi, lo;   // the key's bytes, zeros after them, as numbers ordered as the bytes are
        uint32_t at, len;
    };
    std::vector<char> store_;
    std::vector<Entry> order_;
    size_t keyoff_ = 0, keylen_ = 0;
};
