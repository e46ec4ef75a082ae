// Reports to the printer or a disk file: the printer check, the output and
// its closing, the " More " mark of on-screen pages, the demographics to print.
#pragma once
#include <cstdint>
#include <string>

#include "tvbuy/kit/wmbfile.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/options.h"

constexpr int MSG_PRINTER_NOT_READY = 484;
constexpr int MSG_PRINTER_UNKNOWN = 454;
constexpr int MSG_REPORT_FAILED = 496;   // the output failed in mid-print
constexpr uint8_t PRN_READY = 0x90;
constexpr int PRINT_ALL = 102;   // item value of "All"

// The BIOS status byte of a printer named "prn", "lpt", "lpt1", "lpt2" or
// "lpt3"; -1 for another name.
int port_status(const char* name);

// Until LPT1 reports ready: message 484 and a key; A or a gives up.
// true when the printer is ready.
bool printer_check();

struct ReportOut {
    bool open = false;
    bool printer = false;
    uint16_t handle = 0;
    std::string name;
    int error = 0;   // the first failed write's DOS error
};

// Opens the output named (the printer when the name is "LPT1"): the printer
// check when asked, the printer codes, the bottom-line notice. false when
// the user gave up or the file could not be created (message 472 shown).
bool open_report(const std::string& name, const Options& opt, const ClientValues& ctl,
                 ReportOut* out);
// The output of a report: the printer, or with opt_file 1 the name the user
// edits in the window "printwin" (starting as "LPT1"); Esc there erases the
// window and gives false. Then as open_report.
bool start_report(WmbDirectory* dir, const Options& opt, const ClientValues& ctl, ReportOut* out);
void report_write(ReportOut* out, const std::string& text);
// Removes the notice, ends the printer job or closes the file: 0 or the
// first DOS error of the output, after message 496 with its name.
int close_report(ReportOut* out);
bool printing();

// Page mark of an on-screen report: " More " at row 21, column 37 unless the
// last page shows with none pending, when the six border characters go back.
constexpr int MORE_ROW = 21, MORE_COL = 37;
void page_mark(int page, int pages, bool pending, const uint8_t border[6]);

// The demographics to print as a bit mask, from the mask of the named
// demographics (bit 0 demographic 1 ... bit 2 demographic 3) and the value
// of the chosen item (0 to 2 or PRINT_ALL). All is every named one; with
// one named there is no choice.
int demo_print_mask(int named, int item);
