// kittest: headless runs of the kit's services over kittest.wmb (Z:) and the
// kit's own file. The first argument names what to run; what it finds goes
// to the standard output, one line each. Between steps it waits for a key
// (the script snaps the screen there).
#include <cstddef>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/le.h"
#include "platform/console/console.h"
#include "tvbuy/kit/kitarea.h"
#include "tvbuy/kit/kitfile.h"
#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitlist.h"
#include "tvbuy/kit/kitmem.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitprint.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/kittrace.h"
#include "tvbuy/kit/kitwin.h"
#include "tvbuy/kit/windraw.h"

namespace {

// Flushed line by line, so that each result is out before the program waits for a key or ends.
void say(const std::string& s) {
    std::printf("%s\n", s.c_str());
    std::fflush(stdout);
}

void pause() { wk_getkey(); }

int messages(int argc, char** argv) {
    for (int i = 2; i < argc; i++) {
        int n = std::atoi(argv[i]);
        uint32_t before = con_ticks_since_midnight();
        // 600 has a text and a number in its format and 604 a number; the others are shown without
        // arguments.
        int key = n == 600 ? wk_message(n, "text", 42) : n == 604 ? wk_message(n, 7) : wk_message(n);
        // The clock is read before the pause, so the ticks cover the message's own delay and key
        // and not the wait after it.
        say("message " + std::to_string(n) + " key " + std::to_string(key) + " up " +
            std::to_string(wk_message_up()) + " ticks " + std::to_string(con_ticks_since_midnight() - before));
        pause();
    }
    return 0;
}

// Asks for the same removal after each of two messages, so that the two printed lines differ only
// through the messages' own levels.
int levels() {
    wk_message(608);
    wk_message_remove(16);
    say("level 16 up " + std::to_string(wk_message_up()));
    pause();
    wk_message(609);
    wk_message_remove(16);
    say("level 8 up " + std::to_string(wk_message_up()));
    pause();
    return 0;
}

// Builds a table in memory that holds the single number 700, hence the same first and last number
// and a count of 1. The lookup before it is added shows that the number was unknown until then.
int added_table() {
    WmbObject t;
    t.type = WMB_MESSTAB;
    t.rec.assign(18, 0);
    wmb_set16(&t.rec, MT_FIRST, 700);
    wmb_set16(&t.rec, MT_LAST, 700);
    wmb_set16(&t.rec, MT_COUNT, 1);
    WmbMessage m;
    m.rec.assign(WMB_MESSAGE_REC, 0);
    le_put16(m.rec.data() + MSG_NUMBER, 700);
    m.rec[MSG_FLAGS] = MSGF_WAIT;
    m.text = countstr("from the added table");
    t.messages.push_back(m);
    std::string text;
    say(std::string("before ") + (wk_message_format(700, {}, &text) ? "found" : "absent"));
    wk_add_messtab(&t);
    // No pause follows, as MSGF_WAIT makes the message wait for a key itself.
    wk_message(700);
    return 0;
}

int nest() {
    const char* names[] = {"box1", "box2", "box3", "box4", "box5"};
    KitWindow w[5];
    // Fills the screen so that neighbouring cells differ in letter and in attribute: row 1, column
    // 2 gets 'd' and attribute 9. A cell put back in the wrong place then shows.
    for (int r = 0; r < CON_ROWS; r++)
        for (int c = 0; c < CON_COLS; c++) con_put(r, c, uint8_t('a' + (r + c) % 26), uint8_t((r * 7 + c) % 256));
    pause();
    for (int i = 0; i < 5; i++) {
        w[i] = wk_window(wk_find_any(names[i], WMB_WINDOW));
        wk_draw(&w[i]);
        wk_write(w[i].at.row + 1, w[i].at.col + 2, 10, names[i], 0x0e);
        pause();
    }
    // Last drawn, first erased. Each window kept the screen with the earlier ones on it, so
    // another order would bring back parts of windows already gone.
    for (int i = 4; i >= 0; i--) {
        wk_erase(&w[i]);
        pause();
    }
    return 0;
}

void hook() { say("write hook"); }

int files() {
    // Set before the file is written, so that a full disk is reported from the first failing write
    // on.
    wk_write_hook(hook);
    KitFile f;
    if (wk_fopen("STRS.DAT", WK_CREATE, &f) != 0) return 3;
    // Writes a text, an empty text and an absent one, which must stay three different things when
    // read back. The && stops at the first that fails.
    bool ok = wk_write_countstr(&f, countstr("abc")) && wk_write_countstr(&f, countstr("")) &&
              wk_write_countstr(&f, countstr_none());
    char big[3000];
    std::memset(big, 'x', sizeof big);
    // Three records of 1000 bytes. The result counts records, not bytes: 3 when all went out.
    size_t n = wk_fwrite(big, 1000, 3, &f);
    wk_fclose(&f);
    say("strings written " + std::to_string(ok) + " records " + std::to_string(n));
    if (wk_fopen("STRS.DAT", WK_READ, &f) != 0) return 4;
    // Reads the three strings and stops short of the big block, so the position said afterwards is
    // the length of the strings alone.
    for (int i = 0; i < 3; i++) {
        CountStr s;
        bool got = wk_read_countstr(&f, &s);
        say("read " + std::to_string(got) + " present " + std::to_string(s.present) + " \"" + s.text + "\"");
    }
    say("tell " + std::to_string(wk_ftell(&f)));
    wk_fclose(&f);
    return 0;
}

void mark(int page, int pages, void*) { say("mark " + std::to_string(page) + " of " + std::to_string(pages)); }

int print() {
    KitWindow w = wk_window(wk_find_any("pagew", WMB_WINDOW));
    // Seven lines do not divide evenly by the 3 of a page, which leaves a short last page to be
    // tried.
    for (int i = 1; i <= 7; i++) w.body.push_back("line " + std::to_string(i));
    KitFile f;
    if (wk_fopen("PAGES.TXT", WK_CREATE, &f) != 0) return 3;
    say("pages " + std::to_string(wk_print_body(w, &f, 3, mark, nullptr)));
    wk_fclose(&f);
    return 0;
}

int pages() {
    KitWindow w = wk_window(wk_find_any("pagew", WMB_WINDOW));
    for (int i = 1; i <= 7; i++) w.body.push_back("line " + std::to_string(i));
    // The window is not drawn beforehand; wk_show_pages does that when it finds it undrawn.
    say("ended by " + std::to_string(wk_show_pages(&w, mark, nullptr)));
    return 0;
}

int lists(int argc, char** argv) {
    for (const std::string& n : wk_file_list(argc > 2 ? argv[2] : "*.*")) say("file " + n);
    KitBits b = wk_make_bits(20);
    for (int i : {0, 2, 3, 17}) wk_bit_set(&b, i);
    // Clears a bit that is set and then sets it again. It has to be in the printed combination
    // once, as if it had never been cleared.
    wk_bit_set(&b, 2, false);
    wk_bit_set(&b, 2);
    say("combination " + wk_combination_list(b));
    wk_free_bits(&b);
    // The count is read after the release to show that it went back to 0.
    say("freed " + std::to_string(b.count));
    return 0;
}

int memory(int argc, char** argv) {
    // Without numbers on the command line one block of one byte is asked for.
    size_t count = argc > 2 ? size_t(std::atol(argv[2])) : 1, size = argc > 3 ? size_t(std::atol(argv[3])) : 1;
    void* p = wk_alloc(count, size, "kittest");
    say(p ? "block" : "none");
    if (p) {
        bool zero = true;
        // Looks at each byte of the block, so a single one that is not zero makes the answer 0.
        for (size_t i = 0; i < count * size; i++) zero &= static_cast<uint8_t*>(p)[i] == 0;
        say("zero " + std::to_string(zero));
        wk_release(p, "kittest");
    }
    char* s = wk_strdup("copied", "kittest");
    // Counts the blocks out while the copy is still held. The block above, if there was one, has
    // been released by then.
    say(std::string("copy ") + (s ? s : "none") + " out " + std::to_string(wk_blocks_out()));
    wk_release(s, "kittest");
    return 0;
}

// Leaves the box and a message in the message window up together, so that one picture shows the
// attributes of both.
int screen() {
    KitWindow w = wk_window(wk_find_any("box1", WMB_WINDOW));
    wk_draw(&w);
    wk_message(601);
    pause();
    return 0;
}

// The form: a value record with one value per field kind.
struct Values {
    // Ten characters and the closing zero; the descriptor is given this size.
    char text[11];
    int16_t number;
    int32_t big;
    uint16_t pick;
};

// One check for all the fields, which tells the value's type from the field's name. It refuses the
// text "bad", an integer below 10, a long above 1000000 and choice 2, so each kind has a value to
// be refused with. The result is 1 to take the value and 0 to refuse it.
int check_field(KitForm*, KitField* f, const void* v) {
    bool ok = true;
    std::string shown;
    if (f->name == "f_text") {
        shown = static_cast<const char*>(v);
        ok = shown != "bad";
    } else if (f->name == "f_int") {
        int16_t x;
        // Copied out rather than read through a cast, as the pointer carries no promise of the
        // type's alignment.
        std::memcpy(&x, v, 2);
        shown = std::to_string(x);
        ok = x >= 10;
    } else if (f->name == "f_long") {
        int32_t x;
        std::memcpy(&x, v, 4);
        shown = std::to_string(x);
        ok = x <= 1000000;
    } else {
        uint16_t x;
        std::memcpy(&x, v, 2);
        shown = std::to_string(x);
        ok = x != 2;
    }
    say("check " + f->name + " " + shown + (ok ? " taken" : " refused"));
    return ok ? 1 : 0;
}

// False while the fields are first loaded and true during the edit, so the output lists the
// formatting that the edit causes and not the first filling.
bool g_log_format = false;

// Turns the value into text by the field's name and leaves the writing to wk_format_field. A name
// other than the two tested is read as a 16-bit number, which suits f_int; f_pick is bound without
// a formatter and does not come here.
int format_field(KitWindow* w, KitField* f, const void* v, int attr) {
    char buf[64];
    if (f->name == "f_text") std::snprintf(buf, sizeof buf, "%s", static_cast<const char*>(v));
    else if (f->name == "f_long") {
        int32_t x;
        std::memcpy(&x, v, 4);
        std::snprintf(buf, sizeof buf, "%10d", x);
    } else {
        int16_t x;
        std::memcpy(&x, v, 2);
        std::snprintf(buf, sizeof buf, "%6d", x);
    }
    if (g_log_format) say("format " + f->name);
    return wk_format_field(w, f, buf, attr);
}

void hook_field(KitForm*, KitField* f, void*) { say("hook " + f->name); }

int form() {
    Values v{};
    std::strcpy(v.text, "start");
    v.number = 12;
    v.big = 7;
    v.pick = 0;
    KitWindow w = wk_window(wk_find_any("formw", WMB_WINDOW));
    // The descriptors below hold offsets into this record and not addresses, so the record must be
    // the attached one and must live as long as the form.
    wk_attach(&w, &v);
    KitForm f = wk_form(&w);
    KitDescriptor text, number, big, pick;
    text.type = KT_TEXT;
    text.offset = offsetof(Values, text);
    text.size = sizeof v.text;
    number.type = KT_INT;
    number.offset = offsetof(Values, number);
    big.type = KT_LONG;
    big.offset = offsetof(Values, big);
    pick.type = KT_CHOICE;
    pick.offset = offsetof(Values, pick);   // the texts come from the screen file
    wk_bind(wk_field(&f, "f_text"), &text, check_field, format_field, hook_field);
    wk_bind(wk_field(&f, "f_int"), &number, check_field, format_field, hook_field);
    wk_bind(wk_field(&f, "f_long"), &big, check_field, format_field, hook_field);
    // No formatter is given for the choice, unlike the three fields above.
    wk_bind(wk_field(&f, "f_pick"), &pick, check_field, nullptr, hook_field);
    wk_draw(&w);
    wk_load_fields(&f);
    g_log_format = true;
    int key = wk_edit(&f);
    // Printed from the record itself, which shows whether the values taken in the form arrived
    // there.
    say("end " + std::to_string(key) + " text " + v.text + " number " + std::to_string(v.number) + " long " +
        std::to_string(v.big) + " pick " + std::to_string(v.pick));
    pause();
    return 0;
}

// The number field of the form as a real: each value taken is said.
struct RealValues {
    char text[11];
    double real;
    int32_t big;
    uint16_t pick;
};

// Prints the value as the hook receives it, before the edit has ended; the final line in real_form
// then gives what stayed in the record.
void hook_real(KitForm*, KitField*, void* v) {
    double x;
    std::memcpy(&x, v, sizeof x);
    char buf[32];
    std::snprintf(buf, sizeof buf, "hook real %g", x);
    say(buf);
}

// Uses the same window as form, but binds its integer field to a double. The other fields get no
// callbacks, so the lines printed during the edit come from the real field.
int real_form() {
    RealValues v{};
    std::strcpy(v.text, "start");
    v.real = 1;
    KitWindow w = wk_window(wk_find_any("formw", WMB_WINDOW));
    wk_attach(&w, &v);
    KitForm f = wk_form(&w);
    KitDescriptor text, real, big, pick;
    text.type = KT_TEXT;
    text.offset = offsetof(RealValues, text);
    text.size = sizeof v.text;
    real.type = KT_REAL;
    real.offset = offsetof(RealValues, real);
    big.type = KT_LONG;
    big.offset = offsetof(RealValues, big);
    pick.type = KT_CHOICE;
    pick.offset = offsetof(RealValues, pick);
    wk_bind(wk_field(&f, "f_text"), &text);
    wk_bind(wk_field(&f, "f_int"), &real, nullptr, nullptr, hook_real);
    wk_bind(wk_field(&f, "f_long"), &big);
    wk_bind(wk_field(&f, "f_pick"), &pick);
    wk_draw(&w);
    wk_load_fields(&f);
    int key = wk_edit(&f);
    char buf[64];
    std::snprintf(buf, sizeof buf, "end %d real %g long %d", key, v.real, int(v.big));
    say(buf);
    return 0;
}

int menu() {
    WmbDirectory* d = wk_directories()[0];
    KitMenu m = wk_menu(d, *wk_find_any("tmenu", WMB_MENU));
    // Entries are counted from 0, so 3 is the fourth, whose texts are replaced before the menu is
    // first run.
    wk_menu_set(&m, 3, "Fourth", "FO", "Set at run time");
    // The same menu object is run five times, and the script has to end each run with a key. The
    // value chosen and the way the run ended are printed for each.
    for (int i = 0; i < 5; i++) {
        int end = 0;
        int value = wk_menu_run(&m, &end);
        say("menu " + std::to_string(value) + " end " + std::to_string(end));
    }
    return 0;
}

struct Row {
    int32_t num;
    char name[12];
};

// Rows formatted since it was last set to 0. The area loop clears it before each key, so the
// number printed tells how much that key made the area draw again.
int g_formatted = 0;

// With columns, the name goes to the second and the number to the first, whose result is returned.
// An area without columns gets the number in the row field itself, and the name is not shown.
int format_row(KitWindow* w, KitField* row, const void* v, int attr) {
    const Row* r = static_cast<const Row*>(v);
    g_formatted++;
    char num[16];
    std::snprintf(num, sizeof num, "%6d", r->num);
    KitField* c0 = wk_area_column(row, 0);
    KitField* c1 = wk_area_column(row, 1);
    if (c1) wk_format_field(w, c1, r->name, attr);
    return c0 ? wk_format_field(w, c0, num, attr) : wk_format_field(w, row, num, attr);
}

void hook_row(KitForm*, KitField* row, void* v) {
    Row* r = static_cast<Row*>(v);
    // The rows made at the start are numbered from 1, so a 0 marks a row not yet filled in. It
    // gets its place plus one: the row at index 30 becomes number 31.
    if (r->num == 0) {
        r->num = row->row + 1;
        std::snprintf(r->name, sizeof r->name, "added");
    }
    say("hook row " + std::to_string(row->row) + " " + std::to_string(r->num));
}

int area(const char* name, int rows) {
    std::vector<Row> data(static_cast<size_t>(rows));
    for (int i = 0; i < rows; i++) {
        data[size_t(i)].num = i + 1;
        std::snprintf(data[size_t(i)].name, sizeof data[size_t(i)].name, "row %d", i + 1);
    }
    // "rows2" is stored in the screen file under another object type than "rows", and the lookup
    // needs the right one.
    const WmbObject* def = wk_find_any(name, std::strcmp(name, "rows2") == 0 ? WMB_WA2 : WMB_WA);
    KitArea a = wk_area(def, nullptr);
    say("columns " + std::to_string(a.columns.size()) + " heading " + std::to_string(a.heading.size()));
    wk_area_bind(&a, format_row, hook_row);
    // The area gets the address of the records and the size of one, so data must not grow or move
    // while the area is in use.
    wk_area_attach(&a, rows, sizeof(Row), data.data());
    int key = 0;
    a.current = 0;
    wk_area_draw(&a);
    for (;;) {
        g_formatted = 0;
        key = wk_getkey();
        bool done = wk_area_key(&a, key);
        // Said before the loop may end, so the key that ends it is reported as well.
        say("key " + std::to_string(key) + " current " + std::to_string(a.current) + " top " +
            std::to_string(a.top) + " count " + std::to_string(a.count) + " formatted " + std::to_string(g_formatted));
        if (done) break;
    }
    wk_area_free(&a);
    return 0;
}

}  // namespace

