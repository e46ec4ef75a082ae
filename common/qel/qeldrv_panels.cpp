// Loading panels, from files on the panel path or from definitions in the
// program, as pop-ups that save the screen for "SR"; choosing, dropping and
// naming panels.
#include <algorithm>

#include "common/qel/panel.h"
#include "common/qel/qeldrv_internal.h"
#include "platform/dos/dos.h"

namespace qeldrv {

namespace {

// Panels live in D.panels in load order, and D.cur indexes the current one, or is -1 for none. PL
// reads a definition from a file or from the caller's memory, parses it, and hands it to load(),
// which draws the image, builds groups and fields and makes the panel current. A pop-up first
// pushes the screen beneath it on D.saved, and SR pops the latest. Dropping a panel and restoring
// the screen are separate steps: PK does not touch the screen, and SR leaves the panels loaded.
void remove_panel(int i) {
    D.panels.erase(D.panels.begin() + i);
    // Erasing shifts the later panels down by one: with panel 3 current, removing panel 1 makes
    // the current index 2.
    if (D.cur == i) D.cur = -1;
    else if (D.cur > i) D.cur--;
}

// The cells go onto a copy of the screen, which is put back whole: what
// con_put would do cell by cell.
void put_image(const std::vector<PnlCell>& image) {
    auto on_screen = [](const PnlCell& c) { return c.row < CON_ROWS && c.col < CON_COLS; };
    const PnlCell* c = image.data();
    const PnlCell* const end = c + image.size();
    while (c != end && !on_screen(*c)) ++c;
    if (c == end) return;   // nothing lands: the screen is left as it is
    ConCell screen[CON_ROWS][CON_COLS];
    con_save(screen);
    for (; c != end; ++c)
        if (on_screen(*c)) screen[c->row][c->col] = ConCell{c->ch, c->attr};
    con_restore(screen);
}

void load(const PnlDef& def, bool popup) {
    if (popup) {
        SavedScreen under;
        under.cells.resize(CON_ROWS * CON_COLS);
        // Must come before put_image(), or the pop-up itself would be saved.
        con_save(reinterpret_cast<ConCell(*)[CON_COLS]>(under.cells.data()));
        under.r1 = def.r1, under.c1 = def.c1, under.r2 = def.r2, under.c2 = def.c2;
        // Image cells may lie outside the panel's corners, so the saved area grows to take them
        // in.
        for (const PnlCell& c : def.image) {
            under.r1 = std::min<int>(under.r1, c.row), under.c1 = std::min<int>(under.c1, c.col);
            under.r2 = std::max<int>(under.r2, c.row), under.c2 = std::max<int>(under.c2, c.col);
        }
        D.saved.push_back(std::move(under));
    }
    // Taken before remove_panel(), which clears D.cur when the panel being replaced is the current
    // one.
    std::string prev = D.cur >= 0 ? D.panels[D.cur].name : "";
    int old = find_panel(def.name);
    // A panel of the same name is replaced, which keeps names unique for find_panel().
    if (old >= 0) remove_panel(old);
    put_image(def.image);
    Panel p;
    p.name = def.name;
    p.r1 = def.r1, p.c1 = def.c1, p.r2 = def.r2, p.c2 = def.c2;
    p.help = def.help;
    p.prev = prev;
    for (const PnlGroup& dg : def.groups) {
        Group g;
        g.name = dg.name;
        g.modes = dg.modes;
        // Negative values mean not given and leave the defaults of Group; freq decides for dur as
        // well.
        if (dg.normal >= 0) g.normal = static_cast<uint8_t>(dg.normal);
        if (dg.high >= 0) g.high = static_cast<uint8_t>(dg.high);
        if (dg.freq >= 0) g.freq = static_cast<uint16_t>(dg.freq), g.dur = static_cast<uint16_t>(dg.dur);
        g.help = dg.help;
        for (const PnlField& df : dg.fields) {
            Field f;
            f.name = df.name;
            // Definition corners count from the panel's corner: a panel at row 5 with a field at
            // row 2 puts it on screen row 7.
            f.r1 = def.r1 + df.r1, f.c1 = def.c1 + df.c1;
            f.r2 = def.r1 + df.r2, f.c2 = def.c1 + df.c2;
            f.modes = df.modes;
            f.help = df.help;
            // The initial text is read back from the screen, so the image has to be drawn by now.
            for (int i = 0; i < f.width(); i++) f.text += static_cast<char>(con_get(f.row(i), f.col(i)).ch);
            f.attr = dg.normal >= 0 ? static_cast<uint8_t>(dg.normal) : con_get(f.r1, f.c1).attr;
            g.fields.push_back(f);
        }
        g.cur = std::max(step(g, 0, 'H'), 0);   // the first field shown, else the first
        p.groups.push_back(std::move(g));
    }
    D.panels.push_back(std::move(p));
    D.cur = static_cast<int>(D.panels.size()) - 1;
    Panel& np = D.panels.back();
    for (size_t gi = 0; gi < np.groups.size(); gi++)
        for (size_t fi = 0; fi < np.groups[gi].fields.size(); fi++) {
            Field& f = np.groups[gi].fields[fi];
            // Every field appears in its own attribute, the current one too; the highlight comes
            // with a later paint().
            draw(f, f.attr);
        }
    cursor_home();
}

// Appends to *text, and a failed read may leave part of the file there, so the caller clears it
// before another try.
bool read_file(const std::string& path, std::string* text) {
    uint16_t h;
    if (dos_open(path.c_str(), DOS_O_READ, &h) != 0) return false;
    char buf[4096];
    bool ok = true;
    for (;;) {
        uint16_t got = 0;
        if (dos_read(h, buf, sizeof buf, &got) != 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        text->append(buf, got);
        // Files over 65535 bytes are refused: 16 full chunks make 65536 and fail.
        if (text->size() > 65535) {
            ok = false;
            break;
        }
    }
    dos_close(h);
    return ok;
}

int load_file(const std::string& name, bool popup) {
    std::string text;
    // The name is tried as given, then under each panel directory in order; the first file read
    // wins, even if its definition then fails to parse.
    bool found = read_file(name, &text);
    for (size_t i = 0; !found && i < D.panel_dirs.size(); i++) {
        std::string dir = D.panel_dirs[i];
        // No separator is added after an empty directory, a slash or a drive colon, so "C:" gives
        // "C:" plus the name.
        std::string path = dir + ((dir.empty() || dir.back() == '\\' || dir.back() == '/' || dir.back() == ':') ? "" : "\\") + name;
        text.clear();
        found = read_file(path, &text);
    }
    if (!found) return QEL_ELOAD;
    PnlDef def;
    std::string error;
    if (!pnl_parse_file(text, &def, &error)) return QEL_EBADDEF;
    load(def, popup);
    return QEL_OK;
}

// A panel named by a text operand.
int panel_name(const std::string& ops, int* p) {
    std::string name;
    int rc = text_operand(ops, &name);
    return rc ? rc : resolve_panel(trim(name), p);
}

}  // namespace

int cmd_pl(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    std::string kind = upper(trim(o[0]));
    bool popup = kind == "DP" || kind == "MP";
    if (kind == "D" || kind == "DP") {
        if (o.size() < 2) return QEL_ESYNTAX;
        std::string name;
        int rc = text_operand(o[1], &name);
        if (rc) return rc;
        name = trim(name);
        if (name.empty()) return QEL_ESYNTAX;
        return load_file(name, popup);
    }
    if (kind == "M" || kind == "MP") {
        QelValue v;
        if (!fetch(1, &v)) return QEL_EARG;
        PnlDef def;
        std::string error;
        if (!v.ptr || !pnl_parse_def(static_cast<const uint8_t*>(v.ptr), v.size, &def, &error)) {
            trace("def:?");
            return QEL_EBADDEF;
        }
        trace("def:" + def.name);
        load(def, popup);
        return QEL_OK;
    }
    return QEL_ESYNTAX;
}

int cmd_ps(const std::string& ops) {
    int p;
    int rc = panel_name(ops, &p);
    if (rc) return rc;
    // Nothing is redrawn; later commands with '*' now mean this panel.
    D.cur = p;
    cursor_home();
    return QEL_OK;
}

int cmd_pk(const std::string& ops) {
    int p;
    int rc = panel_name(ops, &p);
    if (rc) return rc;
    bool was_current = p == D.cur;
    // Copied, because remove_panel() destroys the panel that holds it.
    std::string prev = D.panels[p].prev;
    remove_panel(p);
    if (was_current) {
        D.cur = find_panel(prev);
        // If the earlier panel is gone, the last loaded one takes over; with no panels left this
        // gives -1, none.
        if (D.cur < 0) D.cur = static_cast<int>(D.panels.size()) - 1;
        cursor_home();
    }
    return QEL_OK;
}

int cmd_pr(const std::string& ops) {
    int p;
    int rc = resolve_panel(or_current(trim(ops)), &p);
    return rc ? rc : answer(D.panels[p].name);
}

int cmd_sr() {
    if (D.saved.empty()) return QEL_ENOCUR;
    const SavedScreen& under = D.saved.back();
    // The saved area is clipped to the screen, which also keeps the index into cells in range.
    for (int r = std::max(under.r1, 0); r <= std::min(under.r2, CON_ROWS - 1); r++)
        for (int c = std::max(under.c1, 0); c <= std::min(under.c2, CON_COLS - 1); c++) {
            const ConCell& cell = under.cells[r * CON_COLS + c];
            con_put(r, c, cell.ch, cell.attr);
        }
    // Popped only after the loop, since under refers to this entry.
    D.saved.pop_back();
    return QEL_OK;
}

}  // namespace qeldrv
