/*
 * Checks the linked lists, the byte comparison and the memory pool that pays for list headers and
 * nodes. The list tests share a fixture that sizes the simulated DOS memory, builds a pool from
 * it, and closes the lists made through its helper before the pool is torn down. Most of them add
 * small tagged records, move the cursor, then compare the whole list as a string and the record
 * under the cursor. The pool tests set up their own DOS memory and put the environment back
 * themselves, since the pool is one object shared by the whole process.
 */
#include "common/lists/llst.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/lists/mempool.h"
#include "platform/dos/dos.h"

namespace {

// A fixed record: one key byte, a tag telling equal keys apart, padding.
struct Rec {
    // At offset 0, so a list made with key offset 0 and length 1 compares this byte alone and
    // treats records differing only in `tag` as equal.
    char key;
    char tag;
    // Brings the record to 8 bytes, which also leaves room for the spare byte that must follow a
    // one-byte key.
    char pad[6];
};

Rec rec(char key, char tag) {
    Rec r{};
    r.key = key;
    r.tag = tag;
    return r;
}

// Gives each list test a fresh 40-block pool and closes its lists afterwards. A test that damages
// a header obtained from `create` must repair it before it ends, or LLSTCLOS refuses it in
// TearDown.
class Lists : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable has to be set before dos_reload, and the reload has to come before bldmem,
        // which reserves its blocks from the DOS memory then in force.
        setenv("KVR_MEMORY", "64", 1);
        dos_reload();
        ASSERT_EQ(bldmem(40), 0);
    }
    void TearDown() override {
        // Lists go first: memreset returns the blocks but does not clear the pool's `used` total,
        // so a list left open would still be charged against the next test's budget.
        for (LLSTHEAD* h : made) LLSTCLOS(h);
        memreset();
        unsetenv("KVR_MEMORY");
        dos_reload();
    }
    // Makes a list that TearDown will close. Tests expecting LLSTCREA to fail call it directly,
    // because this helper reports any nonzero result as a test failure.
    LLSTHEAD* create(int order, int kind, int size, int keyoff = 0, int keylen = 0) {
        LLSTHEAD* h = nullptr;
        EXPECT_EQ(LLSTCREA(&h, order, kind, size, keyoff, keylen), 0);
        made.push_back(h);
        return h;
    }
    std::vector<LLSTHEAD*> made;
};

// The records walked with the usual idiom, as key and tag pairs; also checks
// the links both ways and the count.
std::string walk(LLSTHEAD* h) {
    std::string out;
    size_t n = 0;
    // Starts at the end mark because that is what the first node's `prev` must hold. On an empty
    // list it stays there, which is also the value `last` must have.
    LLSTNODE* prev = llst_end(h);
    for (LLSTNODE* p = h->first; p != llst_end(h); p = p->next) {
        EXPECT_EQ(p->prev, prev);
        prev = p;
        ++n;
    }
    EXPECT_EQ(h->last, prev);
    EXPECT_EQ(n, h->count);
    // LLSTTOP and LLSTNEXT move the cursor, so it is saved here and put back below. Callers rely
    // on this when they check the current node after a walk.
    LLSTNODE* keep = h->current;
    if (LLSTTOP(h) == 0) {
        // LLSTDATA is given no buffer length, so this walk suits only lists whose records fit in a
        // Rec.
        Rec r;
        while (LLSTNEXT(h) == 0) {
            EXPECT_EQ(LLSTDATA(h, &r), 0);
            out += r.key;
            out += r.tag;
        }
    }
    h->current = keep;
    return out;
}

char current_tag(LLSTHEAD* h) {
    // Zeroed so that a failed read returns tag 0 instead of an indeterminate byte.
    Rec r{};
    EXPECT_EQ(LLSTDATA(h, &r), 0);
    return r.tag;
}

