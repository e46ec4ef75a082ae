#include "platform/console/keydecode.h"

#include "platform/console/cp437.h"
#include "platform/console/keycodes.h"

namespace {

constexpr char ESC = 0x1B;
constexpr size_t kMaxSequence = 32;

// Scan codes of the PC keys with Shift, Ctrl and Alt forms.
constexpr int kCtrlPgUp = CK_EXT + 0x84;
constexpr int kCtrlPgDn = CK_EXT + 0x76;

// The function keys' codes: plain, Shift, Ctrl, Alt; F1-F10 in a run of ten
// each, F11 and F12 in pairs of their own.
enum FMod { kPlain, kShift, kCtrl, kAlt };
constexpr int kF1Base[4] = {CK_F1, CK_EXT + 0x54, CK_EXT + 0x5E, CK_ALT_F1};
constexpr int kF11Base[4] = {CK_EXT + 0x85, CK_EXT + 0x87, CK_EXT + 0x89, CK_EXT + 0x8B};

enum class Parse { Key, NeedMore, Skip };

struct Step {
    Parse what;
    int key;      // Key: the code, or -1 for a sequence that means nothing here
    size_t len;   // bytes taken
};

int function_key(int n, FMod mod = kPlain) { return n <= 10 ? kF1Base[mod] + n - 1 : kF11Base[mod] + n - 11; }

bool is_fkey(int key, int* n) {
    for (int m = kPlain; m <= kAlt; ++m) {
        if (key >= kF1Base[m] && key < kF1Base[m] + 10) {
            *n = key - kF1Base[m] + 1;
            return true;
        }
        if (key >= kF11Base[m] && key < kF11Base[m] + 2) {
            *n = key - kF11Base[m] + 11;
            return true;
        }
    }
    return false;
}

// The key with the xterm modifier parameter (1 + Shift 1 + Alt 2 + Ctrl 4).
// A combination the PC has no code for gives the key itself.
int with_modifier(int key, int mod) {
    if (mod < 2) return key;
    int m = mod - 1;
    bool shift = m & 1, alt = m & 2, ctrl = m & 4;
    int n;
    if (is_fkey(key, &n)) {
        if (alt) return function_key(n, kAlt);
        if (ctrl) return function_key(n, kCtrl);
        if (shift) return function_key(n, kShift);
        return key;
    }
    if (ctrl && !alt) {
        switch (key) {
            case CK_HOME: return CK_CTRL_HOME;
            case CK_END: return CK_CTRL_END;
            case CK_LEFT: return CK_CTRL_LEFT;
            case CK_RIGHT: return CK_CTRL_RIGHT;
            case CK_PGUP: return kCtrlPgUp;
            case CK_PGDN: return kCtrlPgDn;
            default: break;
        }
    }
    return key;
}

int tilde_key(int n) {
    switch (n) {
        case 1: case 7: return CK_HOME;
        case 2: return CK_INS;
        case 3: return CK_DEL;
        case 4: case 8: return CK_END;
        case 5: return CK_PGUP;
        case 6: return CK_PGDN;
        case 11: case 12: case 13: case 14: case 15: return function_key(n - 10);
        case 17: case 18: case 19: case 20: case 21: return function_key(n - 11);
        case 23: case 24: return function_key(n - 12);
        default: return -1;
    }
}

int letter_key(char c) {
    switch (c) {
        case 'A': return CK_UP;
        case 'B': return CK_DOWN;
        case 'C': return CK_RIGHT;
        case 'D': return CK_LEFT;
        case 'H': return CK_HOME;
        case 'F': return CK_END;
        case 'P': case 'Q': case 'R': case 'S': return function_key(c - 'P' + 1);
        case 'Z': return CK_SHIFT_TAB;
        default: return -1;
    }
}

// Keys of the numeric keypad in application mode (ESC O p .. ESC O y and kin).
int keypad_key(char c) {
    if (c >= 'p' && c <= 'y') return '0' + (c - 'p');
    switch (c) {
        case 'M': return CK_ENTER;
        case 'j': return '*';
        case 'k': return '+';
        case 'm': return '-';
        case 'n': return '.';
        case 'o': return '/';
        case 'X': return '=';
        default: return -1;
    }
}

// s[i] follows an Esc and is '[' (CSI) or 'O' (SS3).
Step parse_sequence(const std::string& s, size_t i) {
    const size_t start = i - 1;  // the Esc
    if (s[i] == '[' && i + 1 < s.size() && s[i + 1] == '[') {
        // Linux console F1..F5: ESC [ [ A..E
        if (i + 2 >= s.size()) return {Parse::NeedMore, 0, 0};
        char c = s[i + 2];
        int key = (c >= 'A' && c <= 'E') ? function_key(c - 'A' + 1) : -1;
        return {Parse::Key, key, i + 3 - start};
    }
    const bool csi = s[i] == '[';
    size_t j = i + 1;
    int params[4] = {0, 0, 0, 0};
    int count = 0;
    bool any_digit = false;
    for (;; ++j) {
        if (j >= s.size()) {
            if (j - start > kMaxSequence) return {Parse::Skip, 0, j - start};
            return {Parse::NeedMore, 0, 0};
        }
        auto c = static_cast<unsigned char>(s[j]);
        if (c >= '0' && c <= '9') {
            if (count < 4 && params[count] < 10000) params[count] = params[count] * 10 + (c - '0');
            any_digit = true;
        } else if (c == ';') {
            ++count;
        } else if (csi && c == '$') {
            break;  // rxvt ends its Shift forms with '$'
        } else if (csi && c >= 0x20 && c <= 0x3F) {
            // other parameter and intermediate bytes: carried, not used
        } else {
            break;
        }
    }
    const int nparams = any_digit || count > 0 ? count + 1 : 0;
    const char final = s[j];
    const size_t len = j + 1 - start;
    auto fc = static_cast<unsigned char>(final);
    if (!csi) {
        // SS3: an optional modifier digit, then the key letter.
        int mod = nparams > 0 ? params[nparams - 1] : 1;
        int key = letter_key(final);
        if (key == CK_SHIFT_TAB) key = -1;
        if (key < 0) {
            switch (final) {  // rxvt Ctrl-arrows
                case 'a': return {Parse::Key, CK_UP, len};
                case 'b': return {Parse::Key, CK_DOWN, len};
                case 'c': return {Parse::Key, CK_CTRL_RIGHT, len};
                case 'd': return {Parse::Key, CK_CTRL_LEFT, len};
                default: break;
            }
            key = keypad_key(final);
            if (key < 0 && nparams == 0 && (fc < 0x40 || fc > 0x7E)) {
                // Not a sequence after all: Esc O is Alt-O.
                return {Parse::Key, ck_alt_letter('O'), 2};
            }
            return {Parse::Key, key, len};
        }
        return {Parse::Key, with_modifier(key, mod), len};
    }
    if ((fc < 0x40 || fc > 0x7E) && final != '$') {
        // A byte that ends no sequence: drop Esc [ and what came with it.
        return {Parse::Skip, 0, j - start};
    }
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        int key = tilde_key(params[0]);
        if (key < 0) return {Parse::Key, -1, len};
        int mod = nparams >= 2 ? params[1] : 1;
        if (final == '^') mod = 5;   // rxvt Ctrl forms
        if (final == '$') mod = 2;   // rxvt Shift forms
        if (final == '@') mod = 6;
        return {Parse::Key, with_modifier(key, mod), len};
    }
    int key = letter_key(final);
    if (key < 0) return {Parse::Key, -1, len};
    if (key == CK_SHIFT_TAB) return {Parse::Key, key, len};
    int mod = 1;
    if (nparams >= 2)
        mod = params[1];
    else if (nparams == 1 && params[0] > 1)
        mod = params[0];  // older xterm: ESC [ 5 D
    return {Parse::Key, with_modifier(key, mod), len};
}

