/*
 * Hands out blocks of one mapped region, first fit, and takes them back. The spans stay sorted by
 * place, so a gap is the distance between neighbours and needs no list of its own; giving a block
 * back merges gaps by itself. Two marks save work: packed_ lets the search skip the gapless start,
 * and touched_ limits the zeroing.
 */
#include "platform/dos/arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace dosi {

namespace {

constexpr size_t kParagraph = 16;

}  // namespace

ParagraphArena::~ParagraphArena()
{
    if (base_) munmap(base_, size_t{capacity_} * kParagraph);
}

void* ParagraphArena::take(uint32_t paragraphs)
{
    // After a failed mmap the region counts as unavailable for good, and later requests fail
    // without another try.
    if (paragraphs == 0 || paragraphs > capacity_ || unavailable_) return nullptr;
    if (!base_) {
        void* m = mmap(nullptr, size_t{capacity_} * kParagraph, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (m == MAP_FAILED) {
            unavailable_ = true;
            return nullptr;
        }
        base_ = static_cast<uint8_t*>(m);
        spans_.reserve(128);
    }
    // the first gap that holds it, past the blocks packed from the start
    size_t i = packed_;
    uint32_t at = i ? end_of(i - 1) : 0;
    for (; i < spans_.size(); ++i) {
        if (spans_[i].at - at >= paragraphs) break;
        at = end_of(i);
    }
    if (i == spans_.size() && capacity_ - at < paragraphs) return nullptr;
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(i), Span{at, paragraphs});
    // A block that closes a gap can join many at once: with blocks at 0, 3 and 6, sized 2, 3 and
    // 3, taking 1 paragraph lands at 2 and moves packed_ from 1 to 4.
    while (packed_ < spans_.size() && spans_[packed_].at == (packed_ ? end_of(packed_ - 1) : 0))
        ++packed_;

    uint8_t* p = base_ + size_t{at} * kParagraph;
    // Pages above touched_ are still the kernel's zeros. With touched_ at 8, a block of 4 at 6 has
    // only paragraphs 6 and 7 cleared.
    if (at < touched_)
        std::memset(p, 0, size_t{std::min(touched_, at + paragraphs) - at} * kParagraph);
    touched_ = std::max(touched_, at + paragraphs);
    return p;
}

bool ParagraphArena::give_back(void* block, uint32_t* paragraphs)
{
    if (!base_) return false;
    const auto* p = static_cast<const uint8_t*>(block);
    if (p < base_ || p >= base_ + size_t{capacity_} * kParagraph) return false;
    const size_t offset = static_cast<size_t>(p - base_);
    if (offset % kParagraph != 0) return false;
    const auto at = static_cast<uint32_t>(offset / kParagraph);
    auto it = std::lower_bound(spans_.begin(), spans_.end(), at,
                               [](const Span& s, uint32_t a) { return s.at < a; });
    if (it == spans_.end() || it->at != at) return false;
    *paragraphs = it->size;
    const auto i = static_cast<size_t>(it - spans_.begin());
    spans_.erase(it);
    // The blocks before the new gap still lie end to end, so the next search starts right at it.
    if (i < packed_) packed_ = i;
    return true;
}

}  // namespace dosi
