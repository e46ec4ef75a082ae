// The screen driver interface: one entry, qel, that hands a panel command
// string and its further arguments to the driver QEL.DRV.
//
//   qel("FP*,$;", text);                  // '$' takes the next argument
//   qel("GR*;", rec);                     // char rec[42]: output buffer, size known
//   qel("FA*;", qel_out(p, len));         // output buffer through a pointer
//   qel("FC$.$.$;", pnl, grp, pre, &n1, &n2);   // uint16_t/int16_t*: word outputs
//   qel("EX$,$;", name, len, buf);        // binding: buf must outlive the call
//   qel("EX$,$;", name, 0, nullptr);      // null pointers are nullptr, never 0
//   qel("T$,$;", 200, 2);                 // integers are 16-bit numbers
//
// Result: 0 for success, a positive driver code for a failed command, the
// negated DOS error when the driver file could not be found or loaded.
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Size in bytes of the driver's work area; set it before the first qel call.
extern uint16_t qel_work;   // default 5800

// One argument as the caller gives it. Built implicitly from:
//   any integer             -> a 16-bit number (low 16 bits)
//   char/unsigned char [N]  -> a pointer with its size N (writable unless const)
//   any other T*            -> a pointer of unknown size (writable unless const)
//   uint16_t*, int16_t*     -> a word pointer (the driver stores a 16-bit value)
//   nullptr                 -> a null pointer
struct QelArg {
    enum Kind : uint8_t { NUMBER, POINTER, WORDPTR };

    Kind kind = NUMBER;
    uint16_t number = 0;
    void* ptr = nullptr;
    size_t size = 0;        // bytes behind ptr; 0 = not known
    bool writable = false;  // the driver may write through ptr

    template <std::integral T>
    QelArg(T v) : kind(NUMBER), number(static_cast<uint16_t>(v)) {}

    QelArg(std::nullptr_t) : kind(POINTER) {}

    template <class T, size_t N>
        requires(sizeof(T) == 1 && !std::is_same_v<std::remove_cv_t<T>, bool>)
    QelArg(T (&a)[N])
        : kind(POINTER), ptr(const_cast<std::remove_cv_t<T>*>(a)), size(N),
          writable(!std::is_const_v<T>) {}

    template <class P>
        requires(std::is_pointer_v<P> &&
                 !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P>>, uint16_t> &&
                 !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P>>, int16_t>)
    QelArg(P p)
        : kind(POINTER),
          ptr(const_cast<void*>(static_cast<const volatile void*>(p))),
          writable(!std::is_const_v<std::remove_pointer_t<P>>) {}

    QelArg(uint16_t* w) : kind(WORDPTR), ptr(w), size(2), writable(true) {}
    QelArg(int16_t* w) : kind(WORDPTR), ptr(w), size(2), writable(true) {}
};

// An output buffer given by pointer and size.
inline QelArg qel_out(void* buffer, size_t size) {
    QelArg a(static_cast<char*>(buffer));
    a.size = size;
    return a;
}

// Sends a command string with a list of arguments.
int qel_call(const char* command, const QelArg* args, size_t count);

template <class... A>
int qel(const char* command, A&&... args) {
    if constexpr (sizeof...(A) == 0) {
        return qel_call(command, nullptr, 0);
    } else {
        const QelArg list[] = {QelArg(static_cast<A&&>(args))...};
        return qel_call(command, list, sizeof...(A));
    }
}

// Prints "\n\nTHE DRIVERS ARE MISSING!!!!\nRc = <rc>." and ends the program with 99.
[[noreturn]] void qel_drivers_missing(int rc);

// ---- trace of every driver command (for tests) ----
//
// One line per qel call: the command string as sent, each argument the driver
// fetched, then " -> " and the result:
//   FP*,$; "More ..." -> 0
//   GR*; >"LIST" -> 0
//   FC$.$.$; "pbr01zd1" "list" "item" >5 >1 -> 0
//   EX$,$; "name" 20 @"ABC" -> 0
//   PLMP; def:PBRNOYES -> 0
// Numbers are decimal (0..65535); texts are quoted with \" \\ and \xHH escapes;
// "null" is a null pointer; @"..." the contents of a bound buffer at the call;
// >"..." and >N what the driver wrote into an output buffer or word; def:NAME a
// panel definition; "?" a fetch beyond the caller's arguments. The interface's
// own start-up call is traced as "I; 2 <qel_work> 0 0 env -> <result>".
//
// Recording starts with qel_trace(true) (which clears what was recorded) and
// stops with qel_trace(false). With KVR_QELTRACE naming a host file, every
// line is also appended to that file (whole-program tests).
void qel_trace(bool on);
void qel_trace_clear();
std::vector<std::string> qel_trace_lines();
// Just the command strings of the recorded calls, in order.
std::vector<std::string> qel_trace_commands();

// Forgets the loaded driver so that the next call searches and starts it again
// (tests of the search and start-up only).
void qel_test_reset();