// The key an Esc gives to what follows it (Alt form), or 0 when it has none.
int alt_form(int key) {
    int n;
    if (is_fkey(key, &n)) return function_key(n, kAlt);
    return 0;
}

// Alt with a character typed after Esc: the PC's code, 0 when it has none
// (the keyboard gives nothing for such a combination), -1 for characters
// that are not keys of the typewriter block.
int alt_char(unsigned char c) {
    if (int alt = ck_alt_letter(c)) return alt;
    // The top row: 1-9, 0, - and = are 0x78-0x83, with Shift or without.
    static const char kTop[] = "1234567890-=";
    static const char kTopShifted[] = "!@#$%^&*()_+";
    for (int i = 0; i < 12; ++i)
        if (c == kTop[i] || c == kTopShifted[i]) return CK_EXT + 0x78 + i;
    if (c == ' ') return ' ';
    if (c == '\r' || c == '\t' || c == 0x7F || c == 0x08 || (c > ' ' && c < 0x7F)) return 0;
    return -1;
}

Step parse_plain(const std::string& s, size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b == 0x7F || b == 0x08) return {Parse::Key, CK_BACKSPACE, 1};
    // Terminals that send a line feed for a key send it for Enter (the
    // keypad's, under tmux).
    if (b == '\n') return {Parse::Key, CK_ENTER, 1};
    if (b == 0x00) return {Parse::Key, CK_CTRL_AT, 1};
    if (b < 0x80) return {Parse::Key, b, 1};
    char32_t cp;
    int len = utf8_decode(s.data() + i, s.size() - i, &cp);
    if (len == 0) return {Parse::NeedMore, 0, 0};
    if (len < 0) return {Parse::Skip, 0, 1};
    uint8_t ch;
    if (!unicode_to_cp437(cp, &ch)) return {Parse::Key, -1, static_cast<size_t>(len)};
    return {Parse::Key, ch, static_cast<size_t>(len)};
}

