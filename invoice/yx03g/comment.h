// The comment boxes of the manual pairing screen: a spot's comment kept as a
// memo of \kvrpost\work.msg, its block in the spot's COMMENT field.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"

extern dbcmemo* memo;

// Opens work.msg, creating it when it cannot be opened.
void memo_open();
void memo_close();

// Edits the comment of a row of the unordered spots (right, COMMENT at
// byte 47, A record number at 57) or of the spots not aired (left, COMMENT
// at 55, E record at 65) and writes a text that is not blank as a new memo.
void put_cmnt(char* row, bool right);
