// The screen driver QEL.DRV: its entry, the start-up ("I;") with the settings
// of the driver file, and the parser that splits a command string and hands
// each command to its routine.
#include "common/qel/qeldrv.h"

#include <cctype>
#include <cstring>

#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

namespace {

// Both the start-up and "R;" come here. D.cur is an index into D.panels, so the two are dropped
// together, and -1 stands for no panel. The panel directories, mode_v and the started flag are
// left alone, so "R;" needs no new "I;".
void reset_screen() {
    con_scroll(0, 0, CON_ROWS - 1, CON_COLS - 1, 0, 0x07);
    D.panels.clear();
    D.cur = -1;
    D.saved.clear();
    D.box = Box();
    D.pos = 0;
    D.insert = D.em_r = D.em_x = D.em_b = D.em_n = false;
}

int cmd_help(const std::string& verb, const std::string& ops) {
    // At most two parts, so that commas inside the help text survive: "HFNAME,a,b" gives the text
    // "a,b". Without a comma the text is empty and clears the help.
    std::vector<std::string> o = split(ops, ',', 2);
    std::string text = o.size() > 1 ? o[1] : "";
    Ref r;
    int rc = verb == "HP" ? resolve_panel(or_current(trim(o[0])), &r.p)
           : verb == "HG" ? group_operand(o[0], &r)
                          : field_operand(o[0], &r);
    if (rc) return rc;
    if (verb == "HP") panel_of(r)->help = text;
    else if (verb == "HG") group_of(r)->help = text;
    else field_of(r)->help = text;
    return QEL_OK;
}

int command(const std::string& verb, const std::string& ops) {
    if (verb == "R") {
        reset_screen();
        return QEL_OK;
    }
    if (verb == "PL") return cmd_pl(ops);
    if (verb == "PS") return cmd_ps(ops);
    if (verb == "PK") return cmd_pk(ops);
    if (verb == "PR") return cmd_pr(ops);
    if (verb == "SR") return cmd_sr();
    if (verb == "GS") return cmd_gs(ops);
    if (verb == "GM") return cmd_gm(ops);
    if (verb == "GR") return cmd_gr(ops);
    if (verb == "GH") return cmd_group_attr(ops, true);
    if (verb == "GB") return cmd_group_attr(ops, false);
    if (verb == "GP") return cmd_gp(ops);
    if (verb == "GO") return cmd_go(ops);
    if (verb == "GW") return cmd_gw(ops);
    if (verb == "FS") return cmd_fs(ops);
    if (verb == "FP") return cmd_fp(ops);
    if (verb == "FV") return cmd_fv(ops);
    if (verb == "FO") return cmd_fo(ops);
    if (verb == "FK") return cmd_fk(ops);
    if (verb == "FQ") return cmd_fq(ops);
    if (verb == "FA") return cmd_fa(ops);
    if (verb == "FC") return cmd_fc(ops);
    if (verb == "FL") return cmd_fl(ops);
    if (verb == "FM") return cmd_fm(ops);
    if (verb == "FX") return cmd_fx(ops);
    if (verb == "EX") return cmd_ex(ops);
    if (verb == "EC") return cmd_ec(ops);
    if (verb == "EM") return cmd_em(ops);
    if (verb == "EI") return edit('I', ops);
    if (verb == "ED") return edit('D', ops);
    if (verb == "EK") return edit('K', ops);
    if (verb == "BV") return cmd_box('V', ops);
    if (verb == "BO") return cmd_box('O', ops);
    if (verb == "BP") return cmd_box('P', ops);
    if (verb == "CR") return cmd_cr(ops);
    if (verb == "M") return cmd_m(ops);
    if (verb == "T") return cmd_t(ops);
    if (verb == "A") return cmd_a(ops);
    if (verb == "HP" || verb == "HG" || verb == "HF") return cmd_help(verb, ops);
    return QEL_ESYNTAX;
}

// Runs the commands of one string in order; the first failure ends it.
int run(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
        if (i >= text.size()) break;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        std::string verb(1, c);
        i++;
        // These letters are whole verbs, so what follows is operand: "M-c;" is verb M with "-c". A
        // two-letter verb therefore cannot begin with one of them, and its two letters must stand
        // together.
        if (std::string("IRMTA").find(c) == std::string::npos) {
            if (i >= text.size()) return QEL_ESYNTAX;
            verb += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
            i++;
        }
        // The first ';' ends the operands wherever it stands, so a text containing one cannot be
        // written inline. The last command may leave it off.
        size_t end = text.find(';', i);
        std::string ops = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? text.size() : end + 1;
        if (verb == "I") return QEL_EINIT;   // only once, as the first command
        int rc = command(verb, ops);
        // Nothing is undone: the commands before the failing one keep their effect.
        if (rc) return rc;
    }
    return QEL_OK;
}

