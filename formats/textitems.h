// The radio text files, item by item: one statement per line, items
// separated by commas, strings in double quotes, numbers in plain decimal,
// CR LF at the end of each line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ItemReader {
    const std::vector<uint8_t>* bytes = nullptr;
    size_t pos = 0;
};

inline ItemReader item_reader(const std::vector<uint8_t>& bytes) { return ItemReader{&bytes, 0}; }

// The next item as text (quotes removed; an unquoted item without its
// surrounding blanks). False at the end of the file.
bool item_text(ItemReader* r, std::string* out);
// The next item as a whole number; false at the end or when it is not one.
bool item_int(ItemReader* r, long* out);
// True when only blanks and line ends are left.
bool item_end(ItemReader* r);

// Items of one line, as written.
std::string item_quoted(const std::string& s);
std::string item_line(const std::vector<std::string>& items);