TEST_F(Lists, CreateTakesUpperCaseLettersAndRefusesOthers) {
    LLSTHEAD* h = create('A', 'F', 8, 0, 1);
    EXPECT_EQ(h->order, 'a');
    EXPECT_EQ(h->kind, 'f');
    EXPECT_EQ(h->check, 4);
    EXPECT_EQ(h->count, 0);
    EXPECT_EQ(h->current, nullptr);
    EXPECT_EQ(h->first, llst_end(h));
    EXPECT_EQ(h->last, llst_end(h));

    size_t before = memleft();
    LLSTHEAD* none = nullptr;
    EXPECT_EQ(LLSTCREA(&none, 'x', 'f', 8, 0, 0), LLST_BADORDARG);
    EXPECT_EQ(LLSTCREA(&none, 'b', 'q', 8, 0, 0), LLST_BADKIND);
    EXPECT_EQ(none, nullptr);
    // A refused creation must leave no charge behind in the pool.
    EXPECT_EQ(memleft(), before);

    LLSTHEAD* b = create('b', 'v', 0, 3, 4);
    EXPECT_EQ(b->keyoff, 0);   // only keyed lists keep a key
    EXPECT_EQ(b->keylen, 0);
}

TEST_F(Lists, AscendingKeepsEqualKeysInOrderOfAdding) {
    LLSTHEAD* h = create('a', 'f', sizeof(Rec), 0, 1);
    // The tags number the order of adding: A2 goes in front of B1, and B3 goes behind B1 because
    // an equal key is placed after those already there.
    Rec b1 = rec('B', '1'), a = rec('A', '2'), b2 = rec('B', '3');
    ASSERT_EQ(LLSTADD(h, &b1), 0);
    ASSERT_EQ(LLSTADD(h, &a), 0);
    ASSERT_EQ(LLSTADD(h, &b2), 0);
    EXPECT_EQ(walk(h), "A2B1B3");
    // The cursor is on the record added last, wherever sorting put it; here that is also the last
    // node.
    EXPECT_EQ(current_tag(h), '3');
}

TEST_F(Lists, DescendingOrder) {
    LLSTHEAD* h = create('d', 'f', sizeof(Rec), 0, 1);
    // 3b goes before 1a, 2c between them, and 3d behind 3b: equal keys keep their order of adding
    // in a descending list too.
    for (Rec r : {rec('1', 'a'), rec('3', 'b'), rec('2', 'c'), rec('3', 'd')}) ASSERT_EQ(LLSTADD(h, &r), 0);
    EXPECT_EQ(walk(h), "3b3d2c1a");
}

TEST_F(Lists, AppendAndPrepend) {
    LLSTHEAD* b = create('b', 'f', sizeof(Rec));
    LLSTHEAD* t = create('t', 'f', sizeof(Rec));
    // The 't' list grows at the front: K1, then K2K1, then A3K2K1. In both lists the new node
    // becomes current.
    for (Rec r : {rec('K', '1'), rec('K', '2'), rec('A', '3')}) {
        ASSERT_EQ(LLSTADD(b, &r), 0);
        ASSERT_EQ(LLSTADD(t, &r), 0);
        EXPECT_EQ(current_tag(b), r.tag);
        EXPECT_EQ(current_tag(t), r.tag);
    }
    EXPECT_EQ(walk(b), "K1K2A3");
    EXPECT_EQ(walk(t), "A3K2K1");
}

