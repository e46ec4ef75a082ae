// Printing of the trend screen: the demographics to print, and the report's
// pages (a heading with the page number, a form feed between pages).
#pragma once
#include <string>
#include <vector>

#include "tvbuy/quilbex/printing.h"

struct Header;

// The demographics to print as a bit mask: with one named demographic no
// menu; otherwise the demographic menu (All: every named one). 0 after Esc.
int pr_demo(const Header& h);

struct PagedReport {
    ReportOut* out = nullptr;
    std::string title;
    int lines_per_page = 60;
    int line = 0, page = 0;
};
// A block of lines kept together on a page, the heading first on each page.
void paged_block(PagedReport* r, const std::vector<std::string>& lines);
