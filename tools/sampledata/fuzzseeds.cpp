/*
 * Produces the fuzz seeds by running the programs' own routines for links, schedules, mail,
 * indexes and memos, so the bytes are laid out as those routines leave them. The four steps run in
 * turn inside the sample machine, and the first failure stops the rest. The mail step works
 * through global state: the schedule name, the three list heads, the open file handle and the mail
 * block. It needs the saved schedule to be there already.
 */
#include "tools/sampledata/fuzzseeds.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "formats/dosfile.h"
#include "formats/le.h"
#include "invoice/shared/mail.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbstate.h"
#include "tools/sampledata/schedules.h"
#include "tools/sampledata/schedwork.h"

namespace {

// Returns false in every case, so a caller can end with "written or failed(name)" and report the
// error in the same expression.
bool failed(const char* what) {
    std::fprintf(stderr, "sampledata: cannot write the fuzz seed %s\n", what);
    return false;
}

bool link_seed() {
    uint8_t link[LINK_SIZE];
    link_pack(link, SAMPLE_SCH_BUY, "savequit", 1, 2, 0, 1, 0, 0, 8);
    return fmt_write_file("fuzzlink.$$$", std::vector<uint8_t>(link, link + LINK_SIZE)) == 0 ||
           failed("fuzzlink.$$$");
}

// The lists of a saved schedule lent as the match menu lends them.
bool mail_seed() {
    // The schedule is loaded through globals: the name and the three new lists are set up before
    // readpbh reads from the handle in pbfh.
    std::strcpy(schname, SAMPLE_SCH_BUY);
    if (new_fltlist(&flthead) != 0 || new_stnlist(&stnhead) != 0 || new_dptlist(&dpthead) != 0)
        return failed("fuzzmail.blk");
    char path[24];
    std::snprintf(path, sizeof path, "%s.pbh", SAMPLE_SCH_BUY);
    if (osopen(path, DOS_O_READ, &pbfh) != 0) return failed("fuzzmail.blk");
    readpbh(PBH_MATCH);
    osclose(pbfh);
    // Marks the handle as closed, so the old number is not taken for an open file.
    pbfh = -1;
    // The block is blanked before the lists are lent and stored only afterwards, so the memory
    // fetched next includes what was lent.
    blank_mail(&mail);
    mail_lend();
    put_mail(mail);
    uint32_t size = 0, block = 0;
    uint8_t* memory = mail_memory(&size, &block);
    // Two bytes for the block's offset, low byte first, then the memory: offset 0x0120 is written
    // as 20 01. With no memory the seed is just those two bytes.
    std::vector<uint8_t> seed(2 + size);
    le_put16(seed.data(), static_cast<uint16_t>(block));
    if (size > 0) std::memcpy(seed.data() + 2, memory, size);
    // The seed holds its own copy by now, so the lists can be closed. Going through the addresses
    // of the globals lets the loop clear the heads themselves.
    for (LLSTHEAD** l : {&flthead, &stnhead, &dpthead}) {
        LLSTCLOS(*l);
        *l = nullptr;
    }
    osdelete(SPTS_WK);
    return fmt_write_file("fuzzmail.blk", seed) == 0 || failed("fuzzmail.blk");
}

// Enough keys for a root above leaves.
bool index_seed() {
    const char* name = "fuzzkeys.ndx";
    if (dbicreate(name, "STNCODE + DPTCODE", 8, 'C') != 0) return failed(name);
    dbcindex* x = nullptr;
    if (dbiopen(name, &x) != 0) return failed(name);
    // The last three digits are i, so no key repeats, while the station part cycles through 30
    // values. Key 29 is "05029029" and key 30 is "05000030", so later keys go in between earlier
    // ones. Record numbers start at 1.
    for (int i = 0; i < 300; i++) {
        char key[9];
        std::snprintf(key, sizeof key, "%05d%03d", 5000 + i % 30, i);
        if (dbakey(x, key, i + 1) != 0) return failed(name);
    }
    return dbiclose(x) == 0 || failed(name);
}

bool memo_seed() {
    const char* name = "fuzzmemo.tmp";
    if (dbmcreate(name) != 0) return failed("fuzzmemo.dbt");
    dbcmemo* m = nullptr;
    if (dbmopen(name, &m) != 0) return failed("fuzzmemo.dbt");
    char field[DBC_MEMOFIELD + 1] = {};
    if (dbmwrite(m, "Makegood for the spot of March 4th.\r\nRun again in the same week.", field) != 0)
        return failed("fuzzmemo.dbt");
    // The memo file is closed before it is read back, so that everything written is in it. The
    // temporary file is then deleted, since the seed carries its contents after the field.
    if (dbmclose(m) != 0) return failed("fuzzmemo.dbt");
    std::vector<uint8_t> file;
    if (fmt_read_file(name, &file) != 0) return failed("fuzzmemo.dbt");
    osdelete(name);
    std::vector<uint8_t> seed(DBC_MEMOFIELD + file.size());
    std::memcpy(seed.data(), field, DBC_MEMOFIELD);
    if (!file.empty()) std::memcpy(seed.data() + DBC_MEMOFIELD, file.data(), file.size());
    return fmt_write_file("fuzzmemo.dbt", seed) == 0 || failed("fuzzmemo.dbt");
}

}  // namespace

int write_fuzz_seeds(const std::string& machine_root) {
    return write_in_machine(machine_root, [] { return link_seed() && mail_seed() && index_seed() && memo_seed(); });
}