TEST_F(Lists, CursorRules) {
    LLSTHEAD* h = create('b', 'f', sizeof(Rec));
    LLSTHEAD* empty = create('b', 'f', sizeof(Rec));
    EXPECT_EQ(LLSTTOP(empty), LLST_END);
    EXPECT_EQ(LLSTNEXT(empty), LLST_END);
    EXPECT_EQ(LLSTPREV(empty), LLST_END);
    EXPECT_EQ(LLSTBTTM(empty), LLST_END);
    Rec r;
    EXPECT_EQ(LLSTDATA(empty, &r), LLST_END);

    for (Rec x : {rec('1', 'a'), rec('2', 'b'), rec('3', 'c')}) ASSERT_EQ(LLSTADD(h, &x), 0);
    // LLSTTOP on an empty list leaves the cursor where it was.
    empty->current = nullptr;

    EXPECT_EQ(LLSTTOP(h), 0);
    // A null cursor means "before the first node", so reading and stepping back both fail, while
    // the next LLSTNEXT lands on the first record.
    EXPECT_EQ(h->current, nullptr);
    EXPECT_EQ(LLSTDATA(h, &r), LLST_END);
    EXPECT_EQ(LLSTPREV(h), LLST_END);
    EXPECT_EQ(LLSTNEXT(h), 0);
    EXPECT_EQ(current_tag(h), 'a');
    EXPECT_EQ(LLSTPREV(h), LLST_END);   // at the first: stays
    EXPECT_EQ(current_tag(h), 'a');
    EXPECT_EQ(LLSTNEXT(h), 0);
    EXPECT_EQ(LLSTNEXT(h), 0);
    EXPECT_EQ(LLSTNEXT(h), LLST_END);   // at the last: stays
    EXPECT_EQ(current_tag(h), 'c');
    EXPECT_EQ(LLSTPREV(h), 0);
    EXPECT_EQ(current_tag(h), 'b');
    // Unlike LLSTTOP, this lands on a real node, so the record can be read without a step first.
    EXPECT_EQ(LLSTBTTM(h), 0);
    EXPECT_EQ(current_tag(h), 'c');
}

TEST_F(Lists, TopOnEmptyListKeepsCursor) {
    LLSTHEAD* h = create('b', 'f', sizeof(Rec));
    Rec x = rec('1', 'a');
    ASSERT_EQ(LLSTADD(h, &x), 0);
    ASSERT_EQ(LLSTCDEL(h), 0);
    EXPECT_EQ(LLSTTOP(h), LLST_END);
    EXPECT_EQ(h->current, nullptr);
}

// The rule is keyoff + keylen + 1 <= record size. With 10 bytes, 0 + 9 + 1 = 10 passes and 0 + 10
// + 1 = 11 is refused; "abcd" takes 5 bytes but 2 + 3 + 1 needs 6.
TEST_F(Lists, KeyMustEndBeforeRecordEnd) {
    struct Case { int order; int kind; int size; int keyoff; int keylen; const char* text; int rc; };
    const Case cases[] = {
        {'a', 'f', 10, 0, 10, nullptr, LLST_KEYSIZE},
        {'a', 'f', 10, 0, 9, nullptr, 0},
        {'d', 'f', 10, 5, 5, nullptr, LLST_KEYSIZE},
        {'d', 'f', 10, 5, 4, nullptr, 0},
        {'a', 'v', 0, 2, 3, "abcd", LLST_KEYSIZE},   // 5 bytes with the NUL: key ends at the NUL
        {'a', 'v', 0, 2, 3, "abcde", 0},
        {'b', 'f', 10, 0, 10, nullptr, 0},           // unkeyed lists keep no key
    };
    for (const Case& c : cases) {
        LLSTHEAD* h = create(c.order, c.kind, c.size, c.keyoff, c.keylen);
        char buf[10] = "123456789";
        const void* r = c.text ? static_cast<const void*>(c.text) : buf;
        // The key is checked when a record is added, not at creation, so even the refused cases
        // get a valid list. A 'v' record has no known length before this point.
        EXPECT_EQ(LLSTADD(h, r), c.rc) << char(c.order) << char(c.kind) << c.keyoff << "/" << c.keylen;
        EXPECT_EQ(h->count, c.rc == 0 ? 1 : 0);
    }
}

