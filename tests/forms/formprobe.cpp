// A small program for the whole-program tests of the forms and dialogues:
// the first argument names the dialogue, the others are NAME=VALUE options.
// It runs the dialogue on the test panels (in the current directory) and
// prints what the caller sees afterwards, one "name=value" line each.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/screen/elog.h"
#include "common/forms/fldchk.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/lists/llst.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/forms/nmore.h"
#include "common/forms/picklist.h"
#include "common/screen/qel.h"
#include "common/forms/qform.h"
#include "common/forms/togglepick.h"

namespace {

// Filled once by main before a dialogue starts and read through get and num. A name given twice
// keeps its last value.
std::map<std::string, std::string> opt;

// The fallback serves only a name that was not given at all: "name=" is found and returns the
// empty string. The fallback must not be null, as it becomes a std::string.
std::string get(const char* name, const char* fallback = "") {
    auto it = opt.find(name);
    return it != opt.end() ? it->second : fallback;
}
// Text that is not a number counts as 0, so "check=yes" leaves check off, and "n=" gives 0 rather
// than the fallback.
int num(const char* name, int fallback = 0) {
    auto it = opt.find(name);
    return it != opt.end() ? std::atoi(it->second.c_str()) : fallback;
}
// Unlike get, an empty value also yields the fallback, so the result is a real character even for
// "load=".
char letter(const char* name, char fallback) {
    std::string v = get(name);
    return v.empty() ? fallback : v[0];
}

void out(const char* name, const std::string& value) { std::printf("%s=%s\n", name, value.c_str()); }
void out(const char* name, int value) { std::printf("%s=%d\n", name, value); }

// "exit=337,324": the exit-key table, or null.
std::vector<int16_t> exit_table;
// The pointer refers to exit_table, so it stays good only until the next call, which rebuilds the
// table. For "337,324" the table is 337, 324, 0.
const int16_t* exit_keys() {
    std::string v = get("exit");
    if (v.empty()) return nullptr;
    exit_table.clear();
    for (size_t p = 0; p < v.size();) {
        // atoi stops at the comma by itself, so the pieces need not be cut out first.
        exit_table.push_back(static_cast<int16_t>(std::atoi(v.c_str() + p)));
        size_t comma = v.find(',', p);
        if (comma == std::string::npos) break;
        // After a trailing comma p equals the size and the loop ends without an extra entry. An
        // empty piece in the middle reads as 0, the same value as the terminator.
        p = comma + 1;
    }
    exit_table.push_back(0);
    return exit_table.data();
}

const char* const kCities[] = {"Albany", "Boston",  "Chicago", "Dallas", "Denver", "Detroit",
                               "El Paso", "Fresno", "Houston", "Miami",  "Omaha",  "Tampa"};

// A text list: n=N items "Item 01 " (a blank at offset 8 for the toggle's
// mark), or cities=1.
LLSTHEAD* text_list() {
    LLSTHEAD* list = nullptr;
    LLSTCREA(&list, 'b', 'v', 0, 0, 0);
    if (num("cities") != 0) {
        for (const char* c : kCities) LLSTADD(list, c);
        return list;
    }
    for (int i = 1; i <= num("n", 12); ++i) {
        char text[16];
        // The remainder keeps the number at two digits, so each text is nine characters long and
        // offset 8 is its last blank. Item 100 reads "Item 00".
        std::snprintf(text, sizeof text, "Item %02d  ", i % 100);
        LLSTADD(list, text);
    }
    return list;
}

// ---- the form ----

char name_buf[9], type_buf[2], amount_buf[7], note_buf[21];

// The name as last accepted: Backspace leaves fld_changed alone, so the
// name check compares the text with what it was, as a save-as name check does.
char name_seen[9];

// Zero from fldempty is not enough to skip the check here, as it is in type_check: the text must
// also equal name_seen. That changes only when fnameck accepts, so a refused name is checked again
// even when nobody has edited it.
int16_t name_check(FLDDEF** table, int16_t index) {
    char* name = table[index]->buffer;
    if (fldempty(table, index) == 0 && std::strcmp(name, name_seen) == 0) return 0;
    int16_t rc = fnameck(name);
    if (rc == 0) std::strcpy(name_seen, name);
    return rc;
}
int16_t type_check(FLDDEF** table, int16_t index) {
    if (fldempty(table, index) == 0) return 0;
    return bdarcheck(table[index]->buffer);
}
// "999" asks to finish the form at once.
int16_t amount_check(FLDDEF** table, int16_t index) {
    // Tested before fldempty, so "999" finishes the form whatever fldempty reports about the
    // field.
    if (std::strcmp(table[index]->buffer, "999") == 0) return 2;
    if (fldempty(table, index) == 0) return 0;
    return chkcls1(table[index]->buffer);
}

// The option texts are copied into fixed buffers, so with their terminators they must fit: eight
// characters for the name, one for the type, six for the amount and twenty for the note.
int run_form() {
    std::strcpy(name_buf, get("name").c_str());
    // The starting name counts as already accepted, so name_check can pass it over until its text
    // differs.
    std::strcpy(name_seen, name_buf);
    std::strcpy(type_buf, get("type").c_str());
    std::strcpy(amount_buf, get("amount").c_str());
    std::strcpy(note_buf, get("note").c_str());
    std::strcpy(top_text, get("top").c_str());
    if (num("view") != 0) mode = MODE_VIEW;
    // Each size is that of the whole buffer, terminator included, and must follow the array
    // declarations above. With amountreq=1 AMOUNT gets the same last value as NAME.
    FLDDEF fields[] = {
        {"NAME", name_buf, 9, name_check, 1},
        {"TYPE", type_buf, 2, type_check, 0},
        {"AMOUNT", amount_buf, 7, amount_check, static_cast<int16_t>(num("amountreq"))},
        {"NOTE", note_buf, 21, nullptr, 0},
    };
    FLDDEF* table[] = {&fields[0], &fields[1], &fields[2], &fields[3], nullptr};
    int rounds = num("rounds", 1);
    for (int r = 0; r < rounds; ++r) {
        int16_t key = 0;
        // The load option applies to the first round only. Later rounds pass 'o' and keep the
        // buffers and name_seen as the round before left them, so edits carry over.
        char load = r == 0 ? letter("load", 'd') : 'o';
        int rc = kvrform("tform", "entries", table, &key, load, nullptr, exit_keys(), letter("move", 'm'));
        out("result", rc);
        out("key", key);
        out("name", name_buf);
        out("type", type_buf);
        out("amount", amount_buf);
        out("note", note_buf);
        out("changed", fld_changed);
    }
    return 0;
}

// ---- the menus ----

int run_cmenu() {
    // Still printed as "none" when the menu returns without storing a choice.
    char choice[17] = "none";
    int16_t key = 0;
    std::string start = get("start");
    int rc = kvrcmenu("tmenu", "menu", start.empty() ? nullptr : start.c_str(), choice, 'd', nullptr,
                      &key, exit_keys(), letter("move", 'm'));
    out("result", rc);
    out("key", key);
    out("choice", choice);
    return 0;
}

int run_pqmenu() {
    LLSTHEAD* list = text_list();
    // The panel is loaded here because kvpqmenu is called with 'n'. run_toggle passes 'd' and
    // leaves the loading to the dialogue.
    qel("R;PLD,tlist.pnl;");
    char choice[41] = "none";
    int16_t key = 0;
    std::string initial = get("initial");
    int rc = kvpqmenu("tlist", "list", "item", list, choice, &key, 'n', nullptr, exit_keys(),
                      initial.empty() ? nullptr : initial.c_str(), num("start", -1));
    out("result", rc);
    out("key", key);
    out("choice", choice);
    LLSTCLOS(list);
    return 0;
}

// Only the first seven characters are compared, so the mark at offset 8 makes no difference. A
// nonzero result refuses the item.
int16_t refuse_item_03(char* text, PQUE*) {
    if (std::strncmp(text, "Item 03", 7) != 0) return 0;
    wr25('r', "Item 03 cannot be taken");
    return 1;
}

int run_toggle() {
    LLSTHEAD* list = text_list();
    static const int16_t attrs[4] = {0x17, 0x1E, 0x71, 0x7E};
    char buffer[41] = "none";
    int16_t key = 0;
    std::string message = get("message");
    // The 8 is the offset of the mark in the item text; it must agree with text_list and with the
    // test of text[8] below. With nobuf=1 a null goes in place of the buffer, which then prints as
    // "none".
    int rc = kvpqtogl("tlist", "list", "item", list, &key, 'd', nullptr, exit_keys(), nullptr, -1, attrs, 8,
                      message.empty() ? nullptr : message.c_str(), num("check") ? refuse_item_03 : nullptr,
                      num("nobuf") ? nullptr : buffer);
    out("result", rc);
    out("key", key);
    out("buffer", buffer);
    std::string marked;
    // The dialogue moves the list's position, so the walk has to start again from the top. With
    // the first two items marked the line reads "marked=Item 01;Item 02;".
    LLSTTOP(list);
    while (LLSTNEXT(list) == 0) {
        char text[41];
        LLSTDATA(list, text);
        if (text[8] == 't') marked += std::string(text, 7) + ";";
    }
    out("marked", marked);
    LLSTCLOS(list);
    return 0;
}

// ---- the boxes: a key before and after, so that a script can look at the
// screen under the box ----

const char kYesNo[] =
    "PDYNBOX,20,0,23,79;HP*,;GDMESSAGE;GM*,+;GB*,23;GH*,23;HG*,;FDFLD1,1,2,1,60;HF*,;FM*,+;"
    "GDYESNO;GM*,+AWSC;GB*,23;GH*,113;HG*,;FDYES,2,62,2,66;HF*,;FM*,+A;FDNO,2,70,2,73;HF*,;FM*,+A;Z"
    "\x05" "\x14" "\x00" "\x01" "\x17" "\x02" "\xa0" " " "\x02" "\xa0" " "
    "\x05" "\x16" "\x3e" " YES " "\x05" "\x16" "\x46" " NO "
    ";";

void base_screen() {
    qel("R;PLD,tform.pnl;");
    qel("BV24,0,24,69,4;BP*,$;", "A message on the bottom line");
}

int run_yn() {
    base_screen();
    rdcon();
    int result = kvryn(kYesNo, get("message", "Delete this schedule?").c_str());
    out("result", result);
    // Printed before the closing rdcon, which waits for another key.
    out("lastkey", lastkey);
    rdcon();
    return 0;
}

int run_brnoyes() {
    base_screen();
    rdcon();
    // No answer given by the box is assumed: -1 in the output means that brnoyes left the variable
    // alone.
    int16_t answer = -1;
    int rc = brnoyes(static_cast<int16_t>(num("mode")), &answer);
    out("result", rc);
    out("answer", answer);
    rdcon();
    return 0;
}

// ---- the queue form ----

struct Row {
    char nam[9];
    char cod[2];
    char amt[6];
};
// The widths repeat the array sizes of Row in the same order. Row holds only char arrays and so
// has no padding, which puts the columns at offsets 0, 9 and 11.
const MQFLD kCols[] = {{9, "NAM"}, {2, "COD"}, {6, "AMT"}};
int moves = 0, entries = 0, deletes = 0;

int16_t nam_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**) {
    char* text = nullptr;
    if (qfldtext(h, f, p, n, &text) == 0) return 0;
    return chkcls7(text);
}
// "Z" places the cursor itself (on AMT) and asks for no move.
int16_t cod_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**) {
    char* text = nullptr;
    if (qfldtext(h, f, p, n, &text) == 0) return 0;
    if (std::strcmp(text, "Z") == 0) {
        // The text is changed in place through the pointer from qfldtext: "Z" becomes "B", with
        // the terminator untouched.
        text[0] = 'B';
        qel("FS*,r;ECh;");
        return 2;
    }
    return bdarcheck(text);
}
int16_t amt_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**) {
    char* text = nullptr;
    if (qfldtext(h, f, p, n, &text) == 0) return 0;
    return chkcls1(text);
}
// The three hooks return their new count, so the result is already nonzero on the first call. The
// totals are printed at the end of run_qform.
int16_t move_hook(MQUE*, const MQFLD*, const MQPROC*, int16_t, int16_t*) { return ++moves; }
int16_t entry_hook(MQUE*, const MQFLD*, const MQPROC*, int16_t, int16_t*) { return ++entries; }
int16_t delete_hook(MQUE*, const MQFLD*, const MQPROC*, int16_t, int16_t*) { return ++deletes; }

