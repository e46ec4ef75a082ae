// Both sides of the mail block: the parent lends it and starts the child, the
// child checks what it was lent, copies it in and writes its answer back.
//
// Lent memory, after the platform's own header:
//   +0   16 bytes  "KVRMAIL", NUL, version (16 bits), block size (16 bits),
//                  bytes laid out from here (32 bits), 4 bytes 0
//   +16  the block, then the link record, reca, recb, recc, recz and the three
//        lists, each as a 16-bit count and its records, each record a 16-bit
//        length and its bytes
#include "invoice/shared/mail.h"

#include <cstring>
#include <vector>

#include "common/screen/elog.h"
#include "common/link/linkrec.h"
#include "common/lists/llst.h"
#include "common/lists/mempool.h"
#include "common/screen/qel.h"
#include "formats/le.h"
#include "platform/console/console.h"
#include "platform/dos/lend.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"

namespace {

constexpr char kMagic[8] = {'K', 'V', 'R', 'M', 'A', 'I', 'L', 0};
// Parent and child must agree on this number: mail_check refuses a block with another one.
constexpr uint16_t kVersion = 1;
constexpr uint32_t kHeader = 16;
constexpr int kMaxText = 512;    // a daypart record and its station list

// The parent fills this by creating the memory, the child by attaching to it. get_mail takes a
// negative fd as the child's side.
DosLent lent;
uint32_t block_at = 0;           // the block's offset in the lent memory
mailblk sent;                    // the parent's block as the child got it

// Appends a list as its count and records. The count is known only after the walk, so its two
// bytes are reserved first and filled in last. Places are kept as indexes because resize may move
// the buffer. Two records of 3 and 5 bytes take 2 + 5 + 7 = 14 bytes; a null head gives a count of
// 0.
void flat_list(std::vector<uint8_t>* out, LLSTHEAD* head) {
    const size_t at = out->size();
    out->resize(at + 2);
    uint16_t n = 0;
    if (head) {
        for (LLSTNODE* node = head->first; node != llst_end(head); node = node->next) {
            const size_t len = llst_recsize(head, node);
            const uint8_t* rec = static_cast<const uint8_t*>(llst_rec(node));
            const size_t r = out->size();
            out->resize(r + 2 + len);
            le_put16(out->data() + r, static_cast<uint16_t>(len));
            std::memcpy(out->data() + r + 2, rec, len);
            ++n;
        }
    }
    le_put16(out->data() + at, n);
}

// The sum is made in 64 bits so that it cannot wrap: 0xFFFFFFF0 + 0x20 is 0x100000010, above any
// 32-bit size.
bool inside(uint32_t size, uint64_t from, uint64_t len) { return from + len <= size; }

// A flat list at `at`: each record inside the memory, of the node size
// (fixed lists) or a NUL-terminated text (the daypart list, fixed == 0).
bool list_ok(const uint8_t* base, uint32_t size, uint32_t first, uint32_t at, int fixed) {
    if (at < first || !inside(size, at, 2)) return false;
    const uint16_t n = le_get16(base + at);
    uint64_t p = at + 2;
    for (uint16_t i = 0; i < n; ++i) {
        if (!inside(size, p, 2)) return false;
        const uint16_t len = le_get16(base + p);
        p += 2;
        if (!inside(size, p, len)) return false;
        // The length is tested before the last byte is read. A text must have its first NUL as its
        // last byte: "ABC" NUL with length 4 passes, "AB" NUL NUL does not.
        if (fixed ? len != fixed : len < 1 || len > kMaxText || base[p + len - 1] != 0 ||
                                       std::memchr(base + p, 0, len) != base + p + len - 1)
            return false;
        p += len;
    }
    return true;
}

// Follows counts and lengths without bounds tests, so mail_check must have passed this list first.
// LLSTADD is given no length, which is why the check also insists on the node size or the closing
// NUL.
void fill_list(LLSTHEAD* head, uint32_t at) {
    const uint16_t n = le_get16(lent.base + at);
    uint32_t p = at + 2;
    for (uint16_t i = 0; i < n; ++i) {
        const uint16_t len = le_get16(lent.base + p);
        int rc = LLSTADD(head, lent.base + p + 2);
        if (rc != 0) log_fatal("error adding to llst, rc = ", rc);
        p += 2 + len;
    }
}

[[noreturn]] void refuse(const char* message, int code) {
    // nothing of the parent's is touched: only the log and the exit
    debuglog(message, static_cast<int16_t>(code));
    dos_lend_release(&lent);
    dos_exit(99);
}

bool terminated(const char* text, size_t len) { return std::memchr(text, 0, len) != nullptr; }

}  // namespace

