// The screen driver's text helpers, the arguments of the current call
// (fetched through the caller's callback and traced) and the operands of
// commands.
#include <cctype>
#include <cstring>

#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

QelFetch g_fetch = nullptr;
bool g_tracing = false;
std::string g_trace;
// Set by commands that want the hardware cursor at the edit cursor; the entry acts on it after the
// string has run.
bool g_cursor = false;

void trace(const std::string& text) {
    if (g_tracing) g_trace += " " + text;
}

// ---- text ----

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool same(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) b++;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) e--;
    return s.substr(b, e - b);
}

// Gives at least one piece even for an empty string, so callers may read [0] unchecked. The last
// allowed piece keeps the rest with its separators: "X,,12,5" with max_parts 3 gives "X", "" and
// "12,5".
std::vector<std::string> split(const std::string& s, char sep, size_t max_parts) {
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() + 1 < max_parts) {
        size_t at = s.find(sep, start);
        if (at == std::string::npos) break;
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

size_t bounded_len(const char* p, size_t size) {
    // Size 0 means not known; the search for the NUL then stops after 65535 bytes. With a known
    // size no byte past it is read.
    size_t limit = size ? size : 65535;
    size_t n = 0;
    while (n < limit && p[n]) n++;
    return n;
}

// ---- fetching arguments ----

bool fetch(int request, QelValue* v) {
    *v = g_fetch(request, nullptr);
    if (!v->ok) trace("?");
    return v->ok;
}

bool fetch_number(int* n) {
    QelValue v;
    if (!fetch(0, &v)) return false;
    *n = v.number;
    trace(std::to_string(v.number));
    return true;
}

bool fetch_text(std::string* text) {
    QelValue v;
    if (!fetch(1, &v)) return false;
    // A null pointer counts as given: the text is empty and the call succeeds, unlike an argument
    // that is absent.
    if (!v.ptr) {
        text->clear();
        trace("null");
        return true;
    }
    const char* p = static_cast<const char*>(v.ptr);
    text->assign(p, bounded_len(p, v.size));
    if (g_tracing) trace(qeltrace_quote(text->data(), text->size()));
    return true;
}

bool fetch_out(QelValue* v) { return fetch(1, v); }

// `len` limits only what the trace quotes; the caller decides how much of the buffer it uses.
bool fetch_data(QelValue* v, size_t len) {
    if (!fetch(1, v)) return false;
    if (!v->ptr) {
        trace("null");
    } else if (g_tracing) {
        size_t limit = len;
        if (v->size && v->size < limit) limit = v->size;
        const char* p = static_cast<const char*>(v->ptr);
        // Limit 0 is caught here because bounded_len() would take it for an unknown size and read
        // on to a NUL.
        trace("@" + qeltrace_quote(p, limit ? bounded_len(p, limit) : 0));
    }
    return true;
}

// ---- writing results ----

int no_buffer() {
    trace(">?");
    return QEL_EBUFFER;
}

int write_out(const QelValue& v, const std::string& text, bool cut) {
    if (!v.ptr || !v.writable) return no_buffer();
    size_t n = text.size();
    // One more byte is needed for the NUL: "ABCDE" takes 6, so with a 5-byte buffer it is cut to
    // "ABCD" or, without `cut`, refused with nothing written.
    if (v.size && n + 1 > v.size) {
        if (!cut) return no_buffer();
        n = v.size - 1;
    }
    std::memcpy(v.ptr, text.data(), n);
    static_cast<char*>(v.ptr)[n] = 0;
    if (g_tracing) trace(">" + qeltrace_quote(text.data(), n));
    return QEL_OK;
}

int write_word(const QelValue& v, int value) {
    if (!v.ptr || !v.writable || (v.size && v.size < 2)) return no_buffer();
    uint16_t w = static_cast<uint16_t>(value);
    std::memcpy(v.ptr, &w, 2);
    trace(">" + std::to_string(w));
    return QEL_OK;
}

int answer(const std::string& text) {
    QelValue out;
    if (!fetch_out(&out)) return QEL_EARG;
    return write_out(out, text, false);
}

int answer_words(int a, int b) {
    QelValue w1, w2;
    // Both pointers are fetched before either word is written, so a missing second argument leaves
    // the first word untouched.
    if (!fetch_out(&w1) || !fetch_out(&w2)) return QEL_EARG;
    int rc = write_word(w1, a);
    return rc ? rc : write_word(w2, b);
}

// ---- operands ----

int number(const std::string& op, int base, int* out) {
    std::string t = trim(op);
    // A leading '+' counts from `base`: "+5" with base 10 gives 15, and "+$" adds a fetched
    // number.
    bool rel = !t.empty() && t[0] == '+';
    if (rel) t = trim(t.substr(1));
    int v = 0;
    if (t == "$") {
        if (!fetch_number(&v)) return QEL_EARG;
    } else {
        // Five digits at most, so std::stoi cannot overflow. Values up to 99999 pass, and a
        // narrower range is for the caller to check. The digit test refuses a minus sign.
        if (t.empty() || t.size() > 5) return QEL_ESYNTAX;
        for (char c : t)
            if (!std::isdigit(static_cast<unsigned char>(c))) return QEL_ESYNTAX;
        v = std::stoi(t);
    }
    *out = rel ? base + v : v;
    return QEL_OK;
}

int two_numbers(const std::string& ops, int* a, int* b) {
    std::vector<std::string> o = split(ops, ',');
    if (o.size() != 2) return QEL_ESYNTAX;
    int rc = number(o[0], 0, a);
    return rc ? rc : number(o[1], 0, b);
}

int position_operand(const std::string& ops, int* row, int* col) {
    int rc = two_numbers(ops, row, col);
    if (rc) return rc;
    // With base 0 number() gives no negative value, so only the upper ends need a test.
    if (*row > 24 || *col > 79) return QEL_ESYNTAX;
    return QEL_OK;
}

int text_operand(const std::string& op, std::string* out) {
    if (trim(op) == "$") return fetch_text(out) ? QEL_OK : QEL_EARG;
    *out = op;
    return QEL_OK;
}

int name_parts(const std::string& op, std::vector<std::string>* parts) {
    std::string joined;
    std::vector<std::string> raw = split(trim(op), '.');
    for (size_t i = 0; i < raw.size(); i++) {
        std::string p = trim(raw[i]);
        if (p == "$") {
            if (!fetch_text(&p)) return QEL_EARG;
            p = trim(p);
        }
        // Parts are joined and then split again, so one fetched text may hold several: "$.F" with
        // "P.G" fetched gives P, G and F.
        joined += (i ? "." : "") + p;
    }
    *parts = split(joined, '.');
    for (std::string& p : *parts) p = trim(p);
    // Only a wholly empty name becomes "*"; an empty part within a longer name stays empty.
    if (parts->size() == 1 && (*parts)[0].empty()) (*parts)[0] = "*";
    return QEL_OK;
}

std::string or_current(const std::string& op) { return trim(op).empty() ? "*" : op; }

}  // namespace qeldrv