int run_qform() {
    LLSTHEAD* list = nullptr;
    LLSTCREA(&list, 'b', 'f', sizeof(Row), 0, 0);
    int n = num("n", 3);
    for (int i = 1; i <= n; ++i) {
        Row r{};
        std::snprintf(r.nam, sizeof r.nam, "Rec %02d", i % 100);
        std::strcpy(r.cod, "B");
        // At most four digits remain, which fits amt with its terminator.
        std::snprintf(r.amt, sizeof r.amt, "%d", i % 10000);
        // Records count from 1, so the default of 0 blanks none; blank=2 empties the name of the
        // second record.
        if (num("blank") == i) r.nam[0] = '\0';   // a record with an empty required column
        LLSTADD(list, &r);
    }
    if (num("view") != 0) mode = MODE_VIEW;
    std::strcpy(top_text, get("top").c_str());
    MQPROC procs[] = {{nam_check, 1, 0}, {cod_check, 0, 1}, {amt_check, 0, 0}};
    // A template record with code "D", while the records built above carry "B". With tmpl=0 the
    // form gets a null instead.
    Row tmpl{};
    std::strcpy(tmpl.cod, "D");
    int16_t key = 0;
    std::string start = get("start");
    int rc = kvrqform("tgrid", "entries", "nam", &key, 'd', nullptr, exit_keys(), list, 14, kCols, procs, 3,
                      static_cast<int16_t>(num("add", 1)), start.empty() ? nullptr : start.c_str(),
                      num("tmpl", 1) ? &tmpl : nullptr,
                      delete_hook, entry_hook, move_hook);
    out("result", rc);
    out("key", key);
    out("count", list->count);
    int i = 0;
    // The nodes are followed directly, up to the end marker, so that list->current stays where the
    // form left it and can be printed below.
    for (LLSTNODE* node = list->first; node != llst_end(list); node = node->next, ++i) {
        const Row* r = static_cast<const Row*>(llst_rec(node));
        std::string line = std::string(r->nam) + "|" + r->cod + "|" + r->amt;
        std::printf("row%d=%s\n", i, line.c_str());
    }
    std::string current = "none";
    if (list->current != nullptr) current = static_cast<const Row*>(llst_rec(list->current))->nam;
    out("current", current);
    out("moves", moves);
    out("entries", entries);
    out("deletes", deletes);
    LLSTCLOS(list);
    return 0;
}

