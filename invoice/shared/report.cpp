/*
 * Builds pop-up panels as driver command strings, runs them as menus, offers the save dialog from
 * a pop-up and fills the header fields of the report screens. A caller gets a definition from
 * popup_definition and hands it to run_popup. Market, brand and page length come from the shared
 * mail block, which has to be filled before they are used.
 */
#include "invoice/shared/report.h"

#include "common/ctl/ctlrec.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "invoice/shared/mail.h"
#include "postbuy/shared/save.h"

namespace {

constexpr int kDefaultPage = 66;

// Row and column go in as raw bytes, not digits. Column 0 puts a NUL inside the string, so C
// string functions would take it as the end there.
void at(std::string* d, int row, int col) {
    *d += '\x05';
    *d += static_cast<char>(row);
    *d += static_cast<char>(col);
}

}  // namespace

std::string popup_definition(const char* panel, const char* group, int top, const PopChoice* choices, int count) {
    std::string d = "PD" + std::string(panel) + "," + std::to_string(top) + ",0," + std::to_string(top + 2) +
                    ",79;HP*,;GD" + group + ";GM*,+A;GB*,23;GH*,113;HG*,;";
    // A field of width 5 at column 10 spans columns 10 to 14. Its row 1 counts from the panel's
    // top, while the image below uses screen row top + 1.
    for (int i = 0; i < count; ++i)
        d += "FD" + std::string(choices[i].field) + ",1," + std::to_string(choices[i].col) + ",1," +
             std::to_string(choices[i].col + choices[i].width - 1) + ";HF*,;FM*,+A;";
    d += "Z";
    for (int row = top; row < top + 3; ++row) {
        at(&d, row, 0);
        d += "\x01\x17\x02";
        d += static_cast<char>(80);
        d += ' ';
    }
    for (int i = 0; i < count; ++i) {
        at(&d, top + 1, choices[i].col);
        d += choices[i].text;
    }
    return d + ";";
}

void run_popup(const char* panel, const std::string& definition, const char* group, char* choice, int16_t* key,
               const char* message) {
    int rc = qel("PLMP;", definition.data());
    if (rc == 0) rc = qel("PS$;", panel);
    if (rc == 0) rc = kvrcmenu(panel, group, nullptr, choice, 'n', nullptr, key, nullptr, 'r');
    if (rc != 0) log_fatal(message, rc);
    qel("PK$;", panel);
    qel("SR;");
}

bool popup_save(const char* rtn) {
    int16_t quit = 0;
    save_main = 0;
    save_it(&quit);
    set_rtn(rtn);
    if (lastkey == KEY_ALT_F10) kvrexit(99);
    // Esc is tested before quit, so it brings the pop-up back whatever save_it left there.
    if (lastkey == KEY_ESC) return false;
    if (quit) return true;
    wr01(schname, 'w', ' ');
    return false;
}

void show_head(const std::string& station, const std::string& dates) {
    set_rtn("head_dsp 0.01");
    const struct {
        const char* cmd;
        std::string text;
        const char* message;
    } fields[] = {
        {"FPHEADER.STATION,$;", station, "head_dsp: err in displaying station call letters."},
        {"FPHEADER.INVDATES,$;", dates, "head_dsp: error in displaying invoice date."},
        {"FPHEADER.MARKET,$;", std::string(mail.mktname, sizeof mail.mktname), "head_dsp:  error in displaying the market."},
        {"FPHEADER.BRAND,$;", std::string(mail.brand, sizeof mail.brand), "head_dsp: error in displaying the brand."},
    };
    // Market and brand were copied with their array sizes, so a field without a closing NUL is not
    // read past its end.
    for (const auto& f : fields) {
        const int rc = qel(f.cmd, f.text.c_str());
        if (rc != 0) log_fatal(f.message, rc);
    }
}

// A length of 2 gives 66, but 3 stays 3, so spot_page_break can take 2 off and still have at least
// 1.
int report_page_lines() { return mail.plines > 2 ? mail.plines : kDefaultPage; }