// Returns 0, or the number of the first test that failed: 1 the block's place, 2 the magic, 3 the
// version or block size, 4 a record's place, 5 a list. The order matters, since the later tests
// read bytes that the first one has shown to lie inside the memory.
int mail_check(const uint8_t* base, uint32_t size, uint32_t offset) {
    if (offset < DOS_LENT_HEADER + kHeader || !inside(size, offset, MAIL_LEN)) return 1;
    const uint8_t* h = base + offset - kHeader;
    if (std::memcmp(h, kMagic, 8) != 0) return 2;
    if (le_get16(h + 8) != kVersion || le_get16(h + 10) != MAIL_LEN) return 3;
    mailblk m;
    get_mailblk(base + offset, &m);
    const uint32_t first = offset + MAIL_LEN;   // nothing is followed into the block or before it
    const struct { uint32_t at; uint32_t len; } parts[] = {
        {m.linkp, LINK_SIZE}, {m.recap, RECA_LEN}, {m.recbp, RECB_LEN},
        {m.reccp, RECC_LEN}, {m.reczp, RECZ_LEN},
    };
    for (const auto& p : parts)
        if (p.at < first || !inside(size, p.at, p.len)) return 4;
    if (!list_ok(base, size, first, m.stnhead, STN_NODE) || !list_ok(base, size, first, m.flthead, FLT_NODE) ||
        !list_ok(base, size, first, m.dpthead, 0))
        return 5;
    return 0;
}

// Lays everything out in a local buffer, then creates lent memory of that size and copies the
// buffer in. The block's own bytes stay zero here; its offsets are set in the global mail, so
// put_mail must write it before fork_program starts the child, or mail_check would refuse the zero
// offsets.
void mail_lend() {
    dos_lend_release(&lent);
    std::vector<uint8_t> area(kHeader + MAIL_LEN);
    uint8_t link[LINK_SIZE];
    link_pack(link, schname, "", pbflag, mode, eskape, rtgdone, rtgflag, left, exits);
    const uint32_t base = DOS_LENT_HEADER;
    auto add = [&](const uint8_t* bytes, size_t len) {
        // Offsets count from the start of the lent memory, platform header included. The link
        // record, added first, lands right behind the block, the lowest place mail_check accepts.
        const uint32_t at = base + static_cast<uint32_t>(area.size());
        area.insert(area.end(), bytes, bytes + len);
        return at;
    };
    mail.linkp = add(link, LINK_SIZE);
    // The buffer serves the other three records too, so RECA_LEN must not be smaller than their
    // lengths.
    uint8_t rec[RECA_LEN];
    put_reca(reca, rec);
    mail.recap = add(rec, RECA_LEN);
    put_recb(recb, rec);
    mail.recbp = add(rec, RECB_LEN);
    put_recc(recc, rec);
    mail.reccp = add(rec, RECC_LEN);
    put_recz(recz, rec);
    mail.reczp = add(rec, RECZ_LEN);
    mail.stnhead = base + static_cast<uint32_t>(area.size());
    flat_list(&area, stnhead);
    mail.dpthead = base + static_cast<uint32_t>(area.size());
    flat_list(&area, dpthead);
    mail.flthead = base + static_cast<uint32_t>(area.size());
    flat_list(&area, flthead);

    std::memcpy(area.data(), kMagic, 8);
    le_put16(area.data() + 8, kVersion);
    le_put16(area.data() + 10, MAIL_LEN);
    // The header waits until the lists are in, because the total size is known only then.
    le_put32(area.data() + 12, static_cast<uint32_t>(area.size()));
    int rc = dos_lend_create(base + static_cast<uint32_t>(area.size()), &lent);
    if (rc != 0) log_fatal("error lending the mail block, rc = ", rc);
    block_at = base + kHeader;
    dos_lend_put(lent, base, area.data(), static_cast<uint32_t>(area.size()));
}