TEST_F(Lists, KeySearchStartsAtCurrentNode) {
    LLSTHEAD* h = create('a', 'f', sizeof(Rec), 0, 1);
    for (Rec r : {rec('A', '1'), rec('B', '2'), rec('B', '3'), rec('C', '4')}) ASSERT_EQ(LLSTADD(h, &r), 0);
    // Adding left the cursor on C4. Without this step the search would begin there and miss both B
    // records.
    LLSTTOP(h);
    EXPECT_EQ(LLSTKFND(h, "B"), 0);
    EXPECT_EQ(current_tag(h), '2');
    EXPECT_EQ(LLSTKFND(h, "B"), 0);      // the current node itself
    EXPECT_EQ(current_tag(h), '2');
    LLSTNEXT(h);
    LLSTNEXT(h);
    EXPECT_EQ(LLSTKFND(h, "B"), LLST_END);   // no wrap to the front
    // A failed search leaves the cursor where it was.
    EXPECT_EQ(current_tag(h), '4');
    EXPECT_EQ(LLSTKFND(h, "Z"), LLST_END);

    LLSTHEAD* b = create('b', 'f', sizeof(Rec), 0, 1);
    EXPECT_EQ(LLSTKFND(b, "A"), LLST_NOKEY);
    EXPECT_EQ(LLSTKDEL(b, "A"), LLST_NOKEY);
}

TEST_F(Lists, KeyedDeletionTakesFirstMatchOnly) {
    LLSTHEAD* h = create('a', 'f', sizeof(Rec), 0, 1);
    for (Rec r : {rec('A', '1'), rec('B', '2'), rec('B', '3')}) ASSERT_EQ(LLSTADD(h, &r), 0);
    LLSTTOP(h);
    EXPECT_EQ(LLSTKDEL(h, "B"), 0);
    // B2, the earlier of the equal keys, is gone and B3 stays.
    EXPECT_EQ(walk(h), "A1B3");
    EXPECT_EQ(h->current, nullptr);
    EXPECT_EQ(LLSTKDEL(h, "Q"), LLST_END);
}

TEST_F(Lists, DeletingCurrentNodeLeavesCursorBeforeFirst) {
    LLSTHEAD* h = create('b', 'f', sizeof(Rec));
    for (Rec r : {rec('1', 'a'), rec('2', 'b'), rec('3', 'c')}) ASSERT_EQ(LLSTADD(h, &r), 0);
    LLSTTOP(h);
    LLSTNEXT(h);
    LLSTNEXT(h);
    EXPECT_EQ(LLSTCDEL(h), 0);
    EXPECT_EQ(h->current, nullptr);
    EXPECT_EQ(LLSTCDEL(h), LLST_END);
    // After a deletion LLSTNEXT goes to the first node, not to the one that followed the deleted
    // node, so a loop that deletes as it goes starts over from the front.
    EXPECT_EQ(LLSTNEXT(h), 0);
    EXPECT_EQ(current_tag(h), 'a');
    // `walk` restores the cursor to 1a, which the next deletion then removes.
    EXPECT_EQ(walk(h), "1a3c");
    // Deleting the first and the last node keeps the ends right.
    EXPECT_EQ(LLSTCDEL(h), 0);
    LLSTBTTM(h);
    EXPECT_EQ(LLSTCDEL(h), 0);
    EXPECT_EQ(h->count, 0);
    EXPECT_EQ(h->first, llst_end(h));
    EXPECT_EQ(h->last, llst_end(h));
}

