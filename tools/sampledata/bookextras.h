// Television files beside the sample's books (see bookextras.cpp).
#pragma once
#include <string>

bool write_book_extras(const std::string& root);