void put_mail(const mailblk& block) {
    uint8_t b[MAIL_LEN];
    put_mailblk(block, b);
    // The parent keeps what it sent, so that get_mail can put back fields the child left invalid.
    if (lent.fd >= 0) sent = block;
    if (dos_lend_put(lent, block_at, b, MAIL_LEN) != 0) log_fatal("no mail block to write, rc = ", 9);
}

// The child gets the block as it stands; the parent goes on to replace bad fields and to take over
// two values from the link record.
void get_mail(mailblk* block) {
    uint8_t b[MAIL_LEN];
    if (dos_lend_get(lent, block_at, b, MAIL_LEN) != 0) log_fatal("no mail block to read, rc = ", 9);
    get_mailblk(b, block);
    if (lent.fd < 0) return;
    // the parent: what the child left is checked before it is used
    const int16_t rc = block->retcode;
    // An unknown code falls back to the one the parent sent, an unterminated nextsel becomes
    // empty, and a bad schedule name is replaced by the sent one.
    if (rc != MAIL_LEAVE && rc != MAIL_NEXT && rc != MAIL_SAVED) block->retcode = sent.retcode;
    if (!terminated(block->nextsel, sizeof block->nextsel)) std::memset(block->nextsel, 0, sizeof block->nextsel);
    if (!terminated(block->schname, LINK_NAMELEN) || !schname_ok(block->schname))
        std::memcpy(block->schname, sent.schname, sizeof block->schname);
    // the child's pbflag and exits, as it left them in the link record
    uint8_t link[LINK_SIZE];
    // The address comes from the parent's own copy, not from the block the child may have changed.
    // If the read fails, pbflag and exits stay as they were.
    if (dos_lend_get(lent, sent.linkp, link, LINK_SIZE) != 0) return;
    const int16_t flag = le_geti16(link + 20);
    if (flag == 0 || flag == 1) pbflag = flag;
    // Keeps the low four bits: 0x35 becomes 0x05.
    exits = link[32] & 0x0F;
}

uint8_t* mail_memory(uint32_t* size, uint32_t* block) {
    *size = lent.size;
    *block = block_at;
    return lent.base;
}

// Returns the child's exit code, or 99 when a signal ended it. refuse exits with 99 as well, so
// the log is what tells the two apart.
int fork_program(const char* name) {
    DosExecResult r;
    const int rc = dos_lend_exec(lent, block_at, name, &r);
    if (rc != 0) {
        debuglog("error on fork ", static_cast<int16_t>(rc));
        fatal(static_cast<int16_t>(rc));
    }
    // the child had the terminal: the screen is drawn anew
    con_refresh();
    if (r.abnormal) {
        debuglog("child program ended by signal ", static_cast<int16_t>(r.signal));
        return 99;
    }
    return r.exit_code;
}

void parent_main(void (*mom)()) {
    if (bldmem(20) < 0) log_fatal("fork: bldmem failed.", 99);
    qel_work = 1160;
    if (qel("R;") != 0) log_fatal("fork: qel failed.", 99);
    mom();
    kvrexit(0);
}

