/*
 * Plays the driver's part against qelarg: a call is opened with qelargs_begin, fetched from in a
 * chosen order and closed with qelargs_end. Each fetch depends on those before it, so the order of
 * the lines is part of the test. The last test opens no call and checks only how QelArg classifies
 * C++ types.
 */
#include "common/screen/qelargs.h"

#include <gtest/gtest.h>

namespace {

TEST(QelArgs, CommandFirstThenArgumentsInOrder) {
    char out[42];
    uint16_t word = 0;
    const QelArg args[] = {QelArg(200), QelArg("name"), QelArg(out), QelArg(&word), QelArg(nullptr)};
    qelargs_begin("T$,$;", args, 5);
    QelValue v = qelarg(1, nullptr);
    ASSERT_TRUE(v.ok);
    EXPECT_STREQ(static_cast<const char*>(v.ptr), "T$,$;");
    v = qelarg(0, nullptr);
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.number, 200);
    v = qelarg(2, nullptr);
    ASSERT_TRUE(v.ok);
    EXPECT_STREQ(static_cast<const char*>(v.ptr), "name");
    EXPECT_FALSE(v.writable);
    v = qelarg(1, nullptr);
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.ptr, out);
    EXPECT_EQ(v.size, 42u);
    EXPECT_TRUE(v.writable);
    // A pointer request also accepts a word pointer; kind tells the two apart.
    v = qelarg(1, nullptr);
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.kind, QelArg::WORDPTR);
    EXPECT_EQ(v.ptr, &word);
    v = qelarg(1, nullptr);
    // A null argument is a successful fetch, so ok, not ptr, tells it from a failure.
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.ptr, nullptr);
    // The list came to 4 + 2 + 4 * 4 = 22 bytes, all of them handed out by now.
    EXPECT_FALSE(qelarg(0, nullptr).ok);
    qelargs_end();
}

// A request beyond the arguments fails, consumes nothing, and every later
// request of the same call fails too; the next call starts afresh.
TEST(QelArgs, ExhaustionIsFinalForTheCall) {
    const QelArg one[] = {QelArg(7)};
    qelargs_begin("FP*,$;", one, 1);
    ASSERT_TRUE(qelarg(1, nullptr).ok);
    EXPECT_FALSE(qelarg(1, nullptr).ok);   // 4 bytes asked, 2 left
    EXPECT_FALSE(qelarg(0, nullptr).ok);   // would fit, but the call is used up
    qelargs_end();

    qelargs_begin("FP*,$;", one, 1);
    ASSERT_TRUE(qelarg(1, nullptr).ok);
    QelValue v = qelarg(0, nullptr);
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(v.number, 7);
    qelargs_end();
}

TEST(QelArgs, KindMismatchAndUnknownRequest) {
    const QelArg args[] = {QelArg("text"), QelArg(3)};
    qelargs_begin("X;", args, 2);
    ASSERT_TRUE(qelarg(1, nullptr).ok);
    EXPECT_FALSE(qelarg(7, nullptr).ok);   // unknown: fails by itself
    QelValue v = qelarg(1, nullptr);
    EXPECT_TRUE(v.ok);
    // Only the number's 2 bytes are left, so the byte count refuses this 4-byte request before the
    // kinds are compared.
    EXPECT_FALSE(qelarg(1, nullptr).ok);   // a number where a pointer is asked
    EXPECT_FALSE(qelarg(0, nullptr).ok);
    qelargs_end();

    // The command itself is a pointer: asking for a number first fails.
    qelargs_begin("X;", args, 2);
    EXPECT_FALSE(qelarg(0, nullptr).ok);
    EXPECT_FALSE(qelarg(1, nullptr).ok);
    qelargs_end();
}

TEST(QelArgs, StoreRequestWritesThroughThePointerArgument) {
    void* target = nullptr;
    int thing = 0;
    // &target is a void**, taken as a writable pointer of unknown size, which the store request
    // accepts.
    const QelArg args[] = {QelArg(&target), QelArg(&target)};
    qelargs_begin("X;", args, 2);
    ASSERT_TRUE(qelarg(1, nullptr).ok);
    EXPECT_TRUE(qelarg(3, &thing).ok);
    EXPECT_EQ(target, &thing);
    qelargs_end();

    const QelArg word_only[] = {QelArg(static_cast<uint16_t*>(nullptr))};
    qelargs_begin("X;", word_only, 1);
    ASSERT_TRUE(qelarg(1, nullptr).ok);
    // The 4 bytes left would cover the request; it is refused because the argument is a word
    // pointer, and a null one.
    EXPECT_FALSE(qelarg(3, &thing).ok);
    qelargs_end();
}

TEST(QelArgs, ArgumentKindsFromCallerTypes) {
    char buf[10];
    const char lit[] = "abc";
    unsigned char rec[42];
    int16_t w = 0;
    struct Node {
        int x;
    } node{};
    const char* cp = "x";
    EXPECT_EQ(QelArg('A').kind, QelArg::NUMBER);
    EXPECT_EQ(QelArg(static_cast<int16_t>(-1)).number, 0xFFFF);
    // 70000 - 65536 = 4464 is what remains.
    EXPECT_EQ(QelArg(70000).number, 70000 & 0xFFFF);
    EXPECT_EQ(QelArg(buf).size, 10u);
    EXPECT_TRUE(QelArg(buf).writable);
    EXPECT_EQ(QelArg(lit).size, 4u);
    EXPECT_FALSE(QelArg(lit).writable);
    EXPECT_EQ(QelArg(rec).size, 42u);
    EXPECT_EQ(QelArg(&w).kind, QelArg::WORDPTR);
    EXPECT_EQ(QelArg(&node).kind, QelArg::POINTER);
    EXPECT_EQ(QelArg(&node).size, 0u);
    EXPECT_FALSE(QelArg(cp).writable);
    // qel_out casts to char*, which loses the array size 10, so the given 5 is the size that
    // counts.
    QelArg out = qel_out(buf, 5);
    EXPECT_EQ(out.size, 5u);
    EXPECT_TRUE(out.writable);
}

}  // namespace
