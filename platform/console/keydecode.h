// Turns the bytes a terminal sends into PC key codes.
//
// Understands what xterm, the Linux console, rxvt and tmux send for the
// function keys, the cursor block and their Ctrl and Alt forms, and UTF-8
// text (shown as PC characters). An Esc followed within 50 ms by another key
// is that key with Alt (nothing, where the PC has no code for it); a lone Esc
// is given once those 50 ms have passed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int64_t KEYDEC_ESC_MS = 50;

struct KeyDecoder {
    std::string pending;      // bytes not yet decoded
    int64_t pending_since = 0;  // arrival of pending[0], in ms
};

// Adds bytes that arrived at now_ms; decoded keys are appended to out.
void keydec_feed(KeyDecoder* d, const char* data, size_t n, int64_t now_ms, std::vector<int>* out);
// Gives what the passing of time settles (a lone Esc, a cut-off sequence).
void keydec_tick(KeyDecoder* d, int64_t now_ms, std::vector<int>* out);
// Milliseconds until keydec_tick has something to settle; -1 when nothing waits.
int keydec_timeout_ms(const KeyDecoder* d, int64_t now_ms);
// Forgets bytes not yet decoded.
void keydec_reset(KeyDecoder* d);
