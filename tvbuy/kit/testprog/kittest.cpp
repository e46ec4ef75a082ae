// kittest: headless runs of the kit's services over kittest.wmb (Z:) and the
// kit's own file. The first argument names what to run; what it finds goes
// to the standard output, one line each. Between steps it waits for a key
// (the script snaps the screen there).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/le.h"
#include "platform/console/console.h"
#include "tvbuy/kit/kitfile.h"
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

void say(const std::string& s) {
    std::printf("%s\n", s.c_str());
    std::fflush(stdout);
}

void pause() { wk_getkey(); }

int messages(int argc, char** argv) {
    for (int i = 2; i < argc; i++) {
        int n = std::atoi(argv[i]);
        uint32_t before = con_ticks_since_midnight();
        int key = n == 600 ? wk_message(n, "text", 42) : n == 604 ? wk_message(n, 7) : wk_message(n);
        say("message " + std::to_string(n) + " key " + std::to_string(key) + " up " +
            std::to_string(wk_message_up()) + " ticks " + std::to_string(con_ticks_since_midnight() - before));
        pause();
    }
    return 0;
}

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
    wk_message(700);
    return 0;
}

int nest() {
    const char* names[] = {"box1", "box2", "box3", "box4", "box5"};
    KitWindow w[5];
    for (int r = 0; r < CON_ROWS; r++)
        for (int c = 0; c < CON_COLS; c++) con_put(r, c, uint8_t('a' + (r + c) % 26), uint8_t((r * 7 + c) % 256));
    pause();
    for (int i = 0; i < 5; i++) {
        w[i] = wk_window(wk_find_any(names[i], WMB_WINDOW));
        wk_draw(&w[i]);
        wk_write(w[i].at.row + 1, w[i].at.col + 2, 10, names[i], 0x0e);
        pause();
    }
    for (int i = 4; i >= 0; i--) {
        wk_erase(&w[i]);
        pause();
    }
    return 0;
}

void hook() { say("write hook"); }

int files() {
    wk_write_hook(hook);
    KitFile f;
    if (wk_fopen("STRS.DAT", WK_CREATE, &f) != 0) return 3;
    bool ok = wk_write_countstr(&f, countstr("abc")) && wk_write_countstr(&f, countstr("")) &&
              wk_write_countstr(&f, countstr_none());
    char big[3000];
    std::memset(big, 'x', sizeof big);
    size_t n = wk_fwrite(big, 1000, 3, &f);
    wk_fclose(&f);
    say("strings written " + std::to_string(ok) + " records " + std::to_string(n));
    if (wk_fopen("STRS.DAT", WK_READ, &f) != 0) return 4;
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
    for (int i = 1; i <= 7; i++) w.body.push_back("line " + std::to_string(i));
    KitFile f;
    if (wk_fopen("PAGES.TXT", WK_CREATE, &f) != 0) return 3;
    say("pages " + std::to_string(wk_print_body(w, &f, 3, mark, nullptr)));
    wk_fclose(&f);
    return 0;
}

int lists(int argc, char** argv) {
    for (const std::string& n : wk_file_list(argc > 2 ? argv[2] : "*.*")) say("file " + n);
    KitBits b = wk_make_bits(20);
    for (int i : {0, 2, 3, 17}) wk_bit_set(&b, i);
    wk_bit_set(&b, 2, false);
    wk_bit_set(&b, 2);
    say("combination " + wk_combination_list(b));
    wk_free_bits(&b);
    say("freed " + std::to_string(b.count));
    return 0;
}

int memory(int argc, char** argv) {
    size_t count = argc > 2 ? size_t(std::atol(argv[2])) : 1, size = argc > 3 ? size_t(std::atol(argv[3])) : 1;
    void* p = wk_alloc(count, size, "kittest");
    say(p ? "block" : "none");
    if (p) {
        bool zero = true;
        for (size_t i = 0; i < count * size; i++) zero &= static_cast<uint8_t*>(p)[i] == 0;
        say("zero " + std::to_string(zero));
        wk_release(p, "kittest");
    }
    char* s = wk_strdup("copied", "kittest");
    say(std::string("copy ") + (s ? s : "none") + " out " + std::to_string(wk_blocks_out()));
    wk_release(s, "kittest");
    return 0;
}

int screen() {
    KitWindow w = wk_window(wk_find_any("box1", WMB_WINDOW));
    wk_draw(&w);
    wk_message(601);
    pause();
    return 0;
}

}  // namespace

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
    else if (what == "lists") rc = lists(argc, argv);
    else if (what == "memory") rc = memory(argc, argv);
    else if (what == "screen") rc = screen();
    else if (what == "trace") {
        wk_trace("trace %s %d", "line", 5);
        pause();
        rc = 0;
    } else if (what == "key") {
        say("key " + std::to_string(wk_getkey()));
        rc = 0;
    }
    wmb_free(&prog);
    con_shutdown();
    return rc;
}
