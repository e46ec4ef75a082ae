// The estimates screen: the grid rows of the reportable stations, the queue
// form over them, and the command menus on F10.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ctl/ctlrec.h"
#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/ctl/printer.h"
#include "common/screen/qel.h"
#include "postbuy/shared/ckrecs.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03e/estgrid.h"
#include "postbuy/yx03e/estimage.h"
#include "postbuy/yx03e/estprn.h"
#include "postbuy/yx03e/pb08m.h"

// Turns the station and daypart lists into one list of rows, fills the rows from the estimates
// file through its index, and hands them to the form until a key or a menu choice ends the screen.
// The shared scr holds the rows, the demographic shown, its universe and the marks for new
// thousands figures. Figures go from record to row in load_values() and back in save_rows(), so a
// change of demographic must save before it reloads. The index has to be built and the demographic
// set before rows are filled. On the way out key, chain_code and whereword tell pb08m() what comes
// next.
const char pb08a_version[] = "version=pb08a() 1.10";

namespace {

void wait_note() { wr01("WAIT", 'r', 'b'); }

// ---- the in-program menus ----

// The command menus: a single-line box over the panel's rows, the footer on
// its bottom line.
void menu_frame(PanelImage* m, int r1, int r2) {
    m->attr(0x17);
    m->box(r1, 0, r2, 79, SINGLE_LINE);
    m->text(r2, 3, " [F10] Process ");
    m->text(r2, 33, " [Esc] Back Up ");
    m->text(r2, 60, " [Alt-F10] Quit ");
}

// Field positions in the definition count from the panel's corner, while text() takes screen rows.
// PROCEED in row 1, columns 3 to 16, is therefore the fourteen characters drawn at row 20, because
// the panel starts at row 19. The two must be changed together. DEMOBX1 and DEMOBX2 have no text
// here; fill_demo_boxes() supplies it once the panel is loaded.
std::string pb08zm1() {
    PanelImage m;
    m.d = "PDPB08ZM1,19,0,23,79;HP*,;GDMENU;GM*,+A;GB*,23;GH*,113;HG*,;"
          "FDPROCEED,1,3,1,16;HF*,;FM*,+;FDDEMOBX1,1,23,1,30;HF*,;FM*,+;"
          "FDDEMOBX2,1,41,1,48;HF*,;FM*,+;FDDAYPART,1,58,1,67;HF*,;FM*,+;"
          "FDPRINT,2,23,2,29;HF*,;FM*,+;FDMODIFY,2,41,2,48;HF*,;FM*,+;"
          "FDSAVE,2,58,2,70;HF*,;FM*,+;Z";
    menu_frame(&m, 19, 23);
    m.text(20, 3, " Spot Entries ");
    m.text(20, 58, " Dayparts");
    m.text(21, 23, " Print");
    m.text(21, 41, " Modify");
    m.text(21, 58, " Save & Quit");
    m.d += ';';
    return m.d;
}

// Built like pb08zm1() but from row 20, so field row 1 is screen row 21. view_menu() compares the
// pick with the field names given here.
std::string pb03zm3() {
    PanelImage m;
    m.d = "PDPB03ZM3,20,0,23,79;HP*,;GDMENU;GM*,+AWH;GB*,23;GH*,113;HG*,;"
          "FDPROCEED,1,8,1,16;HF*,;FM*,+;FDSCH_OPT,1,54,1,71;HF*,;FM*,+;Z";
    menu_frame(&m, 20, 23);
    m.text(21, 8, "Proceed ");
    m.text(21, 54, "Schedule Options");
    m.d += ';';
    return m.d;
}

const char* grid_panel() { return stnmode ? "pb08zd3" : "pb08zd2"; }
// Thousands are shown with one decimal for '1' only, and calculated with one
// for every value but '0'.
int th_dec() { return recc.projprec == '1' ? 1 : 0; }
// With projprec '0' thousands have 0 decimals shown and 0 calculated, with '1' they have 1 and 1,
// and with another value 0 and 1.
int th_calc_dec() { return recc.projprec == '0' ? 0 : 1; }

// ---- rows ----

estrow* row_of(LLSTNODE* n) { return static_cast<estrow*>(llst_rec(n)); }

// The record of a key into the row's values, blanks when there is none.
void load_values(estrow* r) {
    // Blanking comes before the early returns, so a row without a record does not keep the figures
    // of the demographic shown before.
    blank_values(r);
    if (!pex_open) return;
    char key9[9];
    std::memcpy(key9, r->stncode, 5);
    // The nine bytes are station code, daypart code and kind, the same layout est_key() builds
    // when the rows are written. A 't' row takes the else branch like an 's' row, so a station's
    // totals in daypart mode and its single row in station mode are one and the same 'S' record.
    if (r->type == 'd') {
        std::memcpy(key9 + 5, r->label + 3, 3);
        key9[8] = 'D';
    } else {
        std::memset(key9 + 5, ' ', 3);
        key9[8] = 'S';
    }
    uint8_t rec[EST_RECLEN];
    uint8_t deleted = 0;
    int rc = dbgetrk(pbest, pbestx, key9, rec, &deleted);
    if (rc == DBC_NOTFOUND) return;
    if (rc != 0) log_fatal("Error reading estimates file (formest). Rc = ", rc);
    pbest_rec e;
    get_pbest(rec, &e);
    row_from_rec(r, e, scr.demo, th_dec());
}

void add_row(const estrow& r, const char* message) {
    int rc = LLSTADD(scr.rows, &r);
    if (rc != 0) log_fatal(message, rc);
}

// Call letters in the grid's form: the plus mark over the fourth letter
// when that is a blank, else over the fifth.
void label_of(const char* calls5, char plus, char* label) {
    std::memcpy(label, calls5, 5);
    label[5] = '\0';
    // "ABC  " with a plus becomes "ABC+ " and "ABCD " becomes "ABCD+"; the label stays five
    // characters long either way.
    if (plus == '+') label[label[3] == ' ' ? 3 : 4] = '+';
}

void build_rows() {
    for (LLSTNODE* sn = stnhead->first; sn != llst_end(stnhead); sn = sn->next) {
        pbrece e;
        get_rece(static_cast<const uint8_t*>(llst_rec(sn)), &e);
        if (e.rptable != 'Y') continue;
        estrow st{};
        label_of(e.calls, e.marker, st.label);
        std::memcpy(st.stncode, e.stncode, 5);
        st.type = 's';
        blank_values(&st);
        // In station mode the station row carries figures itself. In daypart mode it is only a
        // heading with blank values, followed by its daypart rows and a TOTALS row.
        if (stnmode) {
            load_values(&st);
            add_row(st, "llstadd 1 error. Rc = ");
            continue;
        }
        add_row(st, "llstadd 1 error. Rc = ");
        char padded[6];
        std::snprintf(padded, sizeof padded, "%-5.5s", st.label);
        std::string seen;
        int added = 0;
        for (LLSTNODE* dn = dpthead->first; dn != llst_end(dpthead); dn = dn->next) {
            const char* f = static_cast<const char*>(llst_rec(dn));
            if (f[0] != 'F') continue;
            // An 'F' record carries the daypart code and the record right after it, of type 'S',
            // the stations using that daypart. An 'F' at the very end of the list has no partner
            // and is fatal.
            LLSTNODE* sl = dn->next;
            if (sl == llst_end(dpthead)) log_fatal("llstadd 2.5 error. rc = ", 0);
            const char* s = static_cast<const char*>(llst_rec(sl));
            if (s[0] != 'S') continue;
            size_t len = std::strlen(s + 1);
            bool listed = false;
            // Each entry is STATLEN bytes, call letters first and the plus mark in the sixth byte;
            // a tail shorter than one entry is not read. label_of() brings both sides to the same
            // form, so a station with the plus does not match its entry without one.
            for (size_t i = 0; i + STATLEN <= len && !listed; i += STATLEN) {
                char entry[6];
                label_of(s + 1 + i, s[1 + i + 5], entry);
                listed = std::memcmp(entry, padded, 5) == 0;
            }
            std::string code(f + 1, 3);
            // The bar in front of each code keeps a search from matching across two neighbours:
            // without it "ABC" and "DEF" would seem to contain "CDE". A daypart that occurs in
            // several 'F' records thus gets one row per station.
            if (!listed || seen.find("|" + code) != std::string::npos) continue;
            seen += "|" + code;
            estrow d{};
            std::memcpy(d.label, "   ", 3);
            std::memcpy(d.label + 3, f + 1, 3);
            d.label[6] = '\0';
            std::memcpy(d.stncode, e.stncode, 5);
            d.type = 'd';
            load_values(&d);
            add_row(d, "llstadd 2 error. Rc = ");
            ++added;
        }
        if (added > 0) {
            estrow t{};
            std::strcpy(t.label, "TOTALS");
            std::memcpy(t.stncode, e.stncode, 5);
            t.type = 't';
            load_values(&t);
            add_row(t, "llstadd 3 error. Rc = ");
        } else {
            // No daypart lists this station, so its heading, which is still the last row, is taken
            // out again.
            int rc = LLSTBTTM(scr.rows);
            if (rc == 0) rc = LLSTCDEL(scr.rows);
            if (rc != 0) log_fatal("llstcdel error. Rc = ", rc);
        }
    }
}

void reload_rows() {
    // The marks belong to figures typed before the reload. Left in place, they would make the next
    // save store a thousands figure as shown, losing the tenth that the record keeps.
    scr.th_new.clear();
    LLSTTOP(scr.rows);
    for (LLSTNODE* n = scr.rows->first; n != llst_end(scr.rows); n = n->next) {
        estrow* r = row_of(n);
        if (stnmode == 0 && r->type == 's') continue;
        load_values(r);
    }
}

// The universes of the flight month whose book month is the latest.
void find_universes() {
    char best[7] = "";
    for (LLSTNODE* n = flthead->first; n != llst_end(flthead); n = n->next) {
        pbrecd d;
        get_recd(static_cast<const uint8_t*>(llst_rec(n)), &d);
        // The last four characters of bkmonth go in front of the first two, so that strcmp()
        // orders by year before month. Otherwise month 12 of one year would beat month 01 of the
        // next.
        char ym[7] = {d.bkmonth[2], d.bkmonth[3], d.bkmonth[4], d.bkmonth[5], d.bkmonth[0], d.bkmonth[1], 0};
        // On equal months the flight met first keeps its universes, and the empty best lets the
        // first flight in unconditionally.
        if (best[0] != '\0' && std::strcmp(ym, best) <= 0) continue;
        std::strcpy(best, ym);
        for (int k = 0; k < 3; ++k) scr.univ[k] = d.univ[k];
    }
}

bool demo_valid(int k) {
    char t[7] = {};
    std::memcpy(t, reca.demo[k], 6);
    // Six blanks or a leading NUL mean that the demographic is not in use.
    return t[0] != '\0' && std::strspn(t, " ") < 6;
}

std::string demo_text(int k) {
    std::string t(reca.demo[k], 6);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
    return t;
}

void set_demo(int k) {
    // The demographic and the universe change together here, since the grid calculates with
    // scr.g.universe while load_values() and save_rows() go by scr.demo.
    scr.demo = k;
    scr.g.universe = scr.univ[k];
}

void show_heading() {
    qel(reca.imptype == 'D' ? "FPZRX_ST.D_ST1,D;" : "FPZRX_ST.D_ST1,S;");
    std::string t = demo_text(scr.demo);
    qel("FPDEMO.DEMO1,$;", t.c_str());
    wr01(schname, 'w', ' ');
}

// A figure typed into a cell replaces it, right-aligned as it is typed.
void grid_type(MQUE*, const MQFLD*, int16_t, int k) {
    // The edit mode has to be set before dlg_type() gets the character, and it differs between a
    // field still unchanged and one already typed into. Keys outside 32 to 122 pass on without
    // touching the mode.
    if (k >= 32 && k <= 122) qel(fld_changed == 0 ? "EM+R-X;" : "EM+R+X;");
    dlg_type(false, k);
}

void run_form() {
    // The typing hook is global, so it is set for this form alone and taken back before the return
    // code is looked at. The key that ends the form lands in key, which the loop in pb08a() tests
    // next. Station mode has no heading rows and runs without the start and move hooks.
    qform_typer = grid_type;
    int rc = kvrqform(grid_panel(), "BODY", "BX0", &key, ' ', nullptr, nullptr, scr.rows, 14, grid_flds,
                      grid_procs, GRID_COLS, 0, "BX1", nullptr, nullptr, stnmode ? nullptr : start_hook,
                      stnmode ? nullptr : move_hook);
    qform_typer = nullptr;
    if (rc != 0) log_fatal("Error in KVRQFORM(). Rc = ", rc);
    qel("FV*,23;");
}

void reedit() {
    qel("PKpb08zm1;");
    qel("SR;");
    if (!stnmode) qel("FPSTATION.STN,$;", "            ");
    wr01(schname, 'w', ' ');
    run_form();
    std::strcpy(choice, "       ");
}

// Writes the rows back and rebuilds the index.
void save_rows() {
    // writest() appends new records without adding their keys and leaves the keys of deleted ones
    // behind. Without the rebuild a second save would not find a new record and would append it
    // again.
    writest(scr.rows, scr.demo, th_dec(), &scr.th_new);
    drop_pex();
    build_pex();
}

// est_count() returns -1 when the file is not open, which counts as empty here; ck_recs() is asked
// only when there are records.
bool estimates_empty() { return est_count() <= 0 || ck_recs() == 1; }

void fill_demo_boxes() {
    qel("FKPB08ZM1.MENU.DEMOBX1;");
    qel("FKPB08ZM1.MENU.DEMOBX2;");
    const char* boxes[2] = {"FPPB08ZM1.MENU.DEMOBX1,$;", "FPPB08ZM1.MENU.DEMOBX2,$;"};
    int b = 0;
    // The boxes offer the demographics not on screen, in order. With 1 shown and all three in use,
    // the first box gets 0 and the second gets 2.
    for (int k = 0; k < 3 && b < 2; ++k) {
        if (k == scr.demo || !demo_valid(k)) continue;
        std::string t = demo_text(k);
        qel(boxes[b++], t.c_str());
    }
}

// The box text is read back from the menu panel, so this has to run before reedit() removes the
// panel. It also needs the rows saved beforehand, because reload_rows() overwrites them.
void choose_demo(const char* field) {
    char text[42] = "";
    qel(std::strcmp(field, "DEMOBX1") == 0 ? "FAPB08ZM1.MENU.DEMOBX1;" : "FAPB08ZM1.MENU.DEMOBX2;",
        qel_out(text, sizeof text));
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    // An empty box changes nothing, and the caller goes back to the same demographic.
    if (t.empty()) return;
    for (int k = 0; k < 3; ++k) {
        if (std::strncmp(reca.demo[k], t.c_str(), t.size()) != 0) continue;
        qel(stnmode ? "FPPB08ZD3.DEMO.DEMO1,$;" : "FPPB08ZD2.DEMO.DEMO1,$;", t.c_str());
        // load_values() takes its figures by scr.demo, so the new demographic must be set before
        // the reload.
        set_demo(k);
        reload_rows();
        return;
    }
}

// PRINT: the grid on the printer; a printer that fails gives its message.
void print_grid() {
    key = KEY_F10;   // the menu again afterwards
    int rc = prnstat("prn");
    if (rc == 2) log_fatal("Invalid printer name specified. Rc = ", rc);
    // Any other printer status goes back to the menu without a message.
    if (rc != 0) return;
    char text[42] = "";
    qel(stnmode ? "FAPB08ZD3.DEMO.DEMO1;" : "FAPB08ZD2.DEMO.DEMO1;", qel_out(text, sizeof text));
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    rc = estprn(scr.rows, t.c_str(), stnmode);
    if (rc != 0) {
        wr25('r', "The printer failed: the printout is not complete.");
        qel("T200,2;");
        rdcon();
        wr25(' ', " ");
    }
}

// The command menu of a schedule being viewed; true when the screen is left.
bool view_menu() {
    // start stays null until a refusal, which moves the menu's first position to SCH_OPT for the
    // passes after it.
    const char* start = nullptr;
    bool refused = false;
    for (;;) {
        std::string def = pb03zm3();
        qel("PLMP;", def.c_str());
        wr01(schname, 'w', ' ');
        // shown over the menu, so that restoring the screen keeps it
        if (refused) wr25('w', "End of this schedule file, unable to proceed any further.");
        refused = false;
        char pick[17] = "";
        int rc = kvrcmenu("pb03zm3", "menu", start, pick, ' ', nullptr, &key, nullptr, 'r');
        if (rc != 0) fatal(static_cast<int16_t>(rc));
        wait_note();
        // Esc and Alt-F10 leave key as it is, and pb08m() decides from it. None of the ways out of
        // this menu calls save_rows().
        if (direct()) return true;
        if (std::strcmp(pick, "PROCEED") == 0) {
            if (reca.updstat != 0) {
                refused = true;
                qel("T200,2;");
                start = "SCH_OPT";
                qel("PKpb03zm3;");
                qel("SR;");
                wr01(schname, 'w', ' ');
                continue;
            }
            chain_code = 70;
            std::strcpy(whereword, "spots");
            return true;
        }
        if (std::strcmp(pick, "SCH_OPT") == 0) {
            chain_code = 70;
            std::strcpy(whereword, "sch_optns");
            return true;
        }
        qel("PKpb03zm3;");
        qel("SR;");
    }
}

// Esc: the rows written back; no figure left asks for the kind again.
void leave_by_esc() {
    save_rows();
    if (estimates_empty()) {
        // reentry sends pb08m() round its loop again, and the kind 'N' makes it show the choice of
        // kind there instead of opening this screen.
        reentry = 1;
        recc.estkind = 'N';
    }
}

}  // namespace

