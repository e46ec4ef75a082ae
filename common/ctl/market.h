// The name of a television market from the market list
// "\tvbkdata\zrxname.mkt" in the root of the current drive.
#pragma once

// Ends the code text after its third character (it needs room for four),
// refuses codes below "100" or above "499" as text, and copies the name of
// the first line whose characters 2-4 are the code into `name`, which holds
// 74 bytes. Lines are read 77 characters at a time. 0 found; 1 market list
// missing; 2 code not in the list; 3 code outside "100" to "499". The name is
// left unchanged when nothing is found.
int getmkt(char* code, char* name);