// The block is attached and checked before qel and the main routine run, so a child with a bad
// block ends in refuse without starting either.
void child_main(int argc, char** argv, const ChildProgram& program) {
    if (bldmem(program.pool_blocks) < 0) log_fatal("fork: bldmem failed.", 99);
    uint32_t offset = 0;
    const int rc = dos_lend_attach(argc == 2 ? argv[1] : nullptr, MAIL_LEN, &lent, &offset);
    if (rc != LEND_OK) refuse("fork: no mail block, rc = ", rc);
    if (const int bad = mail_check(lent.base, lent.size, offset)) refuse("fork: bad mail block, rc = ", bad);
    // Set only after the check, since get_mail and put_mail address the block through it.
    block_at = offset;
    qel_work = program.work;
    if (qel("R;") != 0) log_fatal("fork: qel failed.", 99);
    program.main_routine();
    kvrexit(0);
}

// Replaces the child's globals with the parent's state. The check is repeated because the copying
// below follows the block's offsets without testing them.
void mail_copy_in() {
    if (const int bad = mail_check(lent.base, lent.size, block_at)) refuse("fork: bad mail block, rc = ", bad);
    get_mail(&mail);
    for (LLSTHEAD** head : {&stnhead, &dpthead, &flthead}) {
        // Lists from an earlier call are closed first, so the new ones hold just the lent records.
        if (*head) LLSTCLOS(*head);
        *head = nullptr;
    }
    int rc = new_stnlist(&stnhead);
    if (rc != 0) log_fatal("error creating llst header(stnhead), rc = ", rc);
    rc = new_dptlist(&dpthead);
    if (rc != 0) log_fatal("error creating llst header(dpthead), rc = ", rc);
    rc = new_fltlist(&flthead);
    if (rc != 0) log_fatal("error creating llst header(flthead), rc = ", rc);
    fill_list(stnhead, mail.stnhead);
    fill_list(dpthead, mail.dpthead);
    fill_list(flthead, mail.flthead);
    std::memcpy(schname, mail.schname, LINK_NAMELEN);
    // mail_check does not look at the name, and get_mail checks it on the parent's side alone, so
    // it is terminated and checked here.
    schname[LINK_NAMELEN - 1] = 0;
    check_link_name(schname, "invalid schedule name in the mail block");
    const uint8_t* link = lent.base + mail.linkp;
    // The offsets 20, 22 and 32 must match the layout link_pack gives the record in mail_lend.
    pbflag = le_geti16(link + 20);
    mode = le_geti16(link + 22);
    exits = link[32];
    get_reca(lent.base + mail.recap, &reca);
    get_recb(lent.base + mail.recbp, &recb);
    get_recc(lent.base + mail.reccp, &recc);
    get_recz(lent.base + mail.reczp, &recz);
}

// Hands the child's answer back. With MAIL_LEAVE, nextsel keeps what mail already holds, and the
// link record and name are written only if with_link is set.
void mail_copy_out(int16_t retcode, const char* nextsel, bool with_link) {
    mail.retcode = retcode;
    if (retcode != MAIL_LEAVE) {
        std::memset(mail.nextsel, 0, sizeof mail.nextsel);
        // Copying one byte less than the field keeps its last byte 0, so the parent finds the text
        // terminated.
        std::strncpy(mail.nextsel, nextsel ? nextsel : "", sizeof mail.nextsel - 1);
    }
    if (retcode != MAIL_LEAVE || with_link) {
        // Tested again because mail is a global and the writes below go straight into the lent
        // memory.
        if (mail.linkp < block_at + MAIL_LEN || !inside(lent.size, mail.linkp, LINK_SIZE))
            refuse("fork: bad link record address, rc = ", 4);
        uint8_t* link = lent.base + mail.linkp;
        le_put16(link + 20, static_cast<uint16_t>(pbflag));
        link[32] = exits;
        // The name goes into both the block and the link record; get_mail takes it from the block.
        std::memcpy(mail.schname, schname, LINK_NAMELEN);
        std::memcpy(link, schname, LINK_NAMELEN);
    }
    put_mail(mail);
}
