// The group commands: choosing a group, its modes, its record (GR), its
// attributes, and painting or filling all its fields.
#include <algorithm>
#include <cstring>

#include "common/qel/panel.h"
#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

// Group commands find their group through group_operand and change it in the driver state,
// repainting through the paint routines when the change shows on the screen. GS only moves the
// current indices of driver and panel and sends the edit cursor home, without painting. The
// highlight depends on mode A, the group's high attribute and its current field, so GM and the
// attribute command repaint that one field, while GP and GO go through them all.
int cmd_gs(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    Ref r;
    int rc = group_operand(o[0], &r);
    if (rc) return rc;
    if (o.size() == 2) {
        std::string how = upper(trim(o[1]));
        if (how != "N") return QEL_ESYNTAX;
        int n = static_cast<int>(D.panels[r.p].groups.size());
        // Wraps after the last group: with 3 groups, index 2 goes to 0. n is at least 1, since the
        // group was found.
        r.g = (r.g + 1) % n;
    }
    D.cur = r.p;
    D.panels[r.p].cur = r.g;
    cursor_home();
    return QEL_OK;
}

int cmd_gm(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = group_operand(o[0], &r);
    if (rc) return rc;
    Group& g = *group_of(r);
    // Letters work on a copy, so an unknown one leaves the group's modes as they were.
    uint16_t modes = g.modes;
    rc = mode_letters(o[1], [&](char c, bool on) {
        uint16_t bit = pnl_group_mode_bit(c);
        if (bit) modes = on ? (modes | bit) : static_cast<uint16_t>(modes & ~bit);
        return bit != 0;
    });
    if (rc) return rc;
    bool a_changed = (modes ^ g.modes) & GMODE_A;
    // Stored before painting, because paint() reads mode A from the group.
    g.modes = modes;
    if (a_changed) paint_current(r.p, r.g);
    return QEL_OK;
}

int cmd_gr(const std::string& ops) {
    Ref r;
    int rc = group_operand(or_current(ops), &r);
    if (rc) return rc;
    QelValue out;
    if (!fetch_out(&out)) return QEL_EARG;
    // A size of 0 passes as unstated; any other must hold the whole 42-byte record.
    if (!out.ptr || !out.writable || (out.size && out.size < 42)) return no_buffer();
    const Group& g = *group_of(r);
    uint8_t rec[42] = {};
    // At most 33 name bytes are copied, so rec[33] stays 0 and ends the name.
    std::memcpy(rec, g.name.data(), std::min<size_t>(g.name.size(), 33));
    rec[34] = g.normal;
    rec[35] = g.high;
    rec[36] = static_cast<uint8_t>(g.modes & 0xFF), rec[37] = static_cast<uint8_t>(g.modes >> 8);
    // Words go low byte first: a freq of 440 (0x01B8) is stored as B8 01.
    rec[38] = static_cast<uint8_t>(g.freq & 0xFF), rec[39] = static_cast<uint8_t>(g.freq >> 8);
    rec[40] = static_cast<uint8_t>(g.dur & 0xFF), rec[41] = static_cast<uint8_t>(g.dur >> 8);
    std::memcpy(out.ptr, rec, sizeof rec);
    trace(">" + qeltrace_quote(g.name.data(), std::min<size_t>(g.name.size(), 33)));
    return QEL_OK;
}

int cmd_group_attr(const std::string& ops, bool high) {
    Ref r;
    int a;
    int rc = group_number(ops, &r, &a);
    if (rc) return rc;
    if (a > 255) return QEL_ESYNTAX;
    Group& g = *group_of(r);
    if (high) {
        g.high = static_cast<uint8_t>(a);
        if (g.modes & GMODE_A) paint_current(r.p, r.g);
    } else {
        // Nothing to repaint: paint() uses the field's own attribute or the group's high, not
        // normal.
        g.normal = static_cast<uint8_t>(a);
    }
    return QEL_OK;
}

int cmd_gp(const std::string& ops) {
    Ref r;
    int rc = group_operand(or_current(ops), &r);
    if (rc) return rc;
    Group& g = *group_of(r);
    for (size_t i = 0; i < g.fields.size(); i++) paint(Ref{r.p, r.g, static_cast<int>(i)});
    return QEL_OK;
}

int cmd_go(const std::string& ops) {
    Ref r;
    int ch;
    int rc = group_number(ops, &r, &ch);
    if (rc) return rc;
    Group& g = *group_of(r);
    // fill() changes the shown text, not a bound buffer, so a later GP brings the buffer's value
    // back.
    for (size_t i = 0; i < g.fields.size(); i++) fill(Ref{r.p, r.g, static_cast<int>(i)}, ch);
    return QEL_OK;
}

int cmd_gw(const std::string& ops) {
    Ref r;
    // Only the result code matters: it tells whether the group exists, and the Ref is dropped.
    return group_operand(split(ops, ',', 2)[0], &r);
}

}  // namespace qeldrv
