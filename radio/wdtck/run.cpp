// The saved schedules program: the control file read, then the display, the
// deletion of marked schedules, or a schedule loaded and handed on.
#include "formats/dosfile.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "platform/dos/dos.h"
#include "radio/shared/buychain.h"
#include "radio/shared/fixer.h"
#include "radio/shared/schedfile.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtck/wdtck.h"

namespace {

struct List {
    std::vector<std::string> names;
    std::vector<bool> marks;
    int pos = 0;
    int page = 0;
};

int colours() { return BUYCOMMON.colour_set; }

// Ends in the main menu; returns only when it could not be started.
int to_main()
{
    buy_to_main();
    return 0;
}

void show_page(List& l, int page)
{
    l.page = page;
    ck_names(l.names, l.marks, page, colours());
}

void display(List& l)
{
    for (;;) {
        const int key = con_getkey();
        if (key == CK_F10 || key == CK_ESC)
            return;
        if (key == CK_ALT_F10) {
            QUITASK();
            continue;
        }
        const CkMove m = ck_page_move(l.page, static_cast<int>(l.names.size()), key);
        if (!m.limit.empty())
            MESSAGE(m.limit);
        else if (m.pos != l.page)
            show_page(l, m.pos);
        else if (key != CK_HOME && key != CK_END)
            con_tone(200, 2);
    }
}

// The choosing list; true when a name is taken (modify, continue) or the
// marking ends (delete), false after Esc.
bool choose(List& l, int action)
{
    for (;;) {
        ck_pointer(l.pos, true, colours());
        const int key = con_getkey();
        switch (key) {
        case CK_ENTER:
        case CK_F10:
            return true;
        case CK_ESC:
            return false;
        case CK_ALT_F10:
            QUITASK();
            continue;
        case CK_SPACE:
            if (action == ACT_DELETE) {
                l.marks[static_cast<size_t>(l.pos)] = !l.marks[static_cast<size_t>(l.pos)];
                ck_names(l.names, l.marks, l.page, colours());
            } else {
                con_tone(200, 2);
            }
            continue;
        default:
            break;
        }
        const CkMove m = ck_move(l.pos, static_cast<int>(l.names.size()), key);
        if (!m.limit.empty()) {
            MESSAGE(m.limit);
            continue;
        }
        if (m.pos == l.pos) {
            if (key != CK_HOME && key != CK_END)
                con_tone(200, 2);
            continue;
        }
        ck_pointer(l.pos, false, colours());
        l.pos = m.pos;
        if (l.pos / CK_PAGE != l.page)
            show_page(l, l.pos / CK_PAGE);
    }
}

// Yes in the question: the marked schedules' records zeroed and the count
// lowered, then their files deleted. The index is written first, so a disk
// that refuses it leaves every schedule and the index as they were.
void delete_marked(CkIndex& ix, const List& l, const std::string& ctl)
{
    std::vector<std::string> marked;
    for (size_t k = 0; k < l.names.size(); ++k)
        if (l.marks[k])
            marked.push_back(l.names[k]);
    if (marked.empty())
        return;
    ul_printat("Delete : Are you sure ? ", 25, 1, 4);
    if (!wdt_answer())
        return;
    WAITFLAG();
    const std::vector<int> numbers = ck_delete(&ix, marked);
    for (int number : numbers)
        if (number == 0)
            MESSAGE("Error");
    // Written beside it first: a short write leaves the old index whole.
    const std::string temp = BUYCOMMON.data_dir + "wdtsav.$$$";
    if (fmt_write_file(temp.c_str(), ix.bytes) != 0 || dos_replace(temp.c_str(), ctl.c_str()) != 0) {
        dos_delete(temp.c_str());
        MESSAGE("The control file could not be written: the disk may be full.");
        return;
    }
    for (int number : numbers) {
        if (number == 0)
            continue;
        const std::string digits = sched_digits(number);
        for (const std::string& file : {"wdtsav." + digits, "comments." + digits}) {
            const std::string path = BUYCOMMON.data_dir + file;
            if (FNEXIST(path))
                dos_delete(path.c_str());
        }
    }
}

// The chosen schedule loaded into BUYCOMMON and its layout written to
// oldvars.dat; false after the message of what went wrong.
bool open_schedule(const CkIndex& ix, const std::string& name)
{
    BuyCommon& b = BUYCOMMON;
    const int rec = ck_find(ix, name);
    if (rec == 0) {
        MESSAGE("Fatal error");
        return false;
    }
    b.schedule_name = name;
    b.saved_file = "wdtsav." + sched_digits(ck_number(ix, rec));
    const std::string path = b.data_dir + b.saved_file;
    if (!FNEXIST(path)) {
        MESSAGE("Saved file missing");
        return false;
    }
    WAITFLAG();
    std::string why;
    const int rc = sched_load(path, &b, &why);
    if (rc != 0) {
        MESSAGE(rc == -1 ? why : "Saved file missing");
        return false;
    }
    b.ratings_loaded = 0;
    b.totals_ready = 0;
    if (oldvout(b) != 0) {
        MESSAGE("The layout file oldvars.dat could not be written: the disk may be full.");
        return false;
    }
    return true;
}

// To the program where the schedule goes on; when it is missing, said, then
// the main menu.
int go_on()
{
    WAITFLAG();
    buy_chain(program_file(BUYCOMMON.current_program));
    return to_main();
}

}  // namespace

int wdtck_run()
{
    buy_start();
    BuyCommon& b = BUYCOMMON;
    if (b.start_mode == 2)
        b.front_choice = ACT_CONTINUE;
    const int action = b.front_choice;
    if (action < ACT_DISPLAY || action > ACT_CONTINUE)
        return to_main();
    con_cursorvisible(false);

    const std::string ctl = b.data_dir + "wdtsav.ctl";
    std::vector<uint8_t> bytes;
    if (fmt_read_file(ctl.c_str(), &bytes) != 0) {
        MESSAGE("Control file missing");
        return to_main();
    }
    CkIndex ix;
    const int rc = ck_index(bytes, &ix);
    if (rc == CKI_DAMAGED) {
        MESSAGE("Control file wdtsav.ctl is damaged.");
        return to_main();
    }
    if (ix.count_differs)
        MESSAGE("Control file error");
    if (rc == CKI_EMPTY) {
        MESSAGE("There are no saved schedule files in this system.");
        return to_main();
    }

    List l;
    l.names = ix.names;
    l.marks.assign(l.names.size(), false);
    for (;;) {
        b.front_choice = static_cast<int16_t>(action);
        ck_screen(action, colours(), static_cast<int>(l.names.size()));
        show_page(l, l.pos / CK_PAGE);
        if (action == ACT_DISPLAY) {
            display(l);
            return to_main();
        }
        if (!choose(l, action))
            return to_main();
        if (action == ACT_DELETE) {
            delete_marked(ix, l, ctl);
            return to_main();
        }
        if (!open_schedule(ix, l.names[static_cast<size_t>(l.pos)]))
            return to_main();
        if (action == ACT_CONTINUE)
            return go_on();
        const int program = ck_stepwin(b);
        if (program != 0) {
            b.current_program = static_cast<int16_t>(program);
            return go_on();
        }
    }
}
