// Keyed texts in one store, charged as list nodes.
#include "common/lists/keyedtexts.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "common/lists/llst.h"
#include "common/lists/mempool.h"
#include "formats/orderword.h"

void KeyedTexts::start(size_t keyoff, size_t keylen) {
    clear();
    keyoff_ = keyoff;
    keylen_ = keylen < 16 ? keylen : 16;
}

int KeyedTexts::add(const char* text, size_t len) {
    // LLSTADD's checks in its order: the key inside the text, then the node
    if (keyoff_ + keylen_ + 1 > len + 1) return LLST_KEYSIZE;
    const size_t charge = llst_node_charge(len + 1);
    if (!memcharge(charge)) return LLST_NOMEM;
    charged_ += charge;
    const unsigned char* key = reinterpret_cast<const unsigned char*>(text) + keyoff_;
    uint64_t hi = 0, lo = 0;
    if (keylen_ >= 8) {
        hi = order_word64(key);
        for (size_t i = 8; i < keylen_; ++i) lo |= uint64_t{key[i]} << (8 * (15 - i));
    } else {
        for (size_t i = 0; i < keylen_; ++i) hi |= uint64_t{key[i]} << (8 * (7 - i));
    }
    const Entry e{hi, lo, static_cast<uint32_t>(store_.size()), static_cast<uint32_t>(len)};
    try {
        order_.reserve(order_.size() + 1);
        store_.insert(store_.end(), text, text + len + 1);
    } catch (const std::bad_alloc&) {
        // no room on the host: as the node's calloc failing
        memuncharge(charge);
        charged_ -= charge;
        return LLST_NOMEM;
    }
    // still in order while each key is not below the one before
    if (sorted_ && !order_.empty()) {
        const Entry& last = order_.back();
        sorted_ = last.hi < e.hi || (last.hi == e.hi && last.lo <= e.lo);
    }
    order_.push_back(e);
    return 0;
}

void KeyedTexts::sort() const {
    // each text after every earlier one whose key is not above its own: those
    // of equal keys by their place in the store, which is the order they came
    std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
        if (a.hi != b.hi) return a.hi < b.hi;
        if (a.lo != b.lo) return a.lo < b.lo;
        return a.at < b.at;
    });
    sorted_ = true;
}

void KeyedTexts::clear() {
    // each charge is still counted in the pool: given back together, the same
    memuncharge(charged_);
    charged_ = 0;
    order_.clear();
    store_.clear();
    sorted_ = true;
}
