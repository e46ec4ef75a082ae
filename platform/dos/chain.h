// Chaining: the running program ends in favour of another, which starts in
// the same process with a block of bytes kept (the radio programs' common
// blocks). The block travels in an anonymous memory file whose descriptor is
// named by KVR_COMMON_FD, under a kind tag and a version; the caller
// serialises and checks its own block.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Results of dos_chain_receive.
enum : int {
    CHAIN_OK = 0,     // a block was handed over
    CHAIN_NONE = 1,   // started afresh: no block
    CHAIN_BAD = 2,    // a block came with another tag or version, or a bad size
};

// True when the program folder (where the running program lies) holds the
// program, named without regard to case, its .EXE or .COM extension dropped.
// The "Program file missing." test.
bool dos_chain_exists(const char* program);

// Ends this program and starts `program` from the program folder in this
// process, with the block kept. `kind` is a tag of up to 8 characters. Print
// jobs are ended and stdio flushed first; the console is the caller's.
// Returns only on failure: 2 no such program, or another DOS code (nothing
// is left behind then).
int dos_chain(const char* program, const char* kind, uint16_t version, const void* block,
              uint32_t size);

// Ends this program and starts `program` from the program folder afresh, in
// this process, without a block: nothing kept reaches it. Returns only on
// failure, as dos_chain.
int dos_chain_fresh(const char* program);

// At a program's start: takes the block the previous program kept, when it
// has this kind and version and at most max_size bytes. In every case the
// hand-over ends here: the variable is unset and the descriptor closed, so
// nothing this program starts inherits the block.
int dos_chain_receive(const char* kind, uint16_t version, uint32_t max_size,
                      std::vector<uint8_t>* block);