// ---- the More marker on a panel without it ----

int run_nomore() {
    qel("R;PLD,tform.pnl;");
    LLSTHEAD* list = text_list();
    PQUE h{};
    h.list = list;
    h.rows = 1;
    // A window of one row standing on the first item, with eleven more items below it by default.
    h.first = h.cur = h.last = list->first;
    nmore(list, &h);
    // Reached only if nmore returns, so the line itself is the result of the test.
    out("survived", 1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    for (int i = 2; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        // Only the first "=" splits, so a value may contain others. An argument without one is
        // ignored.
        if (eq != nullptr) opt[std::string(argv[i], static_cast<size_t>(eq - argv[i]))] = eq + 1;
    }
    // This command goes out before any dialogue starts. trace_of in the trace tests drops
    // everything up to and including the first "R;", so it must stay a command of its own.
    int rc = qel("R;");
    if (rc != 0) qel_drivers_missing(rc);
    if (what == "form") return run_form();
    if (what == "cmenu") return run_cmenu();
    if (what == "pqmenu") return run_pqmenu();
    if (what == "toggle") return run_toggle();
    if (what == "yn") return run_yn();
    if (what == "brnoyes") return run_brnoyes();
    if (what == "qform") return run_qform();
    if (what == "nomore") return run_nomore();
    // Goes to stderr, so stdout carries nothing but result lines. The exit code 2 differs from the
    // 0 that the dialogue runs return.
    std::fprintf(stderr, "formprobe: unknown dialogue %s\n", what.c_str());
    return 2;
}
