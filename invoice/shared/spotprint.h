// The printer of the invoice printouts: its opening and closing, the print
// line, the page head of the invoice totals ('i'), the matched ('m') and the
// unmatched ('u') spots, and the report of a printer that fails in mid-print.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A print line of `width` columns: blanks, then CR LF when written.
struct PrtLine {
    std::string b;
    explicit PrtLine(int width = 133) : b(static_cast<size_t>(width), ' ') {}
    // text at the 1-based column, cut at the width
    void put(int col, const std::string& t);
    void put(int col, const char* t, size_t n);
};

extern int prt_lines;     // lines written since the last page head
extern int prt_page;      // page number of the printout
// Invoice and contract numbers of the page head.
extern char inv_num[10];
extern char contract[10];

// false when "prn" is not ready (the user has been told) or cannot be opened.
// The printer is prn_handle, so the post-buy line writers print to it too.
bool prt_open();
void prt_close();
// 1 after it has reported a pending printer failure, else 0.
int prt_err();
// false when the line could not be written (a failure is then pending).
bool prt_line(const PrtLine& l);
// A line ready to print (its CR LF included, NUL-terminated), counted in
// *count; false as for prt_line.
bool prt_text(const char* text, int16_t* count);
// The two bytes of the mail block's form-feed code.
bool prt_ffeed();
// One page head of the type; false when a line could not be written.
bool spot_hdg(char type);
// Before a line: at the page length minus 2 a form feed and a new head.
bool spot_page_break(char type);