// One step at the start of s: a key, a need for more bytes, or bytes to drop.
// With settle, bytes still incomplete are decided as they stand.
Step parse_one(const std::string& s, bool settle) {
    if (s[0] != ESC) {
        Step st = parse_plain(s, 0);
        if (st.what == Parse::NeedMore && settle) return {Parse::Skip, 0, s.size()};
        return st;
    }
    if (s.size() == 1) {
        if (settle) return {Parse::Key, CK_ESC, 1};
        return {Parse::NeedMore, 0, 0};
    }
    char c1 = s[1];
    if (c1 == '[' || c1 == 'O') {
        Step st = parse_sequence(s, 1);
        if (st.what != Parse::NeedMore) return st;
        if (!settle) return st;
        if (s.size() == 2) {
            // Esc then '[' or 'O' typed, and nothing followed.
            if (c1 == 'O') return {Parse::Key, ck_alt_letter('O'), 2};
            return {Parse::Key, CK_ESC, 1};
        }
        return {Parse::Skip, 0, s.size()};
    }
    if (c1 == ESC) {
        // Esc before a whole sequence: the sequence's key with Alt.
        if (s.size() == 2) {
            if (settle) return {Parse::Key, CK_ESC, 1};
            return {Parse::NeedMore, 0, 0};
        }
        if (s[2] == '[' || s[2] == 'O') {
            Step st = parse_sequence(s.substr(1), 1);
            if (st.what == Parse::NeedMore && !settle) return st;
            if (st.what == Parse::Key && st.key >= 0) {
                int alt = alt_form(st.key);
                if (alt) return {Parse::Key, alt, st.len + 1};
            }
        }
        return {Parse::Key, CK_ESC, 1};
    }
    int alt = alt_char(static_cast<unsigned char>(c1));
    if (alt >= 0) return {Parse::Key, alt ? alt : -1, 2};
    return {Parse::Key, CK_ESC, 1};  // what follows is taken as typed
}

void decode(KeyDecoder* d, bool settle, int64_t now_ms, std::vector<int>* out) {
    bool took = false;
    while (!d->pending.empty()) {
        Step st = parse_one(d->pending, settle);
        if (st.what == Parse::NeedMore) break;
        if (st.what == Parse::Key && st.key >= 0) out->push_back(st.key);
        d->pending.erase(0, st.len);
        took = true;
        // What is left is settled on its own time.
        settle = false;
    }
    if (took && !d->pending.empty()) d->pending_since = now_ms;
}

}  // namespace

int ck_alt_letter(int letter) {
    // Scan codes of the letter keys, A to Z.
    static constexpr unsigned char kScan[26] = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (letter >= 'a' && letter <= 'z') return CK_EXT + kScan[letter - 'a'];
    if (letter >= 'A' && letter <= 'Z') return CK_EXT + kScan[letter - 'A'];
    return 0;
}

void keydec_tick(KeyDecoder* d, int64_t now_ms, std::vector<int>* out) {
    if (d->pending.empty() || now_ms - d->pending_since < KEYDEC_ESC_MS) return;
    decode(d, true, now_ms, out);
}

void keydec_feed(KeyDecoder* d, const char* data, size_t n, int64_t now_ms, std::vector<int>* out) {
    keydec_tick(d, now_ms, out);
    if (n == 0) return;
    if (d->pending.empty()) d->pending_since = now_ms;
    d->pending.append(data, n);
    decode(d, false, now_ms, out);
}

int keydec_timeout_ms(const KeyDecoder* d, int64_t now_ms) {
    if (d->pending.empty()) return -1;
    int64_t left = d->pending_since + KEYDEC_ESC_MS - now_ms;
    return left < 0 ? 0 : static_cast<int>(left);
}

void keydec_reset(KeyDecoder* d) {
    d->pending.clear();
    d->pending_since = 0;
}
