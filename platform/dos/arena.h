// One region of conventional memory that blocks are carved out of, first fit,
// in 16-byte paragraphs. The region is reserved at the first request and its
// pages come from the kernel when first touched: a program that reserves
// blocks and only counts them touches none of them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dosi {

class ParagraphArena {
public:
    explicit ParagraphArena(uint32_t paragraphs) : capacity_(paragraphs) {}
    ~ParagraphArena();
    ParagraphArena(const ParagraphArena&) = delete;
    ParagraphArena& operator=(const ParagraphArena&) = delete;

    // A zeroed block of `paragraphs` (at least 1) at the lowest place it fits;
    // nullptr when no gap is large enough or the region cannot be reserved.
    void* take(uint32_t paragraphs);
    // Gives back a block that take() handed out (its size in *paragraphs);
    // false for any other address.
    bool give_back(void* block, uint32_t* paragraphs);

private:
    struct Span {
        uint32_t at;     // paragraphs from the region's start
        uint32_t size;
    };
    uint32_t end_of(size_t i) const { return spans_[i].at + spans_[i].size; }

    uint32_t capacity_;
    uint8_t* base_ = nullptr;
    bool unavailable_ = false;
    std::vector<Span> spans_;   // the blocks handed out, by place
    size_t packed_ = 0;         // the first spans_ lie end to end from the start
    uint32_t touched_ = 0;      // below this, pages may hold what a block left
};

}  // namespace dosi
