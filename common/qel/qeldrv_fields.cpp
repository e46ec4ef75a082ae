// The field commands: text, attribute and fill of one field, hiding it,
// its name and shown text, counting fields by name prefix, and its modes.
#include <algorithm>
#include <cctype>

#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

// Commands here resolve their operand to a Ref and then work on the Field it points to in the
// shared driver state; a name that does not resolve ends the command with its error code before
// anything changes. Drawing skips a hidden field, so FP clears that flag before it paints. FP also
// paints without a refresh, so a bound field shows the given text until a later refresh takes the
// buffer's value again.
int cmd_fp(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    std::string text;
    if ((rc = text_operand(o[1], &text))) return rc;
    Field& f = *field_of(r);
    f.text = pad(text, f.width());
    f.hidden = false;   // a hidden field shown again is reached by the moves again
    paint(r, false);
    return QEL_OK;
}

int cmd_fv(const std::string& ops) {
    Ref r;
    int a;
    int rc = field_number(ops, &r, &a);
    if (rc) return rc;
    if (a > 255) return QEL_ESYNTAX;
    Field& f = *field_of(r);
    f.attr = static_cast<uint8_t>(a);
    refresh_text(f);
    // Drawn in its own attribute even when mode A would highlight the field; the highlight returns
    // with the next paint().
    draw(f, f.attr);
    return QEL_OK;
}

int cmd_fo(const std::string& ops) {
    Ref r;
    int ch;
    int rc = field_number(ops, &r, &ch);
    if (rc) return rc;
    fill(r, ch);
    return QEL_OK;
}

int cmd_fk(const std::string& ops) {
    Ref r;
    int rc = field_operand(ops, &r);
    if (rc) return rc;
    Field& f = *field_of(r);
    // Each cell keeps its attribute and only the character is blanked; f.text stays as it was.
    for (int i = 0; i < f.width(); i++) con_put(f.row(i), f.col(i), ' ', con_get(f.row(i), f.col(i)).attr);
    f.hidden = true;
    return QEL_OK;
}

int cmd_fq(const std::string& ops) {
    Ref r;
    int rc = field_operand(or_current(ops), &r);
    return rc ? rc : answer(field_of(r)->name);
}

int cmd_fa(const std::string& ops) {
    Ref r;
    int rc = field_operand(or_current(ops), &r);
    if (rc) return rc;
    QelValue out;
    // Fetched after the field operand, whose '$' parts take their arguments first.
    if (!fetch_out(&out)) return QEL_EARG;
    Field& f = *field_of(r);
    refresh_text(f);
    return write_out(out, f.text, true);
}

// Counts of the fields whose names begin with the prefix: rows they lie on, and fields.
int cmd_fc(const std::string& ops) {
    std::vector<std::string> parts;
    int rc = name_parts(ops, &parts);
    if (rc) return rc;
    if (parts.empty() || parts.size() > 3) return QEL_ESYNTAX;
    std::string prefix = upper(parts.back());
    // With '*' as the field, resolve_field finds just the group. QEL_ENOCUR is let through because
    // a group without a current field still sets r.g.
    parts.back() = "*";
    Ref r;
    rc = resolve_field(parts, &r);
    if (rc && rc != QEL_ENOCUR) return rc;
    if (r.g < 0) return QEL_ENOCUR;
    const Group& g = *group_of(r);
    std::vector<int> rows;
    int fields = 0;
    for (const Field& f : g.fields) {
        if (upper(f.name).compare(0, prefix.size(), prefix) != 0) continue;
        fields++;
        // Only a field's first row counts: matches on rows 3, 3 and 5 answer 2 rows and 3 fields.
        if (std::find(rows.begin(), rows.end(), f.r1) == rows.end()) rows.push_back(f.r1);
    }
    return answer_words(static_cast<int>(rows.size()), fields);
}

int cmd_fm(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    Field& f = *field_of(r);
    return mode_letters(o[1], [&](char c, bool on) {
        int l = std::tolower(static_cast<unsigned char>(c));
        if (l < 'a' || l > 'z') return false;
        // 'a' is bit 0, so 'c' or 'C' gives 1 << 2 = 4.
        uint32_t bit = 1u << (l - 'a');
        f.modes = on ? (f.modes | bit) : (f.modes & ~bit);
        return true;
    });
}

}  // namespace qeldrv