// Takes the kit's options out first, so that argv[1] names the run wherever the options stood.
// Exit codes tell the failures apart: 9 when the program's screen file does not open, 8 when the
// kit does not start, 2 for a name not known here, and 3 or 4 from a run whose file could not be
// created or opened again.
int main(int argc, char** argv) {
    KitOptions opt;
    argc = wk_parse_options(argc, argv, &opt);
    say("arguments " + std::to_string(argc));
    WmbDirectory prog;
    if (wmb_open("Z:\\KITTEST.WMB", &prog) != 0) return 9;
    Kit kit;
    if (int rc = wk_start(opt, &prog, &kit)) {
        say("start " + std::to_string(rc));
        return 8;
    }
    std::string what = argc > 1 ? argv[1] : "";
    int rc = 2;
    if (what == "messages") rc = messages(argc, argv);
    else if (what == "levels") rc = levels();
    else if (what == "table") rc = added_table();
    else if (what == "find") {
        say(wk_find_any(argv[2], WMB_WINDOW) ? "found" : "none");
        rc = 0;
    } else if (what == "nest") rc = nest();
    else if (what == "files") rc = files();
    else if (what == "print") rc = print();
    else if (what == "pages") rc = pages();
    else if (what == "lists") rc = lists(argc, argv);
    else if (what == "memory") rc = memory(argc, argv);
    else if (what == "screen") rc = screen();
    else if (what == "form") rc = form();
    else if (what == "real") rc = real_form();
    else if (what == "menu") rc = menu();
    else if (what == "area") rc = area("rows", 500);
    else if (what == "area2") rc = area("rows2", 30);
    else if (what == "trace") {
        // Without -debug this writes nothing, and the run goes straight to the pause.
        wk_trace("trace %s %d", "line", 5);
        pause();
        rc = 0;
    } else if (what == "key") {
        say("key " + std::to_string(wk_getkey()));
        rc = 0;
    }
    // Freed after the run is over, because the windows, menus and areas use objects that lie in
    // this directory.
    wmb_free(&prog);
    con_shutdown();
    return rc;
}
