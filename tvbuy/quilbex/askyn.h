// Questions answered by one of two letters, and the buy code's confirmation.
#pragma once
#include <cstdint>

#include "tvbuy/quilbex/options.h"

constexpr int MSG_BUYCODE_CHANGE = 488;

// 0 for the first letter, 1 for the second, either case; -1 for another key.
int two_letter_answer(int key, char first, char second);
// Shows message n with its arguments until the key is y or n: 1 for yes.
int ask_yes_no(int n, ...);
// Until the key is one of the two letters: 0 for the first, 1 for the second.
// The letters are ints: the last parameter before the arguments is promoted.
int ask_two(int n, int first, int second, ...);

// After an edit pass of the options screen: when the buy code differs from
// the one at entry, asks with both codes; no puts the old code back. true
// when the record holds a code the user kept.
bool confirm_buycode(Options* o, uint32_t at_entry);
