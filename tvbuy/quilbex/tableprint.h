// Reports of the screens' tables: lines a page at a time, each page with its
// number and the table's heading lines, a form feed between pages.
#pragma once
#include <string>
#include <vector>

struct ReportTable {
    std::vector<std::string> lines;
    size_t head = 0;   // the first lines, repeated at the top of each page
};

// The pages' text of tables printed one after the other, pages numbered on.
std::string report_text(const std::vector<ReportTable>& tables, int page_lines, const std::string& form_feed);
// Opens the report output (Part of the options), writes the tables and
// closes it: false when the user gave up or the output failed.
bool print_report(const std::vector<ReportTable>& tables);

// The demographics to print as a bit mask (the menu when more than one is
// named); 0 when the user gave up.
int print_demos_chosen(const std::string names[3]);