TEST_F(Lists, TextRecords) {
    LLSTHEAD* h = create('b', 'v', 0);
    for (const char* t : {"WABC-TV", "WXYZ", "KABC-FM", "WXYZ"}) ASSERT_EQ(LLSTADD(h, t), 0);
    char buf[16];
    LLSTTOP(h);
    // Compares 3 characters at offset 1, so "WABC-TV" matches. The search includes the current
    // node, hence the LLSTNEXT needed below to reach "KABC-FM".
    EXPECT_EQ(LLSTSCAN(h, "ABC", 1, 3), 0);
    ASSERT_EQ(LLSTDATA(h, buf), 0);
    EXPECT_STREQ(buf, "WABC-TV");
    EXPECT_EQ(LLSTSCAN(h, "ABC", 1, 3), 0);   // same node again
    LLSTNEXT(h);
    EXPECT_EQ(LLSTSCAN(h, "ABC", 1, 3), 0);
    LLSTDATA(h, buf);
    EXPECT_STREQ(buf, "KABC-FM");
    EXPECT_EQ(LLSTSCAN(h, "-FMX", 4, 4), LLST_END);   // the text is too short
    // The failed scan left the cursor on "KABC-FM", whose 7 characters hold exactly 4 + 3.
    EXPECT_EQ(LLSTSCAN(h, "-FM", 4, 3), 0);

    LLSTTOP(h);
    EXPECT_EQ(LLSTDEL(h, "WXYZ"), 0);   // the first of two
    // The whole text must match; a prefix of "WXYZ" is not enough.
    EXPECT_EQ(LLSTDEL(h, "WXY"), LLST_END);
    std::vector<std::string> left;
    LLSTTOP(h);
    while (LLSTNEXT(h) == 0) {
        LLSTDATA(h, buf);
        left.push_back(buf);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"WABC-TV", "KABC-FM", "WXYZ"}));

    LLSTHEAD* f = create('b', 'f', 8);
    EXPECT_EQ(LLSTSCAN(f, "A", 0, 1), LLST_BADKIND);
}

TEST_F(Lists, DeleteByTextInFixedRecordsStaysInsideTheRecord) {
    LLSTHEAD* h = create('b', 'f', 4);
    char full[4] = {'A', 'B', 'C', 'D'};   // no NUL inside the record
    char abc[4] = {'A', 'B', 'C', 0};
    ASSERT_EQ(LLSTADD(h, full), 0);
    ASSERT_EQ(LLSTADD(h, abc), 0);
    LLSTTOP(h);
    // "ABCD" with its NUL needs 5 bytes and the record has 4, so it cannot match, while "ABC" with
    // its NUL fills the second record exactly.
    EXPECT_EQ(LLSTDEL(h, "ABCD"), LLST_END);
    EXPECT_EQ(LLSTDEL(h, "ABC"), 0);
    EXPECT_EQ(h->count, 1);
}

TEST_F(Lists, EveryRoutineRefusesABrokenHeader) {
    LLSTHEAD* h = create('a', 'f', sizeof(Rec), 0, 1);
    Rec r = rec('A', '1');
    ASSERT_EQ(LLSTADD(h, &r), 0);
    h->check = 3;
    const std::vector<std::function<int()>> calls = {
        [&] { return LLSTADD(h, &r); },         [&] { return LLSTTOP(h); },
        [&] { return LLSTBTTM(h); },            [&] { return LLSTNEXT(h); },
        [&] { return LLSTPREV(h); },            [&] { return LLSTDATA(h, &r); },
        [&] { return LLSTSCAN(h, "A", 0, 1); }, [&] { return LLSTKFND(h, "A"); },
        [&] { return LLSTKDEL(h, "A"); },       [&] { return LLSTDEL(h, "A"); },
        [&] { return LLSTCDEL(h); },            [&] { return LLSTCLOS(h); },
        [&] { return LLSTADD(nullptr, &r); },
    };
    // Taken before the calls to show that none of them moved the cursor or changed the list,
    // LLSTCLOS included.
    LLSTNODE* cur = h->current;
    for (const auto& call : calls) EXPECT_EQ(call(), LLST_BADHEAD);
    EXPECT_EQ(h->count, 1);
    EXPECT_EQ(h->current, cur);
    // Repaired so that TearDown can close the list.
    h->check = 4;
}

