/*
 * Lets the user type a one-line comment for a spot and keeps the text as a memo in work.msg, with
 * the memo's reference in both the list row and the match record. put_cmnt works through the
 * shared handle memo, so memo_open must run before it, and memo_close ends its use. The two boxes
 * are built once at program start, and put_cmnt loads the one that belongs to the side of the row.
 */
#include "invoice/yx03g/comment.h"

#include <cstring>
#include <string>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "formats/le.h"
#include "invoice/yx03g/splitlists.h"
#include "postbuy/shared/pbstate.h"

dbcmemo* memo = nullptr;

namespace {
constexpr const char* WORK_MSG = PB_DIR "work.msg";
}

namespace {

// The box: a double frame round the title and one entry line.
std::string box(const char* commands, int r1, int c1, int c2, const char* title) {
    std::string d = commands;
    auto at = [&](int r, int c) { d += std::string{'\x05', static_cast<char>(r), static_cast<char>(c)}; };
    auto run = [&](int n, unsigned char ch) { d += std::string{'\x02', static_cast<char>(n), static_cast<char>(ch)}; };
    // Columns between the two border characters: 78 - 43 - 1 = 34 in the right box, 41 - 1 - 1 =
    // 39 in the left.
    const int w = c2 - c1 - 1;
    d += std::string("\x01\x17", 2);
    at(r1, c1);
    run(1, 0xC9);
    run(w, 0xCD);
    run(1, 0xBB);
    for (int r = r1 + 1; r <= r1 + 2; ++r) {
        at(r, c1);
        run(1, 0xBA);
        run(w, ' ');
        run(1, 0xBA);
    }
    at(r1 + 3, c1);
    run(1, 0xC8);
    run(w, 0xCD);
    run(1, 0xBC);
    at(r1 + 1, c1 + 2);
    d += title;
    return d + ";";
}

const std::string rite_cmt = box(
    "PDRITE_CMT,16,43,19,78;HP*,;GDENTRY;GM*,+AW;GB*,23;GH*,23;HG*,;FDENTRY,2,2,2,33;HF*,;FM*,+A;Z", 16, 43, 78,
    "Unordered Spots comments:");
const std::string left_cmt = box(
    "PDLEFT_CMT,16,1,19,41;HP*,;GDENTRY;GM*,+AW;GB*,23;GH*,23;HG*,;FDENTRY,2,2,2,38;HF*,;FM*,+A;Z", 16, 1, 41,
    "Spots Not Aired comments:");

// Stops at a NUL or after n bytes, so an empty field counts as blank.
bool blank(const char* f, size_t n) {
    for (size_t i = 0; i < n && f[i]; ++i)
        if (f[i] != ' ') return false;
    return true;
}

}  // namespace

void memo_open() {
    if (dbmopen(WORK_MSG, &memo) == 0) return;
    if (dbmcreate(WORK_MSG) != 0 || dbmopen(WORK_MSG, &memo) != 0) log_fatal("error opening the memo file, _dbcerr =  ", _dbcerr);
}

void memo_close() {
    if (memo) dbmclose(memo);
    // Clearing the handle makes a second close do nothing.
    memo = nullptr;
}

void put_cmnt(char* row, bool right) {
    set_rtn("put_cmnt 2.00");
    char* comment = row + (right ? UOS_COMMENT : SNA_COMMENT);
    const int32_t recno =
        static_cast<int32_t>(le_get32(reinterpret_cast<uint8_t*>(row) + (right ? UOS_RECNR : SNA_RECNR)));
    // A row without a spot is refused: on the right it is known by its placeholder text, on the
    // left by two leading blanks.
    if (right ? std::memcmp(row + 1, "No unordered spots.", 19) == 0 : row[0] == ' ' && row[1] == ' ') {
        dlg_beep();
        wr25('r', "Can only enter comments for a spot.");
        return;
    }
    // Must equal the ENTRY columns in the box strings: 2 to 33 is 32 characters, 2 to 38 is 37.
    const int width = right ? 32 : 37;
    const char* name = right ? "rite_cmt" : "left_cmt";
    if (qel("PLMP;", (right ? rite_cmt : left_cmt).c_str()) != 0)
        log_fatal(right ? "error loading comment box (right)." : "error loading comment box (left).", 1);
    char text[DBC_MEMOTEXT + 1];
    std::memset(text, ' ', sizeof text);
    if (!blank(comment, DBC_MEMOFIELD) && dbmread(memo, comment, text) != 0)
        log_fatal(right ? "Error getting UOS memo." : "Error getting SNA memo.", 1);
    char entry[40];
    // The precision bounds the read, since text is all blanks without a NUL when no memo was read.
    // A longer memo is cut to the field width.
    std::snprintf(entry, static_cast<size_t>(width + 1), "%-*.*s", width, width, text);
    FLDDEF field = {"ENTRY", entry, static_cast<int16_t>(width + 1), nullptr, 0};
    FLDDEF* table[2] = {&field, nullptr};
    qel("PS$;GSENTRY;", name);
    if (qel("EX$,$;FM*,+a;", "ENTRY", field.length, entry) != 0) log_fatal("error in binding fields, rc = ", 1);
    if (qel("FS$;", "ENTRY") != 0) log_fatal("error in printing fields, rc = ", 1);
    qel("ECh;EM-i+r-x;");
    int16_t k = 0;
    static const int16_t exit_keys[] = {KEY_ENTER, 0};
    if (kvrform(name, "entry", table, &k, 'o', nullptr, exit_keys, 'c') != 0) log_fatal("error in kvrform(). ", 1);
    // Esc or a blank entry keeps the earlier comment, so a comment can be replaced here but not
    // emptied.
    if (k != KEY_ESC && !blank(entry, std::strlen(entry))) {
        char ref[DBC_MEMOFIELD + 1] = {};
        if (dbmwrite(memo, entry, ref) != 0) log_fatal(right ? "Error putting a UOS memo." : "Error putting a SNA memo.", 1);
        std::memcpy(comment, ref, DBC_MEMOFIELD);
        // Read again by number so that only the comment field of the record changes.
        uint8_t b[MTCH_RECLEN], del = 0;
        if (dbgetr(fpmtch, recno, b, &del) != 0) log_fatal("Error getting mtchrec for update.", _dbcerr);
        mtchrec m;
        get_mtch(b, &m);
        std::memcpy(m.comment, ref, DBC_MEMOFIELD);
        put_mtch(m, b);
        if (dbupdr(fpmtch, recno, b) != 0) log_fatal("Error updating mtchrec.", _dbcerr);
    }
    qel("PK$;", name);
    qel("SR;");
}
