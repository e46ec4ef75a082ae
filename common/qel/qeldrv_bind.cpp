// Bindings: a field showing a caller's buffer ("EX"), and "FX", which binds
// one field or moves the bindings of a column (row) by one field.
#include <algorithm>

#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

namespace {

// The field keeps the caller's pointer, not a copy, so the buffer must outlive the binding. A null
// pointer leaves the field bound with length 0.
void bind(Field& f, const QelValue& v, int len) {
    if (v.size && static_cast<size_t>(len) > v.size) len = static_cast<int>(v.size);
    f.bound = true;
    f.bind = static_cast<char*>(v.ptr);
    f.bind_len = v.ptr ? static_cast<uint16_t>(len) : 0;
    f.bind_rw = v.writable;
}

}  // namespace

int cmd_ex(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    Field& f = *field_of(r);
    // Without a length operand: the field's width and one byte for the NUL.
    int len = f.width() + 1;
    bool read_only = true;
    if (o.size() == 2) {
        if ((rc = number(o[1], 0, &len))) return rc;
        read_only = false;
    }
    QelValue v;
    if (!fetch_data(&v, static_cast<size_t>(len))) return QEL_EARG;
    if (read_only) v.writable = false;
    bind(f, v, len);
    paint(r);
    if (r.p == D.cur && r.g == D.panels[r.p].cur && r.f == D.panels[r.p].groups[r.g].cur) cursor_home();
    return QEL_OK;
}

int cmd_fx(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 3);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    std::string dir = upper(trim(o[1]));
    if (dir.empty()) {
        // "FX*,,length": bind the field to length bytes of data.
        if (o.size() < 3) return QEL_ESYNTAX;
        int len;
        if ((rc = number(o[2], 0, &len))) return rc;
        QelValue v;
        if (!fetch_data(&v, static_cast<size_t>(len))) return QEL_EARG;
        // Unlike EX, this does not repaint the field.
        bind(*field_of(r), v, len);
        return QEL_OK;
    }
    if (dir.size() != 1 || std::string("UDLR").find(dir[0]) == std::string::npos) return QEL_ESYNTAX;
    // The column (row) from the named field: its bindings move by one.
    Group& g = *group_of(r);
    char along = (dir[0] == 'U' || dir[0] == 'D') ? 'D' : 'R';
    uint16_t saved = g.modes;
    // Wrapping is switched off for the walk; with it step() would come round again and the loop
    // would not end.
    g.modes &= static_cast<uint16_t>(~(GMODE_U | GMODE_H));
    std::vector<int> col{r.f};
    for (int at = step(g, r.f, along); at >= 0; at = step(g, at, along)) col.push_back(at);
    g.modes = saved;
    std::vector<Field*> fs;
    uint16_t len = 0;
    for (int i : col) {
        fs.push_back(&g.fields[i]);
        // The new buffer gets the first nonzero length found along the column, or 0 when there is
        // none.
        if (!len) len = g.fields[i].bind_len;
    }
    QelValue v;
    // Fetched before anything moves, so a missing argument leaves the bindings as they were.
    if (!fetch_data(&v, len)) return QEL_EARG;
    bool towards_start = dir[0] == 'U' || dir[0] == 'L';
    // Each field now takes over from the one after it in fs. With A, B, C bound to 1, 2, 3 and a
    // new 4, U gives 2, 3, 4; D works through C, B, A and gives 4, 1, 2.
    if (!towards_start) std::reverse(fs.begin(), fs.end());
    for (size_t i = 0; i + 1 < fs.size(); i++) {
        fs[i]->bound = fs[i + 1]->bound;
        fs[i]->bind = fs[i + 1]->bind;
        fs[i]->bind_len = fs[i + 1]->bind_len;
        fs[i]->bind_rw = fs[i + 1]->bind_rw;
    }
    // back() is the far end for U and L, the named field for D and R. A column of one field just
    // gets the new buffer.
    bind(*fs.back(), v, len);
    return QEL_OK;
}

}  // namespace qeldrv