// The settings of the driver file: "NAME=value" lines, ';' starts a comment line.
int settings(const uint8_t* image, size_t size) {
    std::string text(reinterpret_cast<const char*>(image), size);
    std::vector<std::string> dirs;
    for (const std::string& raw : split(text, '\n', 100000)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) return QEL_ESETTING;
        std::string key = upper(trim(line.substr(0, eq))), val = trim(line.substr(eq + 1));
        if (key != "PANELS") return QEL_ESETTING;
        // "PANELS=A; B;" adds "A" and "B"; the empty piece after the last ';' is dropped. A
        // further PANELS line adds to the list.
        for (const std::string& d : split(val, ';'))
            if (!trim(d).empty()) dirs.push_back(trim(d));
    }
    // Stored only after every line has passed, so a bad file leaves the former list in place.
    D.panel_dirs = dirs;
    return QEL_OK;
}

int start(const uint8_t* image, size_t size) {
    QelValue word, env;
    int work = 0, z1 = 0, z2 = 0;
    if (!fetch(1, &word)) return QEL_EARG;
    uint16_t init = 0;
    // A null pointer, or a buffer known to be under two bytes, leaves init at 0, which is refused
    // below.
    if (word.ptr && (!word.size || word.size >= 2)) std::memcpy(&init, word.ptr, 2);
    trace(std::to_string(init));
    // These calls follow the order of the caller's arguments. The three numbers are only consumed
    // and traced, but leaving one out would make env read the wrong argument.
    if (!fetch_number(&work) || !fetch_number(&z1) || !fetch_number(&z2) || !fetch(1, &env)) return QEL_EARG;
    trace("env");
    if (init != 2) return QEL_EINIT;
    // The settings come before the reset: when they fail, the screen, the panels and D.started
    // stay as they were.
    int rc = settings(image, size);
    if (rc) return rc;
    reset_screen();
    D.started = true;
    return QEL_OK;
}

}  // namespace

}  // namespace qeldrv

using namespace qeldrv;

int qeldrv_entry(const uint8_t* image, size_t image_size, QelFetch fetch_fn) {
    g_fetch = fetch_fn;
    g_tracing = qeltrace_wanted();
    g_trace.clear();
    g_cursor = false;
    std::string cmd;
    int rc;
    QelValue v = fetch_fn(1, nullptr);
    if (!v.ok || !v.ptr) {
        rc = QEL_EARG;
    } else {
        const char* p = static_cast<const char*>(v.ptr);
        cmd.assign(p, bounded_len(p, v.size));
        std::string t = trim(cmd);
        if (upper(t) == "I;" || upper(t) == "I") {
            rc = start(image, image_size);
        } else if (!D.started) {
            rc = QEL_EINIT;
        } else {
            rc = run(cmd);
            // Done once after the whole string, even when a command failed. "A" clears g_cursor,
            // so a position it sets last is kept.
            if (g_cursor) place_cursor();
        }
    }
    // Each traced piece brings its own leading blank: reading a cell with character 65 and
    // attribute 7 gives "CR0,0; >65 >7 -> 0".
    if (g_tracing) qeltrace_record(cmd, cmd + g_trace + " -> " + std::to_string(rc));
    g_fetch = nullptr;
    return rc;
}

void qeldrv_reset() { D = Driver(); }
