// What the parts of the screen driver share: its state, the arguments of the
// current call, name lookup, field painting, and the command routines the
// parser (qeldrv.cpp) dispatches to. Panels are kept in load order; each has
// its groups, each group its fields and its own current field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/qel/panel.h"   // the group mode bits
#include "common/qel/qeldrv.h"
#include "platform/console/console.h"

namespace qeldrv {

struct Field {
    std::string name;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;   // absolute screen corners
    uint32_t modes = 0;
    uint8_t attr = 7;
    bool hidden = false;
    std::string text;                     // what the field shows, width characters
    bool bound = false;
    char* bind = nullptr;
    uint16_t bind_len = 0;                // bytes, terminator included
    bool bind_rw = false;
    std::string help;

    int width() const { return (r2 - r1 + 1) * (c2 - c1 + 1); }
    // The screen cell of the field's i-th character (row by row).
    int row(int i) const { return r1 + i / (c2 - c1 + 1); }
    int col(int i) const { return c1 + i % (c2 - c1 + 1); }
};

struct Group {
    std::string name;
    uint16_t modes = 0;
    uint8_t normal = 0x07, high = 0x70;
    uint16_t freq = 200, dur = 2;         // the edge tone: the error beep unless the panel gives one
    std::string help;
    std::vector<Field> fields;
    int cur = 0;
};

struct Panel {
    std::string name;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    std::string help;
    std::vector<Group> groups;
    int cur = 0;
    std::string prev;                     // the panel current before this one was loaded
};

struct Box {
    bool set = false;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
};

// The screen beneath a pop-up, and the part of it the pop-up covers: "SR"
// puts back only that part, so what was written elsewhere meanwhile stays.
struct SavedScreen {
    std::vector<ConCell> cells;
    int r1 = 0, c1 = 0, r2 = CON_ROWS - 1, c2 = CON_COLS - 1;
};

struct Driver {
    bool started = false;
    std::vector<std::string> panel_dirs;
    std::vector<Panel> panels;
    int cur = -1;
    std::vector<SavedScreen> saved;
    Box box;
    int pos = 0;                          // edit cursor in the current field
    bool insert = false, em_r = false, em_x = false, em_b = false, em_n = false;
    bool mode_v = false;
};

extern Driver D;

// ---- the current call ----
extern QelFetch g_fetch;
extern bool g_tracing;
extern std::string g_trace;
extern bool g_cursor;                     // the hardware cursor follows the edit cursor

void trace(const std::string& text);

// ---- text ----
std::string upper(std::string s);
bool same(const std::string& a, const std::string& b);
std::string trim(const std::string& s);
std::vector<std::string> split(const std::string& s, char sep, size_t max_parts = 64);
size_t bounded_len(const char* p, size_t size);

// ---- arguments and operands (qeldrv_args.cpp) ----
bool fetch(int request, QelValue* v);
bool fetch_number(int* n);
bool fetch_text(std::string* text);
// An output buffer or word pointer; what is written is traced by write_out/write_word.
bool fetch_out(QelValue* v);
// A data pointer for a binding, shown in the trace with `len` bytes of its text.
bool fetch_data(QelValue* v, size_t len);
int write_out(const QelValue& v, const std::string& text, bool cut);
int write_word(const QelValue& v, int value);
// The next output buffer gets `text` whole.
int answer(const std::string& text);
// The next two word pointers get `a` and `b`.
int answer_words(int a, int b);
// An output that cannot take what is to be written.
int no_buffer();
// A number operand: digits or '$', '+' counting from `base`.
int number(const std::string& op, int base, int* out);
// Exactly two number operands "a,b".
int two_numbers(const std::string& ops, int* a, int* b);
// A screen position "row,col".
int position_operand(const std::string& ops, int* row, int* col);
// A text operand: literal, or '$'.
int text_operand(const std::string& op, std::string* out);
// A name operand: parts separated by '.', each literal, '*' or '$'.
int name_parts(const std::string& op, std::vector<std::string>* parts);
// An empty name operand stands for the current one.
std::string or_current(const std::string& op);

// Mode letters, '+' and '-' switching the ones after them on or off, blanks
// passed over; `letter(c, on)` is false for a letter it does not know.
template <class F>
int mode_letters(const std::string& s, F letter) {
    bool on = true;
    for (char c : s) {
        if (c == '+') on = true;
        else if (c == '-') on = false;
        else if (c == ' ') continue;
        else if (!letter(c, on)) return QEL_ESYNTAX;
    }
    return QEL_OK;
}

// ---- lookups (qeldrv_state.cpp) ----
struct Ref {
    int p = -1, g = -1, f = -1;
};

template <class T>
bool in_range(int i, const std::vector<T>& items) {
    return i >= 0 && i < static_cast<int>(items.size());
}

int find_panel(const std::string& name);
Panel* panel_of(const Ref& r);
Group* group_of(const Ref& r);
Field* field_of(const Ref& r);
Ref current();
// panel, group (panel.group) or '*'.
int resolve_panel(const std::string& name, int* p);
int resolve_group(const std::vector<std::string>& parts, Ref* r);
int resolve_field(const std::vector<std::string>& parts, Ref* r);
int field_operand(const std::string& op, Ref* r);
int group_operand(const std::string& op, Ref* r);
// "name,number": the field (group) and the number after it.
int field_number(const std::string& ops, Ref* r, int* n);
int group_number(const std::string& ops, Ref* r, int* n);
// Makes the edit cursor start the current field again.
void cursor_home();

// ---- field contents and painting (qeldrv_paint.cpp) ----
std::string bound_value(const Field& f);
std::string pad(std::string s, int width);
// The text the editing commands work on.
std::string value(const Field& f);
size_t capacity(const Field& f);
bool editable(const Field& f);
void set_value(Field& f, const std::string& v);
// A bound field's text taken again from its binding.
void refresh_text(Field& f);
void draw(const Field& f, uint8_t attr);
// Repaints a field; `refresh` takes its text from its binding first.
void paint(const Ref& r, bool refresh = true);
void paint_current(int p, int g);
// Fills a field's text with one character and shows it.
void fill(const Ref& r, int ch);
void place_cursor();

// ---- field moves (qeldrv_moves.cpp) ----
// One step of "FS": -1 when there is no field to go to, -2 for an unknown letter.
int step(const Group& g, int from, char letter);
// Makes field r current (its group and panel too) and repaints as mode A asks.
void select(const Ref& r);

// ---- the commands ----
// panels and pop-ups (qeldrv_panels.cpp)
int cmd_pl(const std::string& ops);
int cmd_ps(const std::string& ops);
int cmd_pk(const std::string& ops);
int cmd_pr(const std::string& ops);
int cmd_sr();
// groups (qeldrv_groups.cpp)
int cmd_gs(const std::string& ops);
int cmd_gm(const std::string& ops);
int cmd_gr(const std::string& ops);
int cmd_group_attr(const std::string& ops, bool high);
int cmd_gp(const std::string& ops);
int cmd_go(const std::string& ops);
int cmd_gw(const std::string& ops);
// fields (qeldrv_fields.cpp, qeldrv_moves.cpp)
int cmd_fs(const std::string& ops);
int cmd_fl(const std::string& ops);
int cmd_fp(const std::string& ops);
int cmd_fv(const std::string& ops);
int cmd_fo(const std::string& ops);
int cmd_fk(const std::string& ops);
int cmd_fq(const std::string& ops);
int cmd_fa(const std::string& ops);
int cmd_fc(const std::string& ops);
int cmd_fm(const std::string& ops);
// bindings (qeldrv_bind.cpp)
int cmd_ex(const std::string& ops);
int cmd_fx(const std::string& ops);
// editing (qeldrv_edit.cpp)
int cmd_ec(const std::string& ops);
int cmd_em(const std::string& ops);
int edit(char verb, const std::string& ops);
// boxes, cells, cursor and tones (qeldrv_cells.cpp)
int cmd_box(char verb, const std::string& ops);
int cmd_cr(const std::string& ops);
int cmd_m(const std::string& ops);
int cmd_t(const std::string& ops);
int cmd_a(const std::string& ops);

}  // namespace qeldrv