TEST_F(Lists, BrokenOrderOrKindInHeader) {
    LLSTHEAD* h = create('b', 'f', sizeof(Rec));
    Rec r = rec('A', '1');
    size_t before = memleft();
    h->order = 'z';
    EXPECT_EQ(LLSTADD(h, &r), LLST_BADORDER);
    // The bad order letter is refused without leaving a node charged to the pool.
    EXPECT_EQ(memleft(), before);
    h->order = 'b';
    h->kind = 'q';
    EXPECT_EQ(LLSTADD(h, &r), LLST_BADKIND);
    EXPECT_EQ(LLSTCLOS(h), LLST_BADKIND);
    // LLSTCLOS refused the list above and left it in place; with the kind restored, TearDown can
    // close it.
    h->kind = 'f';
}

TEST_F(Lists, PoolThatRunsOut) {
    memreset();
    ASSERT_EQ(bldmem(1), 0);
    EXPECT_EQ(memleft(), 1024u);
    // A header costs 24 bytes, a node 8 + its record: 7 nodes of 120 fit in 1000.
    LLSTHEAD* h = nullptr;
    ASSERT_EQ(LLSTCREA(&h, 'b', 'f', 120, 0, 0), 0);
    EXPECT_EQ(memleft(), 1000u);
    char buf[120] = {};
    for (int i = 0; i < 7; ++i) {
        buf[0] = char('0' + i);
        ASSERT_EQ(LLSTADD(h, buf), 0) << i;
    }
    // 7 * 128 = 896, which leaves 104 bytes, too few for an eighth node of 128.
    EXPECT_EQ(memleft(), 1000u - 7 * 128);
    LLSTNODE* cur = h->current;
    buf[0] = 'X';
    EXPECT_EQ(LLSTADD(h, buf), LLST_NOMEM);
    // A failed add changes nothing: the count, the cursor and the last node are as before.
    EXPECT_EQ(h->count, 7);
    EXPECT_EQ(h->current, cur);
    EXPECT_EQ(h->last, cur);
    // 104 bytes left: four more headers.
    LLSTHEAD* other[5] = {};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(LLSTCREA(&other[i], 'b', 'f', 8, 0, 0), 0);
    // Four headers take 96 of the 104 bytes, and the 8 left cannot hold a fifth.
    EXPECT_EQ(LLSTCREA(&other[4], 'b', 'f', 8, 0, 0), LLST_NOMEM);
    EXPECT_EQ(other[4], nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(LLSTCLOS(other[i]), 0);

    // Removes the seventh node, still current after the failed add. Its 128 bytes return to the
    // pool, so the next add fits.
    EXPECT_EQ(LLSTCDEL(h), 0);
    EXPECT_EQ(LLSTADD(h, buf), 0);
    // This header was not made through `create`, so the test closes it itself; the full 1024 bytes
    // must then be free again.
    EXPECT_EQ(LLSTCLOS(h), 0);
    EXPECT_EQ(memleft(), 1024u);
}

TEST_F(Lists, NodeLevelInsertAndDelete) {
    LLSTHEAD* h = create('b', 'f', sizeof(Rec));
    Rec a = rec('1', 'a'), c = rec('3', 'c');
    ASSERT_EQ(llst_addafter(h, llst_end(h), &a), 0);   // into the empty list
    ASSERT_EQ(llst_addafter(h, h->first, &c), 0);
    Rec b = rec('2', 'b');
    // Placed after 1a and so before 3c: the position comes from the node passed in, not from the
    // list's order letter.
    ASSERT_EQ(llst_addafter(h, h->first, &b), 0);
    EXPECT_EQ(current_tag(h), 'b');
    ASSERT_EQ(llst_addafter(h, llst_end(h), nullptr), 0);   // zeroed, at the front
    Rec z;
    // Filled with a nonzero pattern so that a zero key can only have come from the node.
    std::memset(&z, 0x55, sizeof z);
    LLSTDATA(h, &z);
    EXPECT_EQ(z.key, 0);
    EXPECT_EQ(llst_delnode(h, h->first), 0);
    EXPECT_EQ(h->current, nullptr);
    EXPECT_EQ(walk(h), "1a2b3c");
    EXPECT_EQ(llst_delnode(h, h->last), 0);
    EXPECT_EQ(walk(h), "1a2b");
    EXPECT_EQ(llst_delnode(h, nullptr), LLST_END);
    EXPECT_EQ(llst_recsize(h, h->first), sizeof(Rec));
}

TEST(Memcmp, Table) {
    struct Case { const char* a; const char* b; int n; int want; };
    const Case cases[] = {
        {"ab", "aC", 2, 'b' - 'C'},
        {"ab", "aC", 1, 0},
        {"ab", "aC", 0, 0},
        {"\x01", "\xff", 1, 1 - 255},   // bytes are unsigned
        {"\xff", "\x01", 1, 254},
        {"abc", "abc", 3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MEMCMP(c.a, c.b, c.n), c.want) << c.a << "/" << c.b << "/" << c.n;
    // The table's wants are written as character differences; this fixes one as a plain number, 98
    // - 67.
    EXPECT_EQ(MEMCMP("ab", "aC", 2), 31);
}

TEST(Mempool, ReservesWhatDosGives) {
    struct Case { const char* memory; int asked; int rc; int blocks; };
    const Case cases[] = {
        {"64", 40, 0, 40},
        {"3", 5, 0, 3},      // fewer than asked: as many as DOS gives
        {"0", 5, -1, 0},     // not even one
        {"64", 0, -1, 0},
    };
    for (const Case& c : cases) {
        setenv("KVR_MEMORY", c.memory, 1);
        dos_reload();
        // bldmem fails only when it gets no block at all: asking for 5 with 3 available succeeds
        // with 3.
        EXPECT_EQ(bldmem(c.asked), c.rc) << c.memory << " " << c.asked;
        EXPECT_EQ(memblocks(), c.blocks);
        EXPECT_EQ(memleft(), size_t(c.blocks) * 1024);
        // Hands the blocks back before the next round reloads DOS with another memory size.
        memreset();
    }
    unsetenv("KVR_MEMORY");
    dos_reload();
}

TEST(Mempool, ChargesAndFrees) {
    setenv("KVR_MEMORY", "8", 1);
    dos_reload();
    ASSERT_EQ(bldmem(2), 0);
    // 8 - 2 = 6 blocks remain, each 64 paragraphs of 16 bytes.
    EXPECT_EQ(dos_maxalloc_paragraphs(), 6u * 64);   // the rest stays with DOS
    void* a = memget(2000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(a)[1999], 0);   // zero-filled
    // The budget is 2048, so 48 bytes are left after the first 2000: 49 is refused and 48 fits
    // exactly.
    EXPECT_EQ(memget(49), nullptr);
    void* b = memget(48);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(memleft(), 0u);
    int local = 0;
    // memfree looks the address up among the live allocations, so a pointer the pool never gave
    // out is refused without being touched.
    EXPECT_EQ(memfree(&local), -1);
    EXPECT_EQ(memfree(nullptr), -1);
    EXPECT_EQ(memfree(a), 0);
    EXPECT_EQ(memfree(a), -1);   // a second free is refused
    // Still 2000: the refused second free did not credit the charge again.
    EXPECT_EQ(memleft(), 2000u);
    EXPECT_EQ(memfree(b), 0);
    // Rebuilding hands the old blocks back to DOS.
    ASSERT_EQ(bldmem(8), 0);
    // All 8 blocks can be had only because bldmem releases the earlier 2 before it reserves.
    EXPECT_EQ(memblocks(), 8);
    memreset();
    EXPECT_EQ(dos_maxalloc_paragraphs(), 8u * 64);
    unsetenv("KVR_MEMORY");
    dos_reload();
}

}  // namespace
