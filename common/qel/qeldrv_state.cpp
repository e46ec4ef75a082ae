// The screen driver's state and how commands name what they work on:
// panels, groups (panel.group) and fields (panel.group.field), '*' for the
// current one. A group or field name matches exactly first, then ignoring case.
#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

// Operands become a Ref of panel, group and field indices, resolved from the outside in: a field
// lookup first resolves its group, and that its panel. An omitted outer part means the current
// one. Indices stay -1 where nothing was found, and the code returned tells a missing current item
// (QEL_ENOCUR) from an unknown name (QEL_ENOTFOUND).
Driver D;

namespace {

template <class T>
int find_named(const std::vector<T>& items, const std::string& name) {
    // Two passes let an exact match win over an earlier one that differs in case: with "Ok" before
    // "OK", asking for "OK" finds the second.
    for (size_t i = 0; i < items.size(); i++)
        if (items[i].name == name) return static_cast<int>(i);
    for (size_t i = 0; i < items.size(); i++)
        if (same(items[i].name, name)) return static_cast<int>(i);
    return -1;
}

// The item `name` of `items`, or for '*' the current one `cur`.
template <class T>
int pick(const std::vector<T>& items, int cur, const std::string& name, int* out) {
    if (name == "*") {
        // The current index may be out of range, as in a group with no fields, where cur is 0.
        if (!in_range(cur, items)) return QEL_ENOCUR;
        *out = cur;
    } else if ((*out = find_named(items, name)) < 0) {
        return QEL_ENOTFOUND;
    }
    return QEL_OK;
}

using Resolver = int (*)(const std::vector<std::string>&, Ref*);

int name_operand(const std::string& op, Resolver resolve, Ref* r) {
    std::vector<std::string> parts;
    int rc = name_parts(op, &parts);
    return rc ? rc : resolve(parts, r);
}

int name_number(const std::string& ops, Resolver resolve, Ref* r, int* n) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    // The name is resolved before the number is read, so '$' arguments are taken in the order
    // written.
    int rc = name_operand(o[0], resolve, r);
    return rc ? rc : number(o[1], 0, n);
}

}  // namespace

int find_panel(const std::string& name) {
    for (size_t i = 0; i < D.panels.size(); i++)
        if (same(D.panels[i].name, name)) return static_cast<int>(i);
    return -1;
}

Panel* panel_of(const Ref& r) { return r.p >= 0 ? &D.panels[r.p] : nullptr; }
Group* group_of(const Ref& r) { return r.g >= 0 ? &D.panels[r.p].groups[r.g] : nullptr; }
// These pointers lead into the driver's vectors, so loading or removing a panel invalidates them.
// The outer indices must be set whenever an inner one is.
Field* field_of(const Ref& r) { return r.f >= 0 ? &D.panels[r.p].groups[r.g].fields[r.f] : nullptr; }

// Fills in as many levels as exist; callers check r.f or r.g for -1.
Ref current() {
    Ref r;
    if (D.cur < 0) return r;
    r.p = D.cur;
    Panel& p = D.panels[r.p];
    if (!in_range(p.cur, p.groups)) return r;
    r.g = p.cur;
    Group& g = p.groups[r.g];
    if (in_range(g.cur, g.fields)) r.f = g.cur;
    return r;
}

int resolve_panel(const std::string& name, int* p) {
    if (name == "*") *p = D.cur;
    else *p = find_panel(name);
    if (*p < 0) return name == "*" ? QEL_ENOCUR : QEL_ENOTFOUND;
    return QEL_OK;
}

int resolve_group(const std::vector<std::string>& parts, Ref* r) {
    if (parts.size() > 2) return QEL_ESYNTAX;
    // One part is a group of the current panel, two are panel and group. parts must not be empty,
    // as its last element is read.
    int rc = resolve_panel(parts.size() == 2 ? parts[0] : "*", &r->p);
    if (rc) return rc;
    const Panel& p = D.panels[r->p];
    return pick(p.groups, p.cur, parts.back(), &r->g);
}

int resolve_field(const std::vector<std::string>& parts, Ref* r) {
    if (parts.empty() || parts.size() > 3) return QEL_ESYNTAX;
    std::vector<std::string> gparts(parts.begin(), parts.end() - 1);
    // "F" is looked up as "*" and "F", in the current group of the current panel.
    if (gparts.empty()) gparts.push_back("*");
    int rc = resolve_group(gparts, r);
    if (rc) return rc;
    const Group& g = *group_of(*r);
    // When this fails, r still holds the panel and group, which FC relies on.
    return pick(g.fields, g.cur, parts.back(), &r->f);
}

int field_operand(const std::string& op, Ref* r) { return name_operand(op, resolve_field, r); }
int group_operand(const std::string& op, Ref* r) { return name_operand(op, resolve_group, r); }

int field_number(const std::string& ops, Ref* r, int* n) { return name_number(ops, resolve_field, r, n); }
int group_number(const std::string& ops, Ref* r, int* n) { return name_number(ops, resolve_group, r, n); }

void cursor_home() {
    D.pos = 0;
    g_cursor = true;
}

}  // namespace qeldrv
