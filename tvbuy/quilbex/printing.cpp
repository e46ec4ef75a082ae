/*
 * Sends report text to the printer or to a DOS file through one ReportOut, which open_report
 * fills, report_write feeds and close_report ends. start_report may first let the user type
 * another output name. A failed write is kept in the ReportOut and stops later writes, so a caller
 * can write on and look only at the result of close_report. The g_printing flag is shared: it is
 * set once an output is open, cleared on closing, and keeps page_mark off the screen in between.
 */
#include "tvbuy/quilbex/printing.h"

#include "common/ctl/printer.h"
#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/dos/dos.h"
#include "platform/console/keycodes.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/windraw.h"

namespace {
bool g_printing = false;
constexpr int NOTICE_ROW = 24;
}  // namespace

int port_status(const char* name) {
    int port = prn_port(name);
    return port < 0 ? -1 : bios_printer_status(port);
}

bool printer_check() {
    for (;;) {
        int s = port_status("lpt1");
        if (s < 0) {
            wk_message(MSG_PRINTER_UNKNOWN);
            return true;
        }
        if (s == PRN_READY) return true;
        int key = wk_message(MSG_PRINTER_NOT_READY);
        if (key == 'A' || key == 'a') return false;
    }
}

bool open_report(const std::string& name, const Options& opt, const ClientValues& ctl,
                 ReportOut* out) {
    *out = ReportOut{};
    out->name = name;
    // Only this exact spelling means the printer; any other name, lpt1 in small letters included,
    // goes to dos_creat.
    out->printer = name == "LPT1";
    if (!out->printer) {
        int err = dos_creat(name.c_str(), 0, &out->handle);
        if (err != 0) {
            wk_message(MSG_CANT_OPEN, name.c_str(), err);
            return false;
        }
    } else if (opt.opt_prch == 0 && !printer_check()) {
        return false;
    }
    // Must come before the printer codes are sent, since report_write ignores an output that is
    // not open.
    out->open = true;
    if (out->printer) report_write(out, ctl.cpi + ctl.lpi);
    g_printing = true;
    std::string notice = out->printer ? "Printing -- please wait"
                                      : "Printing to " + name + " -- please wait";
    wk_write(NOTICE_ROW, 0, CON_COLS, notice.c_str(), 7);
    con_refresh();
    return true;
}

namespace {

// Edits the output name in printwin's first field: false on Esc.
bool edit_name(WmbDirectory* dir, std::string* name) {
    const WmbObject* win = wmb_object(dir, "printwin", WMB_WINDOW);
    // Without the window or its first field the name stays as given and the report goes on.
    if (!win || win->nested.empty() || win->nested[0].nested.empty()) return true;
    const WmbObject& f = win->nested[0].nested[0];
    int row = wmb_one16(win->rec, WIN_ROW) + wmb_one16(f.rec, FLD_ROW);
    int col = wmb_one16(win->rec, WIN_COL) + wmb_one16(f.rec, FLD_COL);
    int width = wmb_one16(f.rec, FLD_WIDTH);
    static ConCell saved[CON_ROWS][CON_COLS];
    con_save(saved);
    wk_draw_window(*win);
    bool fresh = true;   // the first character typed replaces the name
    for (;;) {
        wk_write(row, col, width, name->c_str(), 0x70);
        int key = wk_getkey();
        if (key == WK_ESC) {
            con_restore(saved);
            return false;
        }
        if (key == WK_ENTER || key == WK_F10) break;
        // Backspace as the first key shortens the offered name instead of replacing it: from LPT1,
        // Backspace then X gives LPTX, while X alone gives X.
        if (key == CK_BACKSPACE && !name->empty()) {
            name->pop_back();
        } else if (key > ' ' && key < 127 && (fresh || int(name->size()) < width)) {
            if (fresh) name->clear();
            *name += char(key);
        } else {
            // A key that changes nothing leaves fresh set, so the next character typed still
            // replaces the name.
            continue;
        }
        fresh = false;
    }
    con_restore(saved);
    return true;
}

}  // namespace

bool start_report(WmbDirectory* dir, const Options& opt, const ClientValues& ctl, ReportOut* out) {
    std::string name = "LPT1";
    if (opt.opt_file == 1 && !edit_name(dir, &name)) return false;
    return open_report(name, opt, ctl, out);
}

void report_write(ReportOut* out, const std::string& text) {
    if (!out->open || text.empty() || out->error) return;
    if (out->printer) {
        out->error = bios_printer_write(0, text.data(), text.size());
        return;
    }
    uint16_t done = 0;
    int err = dos_write(out->handle, text.data(), uint16_t(text.size()), &done);
    // DOS reports a full disk as a short count without an error, so 3 bytes written out of 8
    // become -1. A text above 65535 bytes cannot be written whole either, because its length is
    // passed in 16 bits.
    out->error = err ? err : done < text.size() ? -1 : 0;
}

int close_report(ReportOut* out) {
    wk_write(NOTICE_ROW, 0, CON_COLS, "", 7);
    g_printing = false;
    if (!out->open) return out->error;
    int err = out->printer ? bios_printer_endjob(0) : dos_close(out->handle);
    out->open = false;
    // The first failed write outranks an error from the closing itself.
    return out->error ? out->error : err;
}

bool printing() { return g_printing; }

void page_mark(int page, int pages, bool pending, const uint8_t border[6]) {
    if (g_printing) return;
    if (page >= pages && !pending) {
        for (int i = 0; i < 6; i++) con_put(20, 36 + i, border[i], 0);
        return;
    }
    wk_write(20, 36, 6, " More ", 2);
}

int demo_print_mask(int named, int item) {
    if (named <= 1) return 1;
    if (item == PRINT_ALL) return (1 << (named > 3 ? 3 : named)) - 1;
    return 1 << item;
}
