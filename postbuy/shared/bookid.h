// Book ids: the three-digit market code, the first three letters of the book
// month's name and the two-digit year ("105NOV89"). They name the book files,
// so every id read from a file is checked before it becomes a path.
#pragma once

// True when the first 8 characters are a market code, a month's three
// letters (any case) and a two-digit year.
bool bookid_ok(const char* id);