void pb08a() {
    set_rtn("pb08a() 1.10");
    // pb08m() can call this routine more than once in a run, so nothing may remain from the
    // earlier screen, the marks for thousands included.
    scr = EstScreen{};
    find_universes();
    wait_note();
    int rc = LLSTCREA(&scr.rows, 'b', 'f', sizeof(estrow), 0, 0);
    if (rc != 0) log_fatal("llstcrea error. Rc = ", rc);
    rc = LLSTTOP(stnhead);
    if (rc != 0 && rc != LLST_END) log_fatal("llsttop(dpthead) error. Rc = ", rc);
    // The file may already be open, since pb08sav() reopens it after compacting.
    if (pbest == nullptr) {
        rc = pbopen(WORK_PBE, &pbest, EST_FIRST, EST_COUNT);
        if (rc != 0) log_fatal("error opening dbc est file, rc = ", rc);
    }
    build_pex();
    set_demo(0);
    scr.g.list = scr.rows;
    scr.g.station_imps = reca.imptype == 'S';
    scr.g.th_dec = th_calc_dec();
    scr.g.th_new = &scr.th_new;
    // By now the index is built and demographic 0 is set, and load_values() depends on both.
    build_rows();

    rc = qel(stnmode ? "R;PLD,pb08zd3.pnl;" : "R;PLD,pb08zd2.pnl;");
    if (rc != 0) log_fatal("problem loading station or estimates panel ", rc);
    show_heading();
    run_form();

    bool looping = true;
    std::strcpy(choice, "       ");
    const char* start = nullptr;   // the menu comes back on PRINT after a printout
    while (looping) {
        // Esc writes the rows back before leaving; Alt-F10 leaves without saving them.
        if (key == KEY_ESC || key == KEY_ALT_F10) {
            wait_note();
            if (key == KEY_ESC) leave_by_esc();
            break;
        }
        if (key == KEY_F10 && mode == MODE_VIEW) {
            if (view_menu()) break;
            continue;
        }
        // A key other than F10, Esc or Alt-F10 just puts the user back in the form.
        if (key != KEY_F10) {
            run_form();
            continue;
        }
        std::string def = pb08zm1();
        rc = qel("PLMP;", def.c_str());
        if (rc != 0) log_fatal("pb09zm1 load rc = ", rc);
        fill_demo_boxes();
        wr01(schname, 'w', ' ');
        std::strcpy(choice, "       ");
        rc = kvrcmenu("pb08zm1", "menu", start, choice, ' ', nullptr, &key, nullptr, ' ');
        if (rc != 0) log_fatal("error in kvrcmenu(), rc = ", rc);
        start = nullptr;
        // key is left unchanged, so the top of the loop handles it as if it had been pressed in
        // the form: Esc in the menu also saves and leaves the screen.
        if (key == KEY_ESC || key == KEY_ALT_F10) {
            wait_note();
            qel("PKpb08zm1;");
            qel("SR;");
            continue;
        }
        if (std::strcmp(choice, "MODIFY") == 0) {
            reedit();
            continue;
        }
        if (std::strcmp(choice, "PRINT") == 0) {
            // print_grid() sets key back to F10, which brings the loop straight to the menu again,
            // this time starting on PRINT.
            print_grid();
            start = "PRINT";
            qel("PKpb08zm1;");
            qel("SR;");
            continue;
        }
        wait_note();
        // Every choice that gets this far, a demographic box or a way out, needs the rows in the
        // file first.
        save_rows();
        if (std::strcmp(choice, "DEMOBX1") == 0 || std::strcmp(choice, "DEMOBX2") == 0) {
            choose_demo(choice);
            reedit();
            continue;
        }
        chain_code = 70;
        if (std::strcmp(choice, "DAYPART") == 0) std::strcpy(whereword, "dayparts");
        else if (std::strcmp(choice, "PROCEED") == 0) std::strcpy(whereword, "spots");
        else std::strcpy(whereword, "savequit");
        // With no estimates left the kind is forgotten, so that it is asked for the next time.
        if (estimates_empty()) recc.estkind = 'N';
        looping = false;
    }

    // The index is only closed here; work.pex itself stays until compact() deletes it. With pbest
    // set to null, est_count() gives -1 until the file is opened again.
    if (pbestx != nullptr) dbiclose(pbestx);
    pbestx = nullptr;
    pex_open = 0;
    rc = dbclose(pbest);
    pbest = nullptr;
    if (rc != 0) log_fatal("error closing dbc est file, rc = ", rc);
    LLSTCLOS(scr.rows);
    scr.rows = nullptr;
}
