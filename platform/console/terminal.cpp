#include "platform/console/terminal.h"

#include "platform/bios/bios.h"
#include "platform/console/clock.h"
#include "platform/console/cp437.h"
#include "platform/console/keydecode.h"
#include "platform/console/mono.h"
#include "platform/console/screen_state.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>

namespace {

struct Term {
    bool open = false;
    bool controlling = false;   // the run's terminal, not an output for tests
    int fd = -1;
    FILE* fp = nullptr;
    FILE* in = nullptr;          // input of an output for tests
    SCREEN* scr = nullptr;
    termios raw_mode{};
    ConCell shadow[CON_ROWS][CON_COLS];
    bool force = true;
    bool too_small = false;
    bool message_shown = false;
    bool colours16 = false, colours8 = false, mono = false;
    short pairs[8][16] = {};
    int next_pair = 1;
    const char* set_shape = nullptr;     // DECSCUSR, where the terminal knows it
    const char* reset_shape = nullptr;
    int cursor_kind = -1;                // 0 hidden, 1 line, 2 block
    KeyDecoder decoder;
    int last_draw_cells = 0;
};

Term g;

// What the signal handlers need, set up before they can run.
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_child_ended = 0;
int g_restore_fd = -1;
termios g_restore_mode{};
char g_restore_seq[512];
size_t g_restore_len = 0;

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_old_actions[NSIG];
bool g_handlers_installed = false;

void write_all(int fd, const char* s, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Async-signal-safe: the modes and sequences were prepared beforehand.
void restore_from_signal() {
    if (!g_active) return;
    g_active = 0;
    write_all(g_restore_fd, g_restore_seq, g_restore_len);
    tcsetattr(g_restore_fd, TCSANOW, &g_restore_mode);
}

void on_fatal_signal(int sig, siginfo_t* info, void*) {
    restore_from_signal();
    sigaction(sig, &g_old_actions[sig], nullptr);
    // A fault comes again when the handler returns and so reaches the earlier
    // handler; a signal that was sent is raised again.
    bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info && info->si_code > 0;
    if (!fault) raise(sig);
}

void on_resize(int) { g_resized = 1; }
void on_child(int) { g_child_ended = 1; }

void close_at_exit() { term_close(); }

void install_handlers() {
    if (g_handlers_installed) return;
    g_handlers_installed = true;
    std::atexit(close_at_exit);
    for (int sig : kFatalSignals) {
        struct sigaction sa{};
        sa.sa_sigaction = on_fatal_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_NODEFER | SA_SIGINFO;
        sigaction(sig, &sa, &g_old_actions[sig]);
    }
    // Only where nobody else has a use for them.
    struct sigaction old{};
    sigaction(SIGWINCH, nullptr, &old);
    if (old.sa_handler == SIG_DFL) {
        struct sigaction sa{};
        sa.sa_handler = on_resize;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGWINCH, &sa, nullptr);
    }
    sigaction(SIGCHLD, nullptr, &old);
    if (old.sa_handler == SIG_DFL && !(old.sa_flags & SA_SIGINFO)) {
        // A program this one started may have drawn on the terminal and left it
        // in its own state: when it ends, the screen is taken back.
        struct sigaction sa{};
        sa.sa_handler = on_child;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigaction(SIGCHLD, &sa, nullptr);
    }
}

// Terminal modes passed on to a program that replaces this one (a chain), so
// that the last of them restores what the first one found.
std::string encode_modes(const termios& t) {
    std::string s = std::to_string(t.c_iflag) + "," + std::to_string(t.c_oflag) + "," + std::to_string(t.c_cflag) +
                    "," + std::to_string(t.c_lflag) + "," + std::to_string(cfgetispeed(&t)) + "," +
                    std::to_string(cfgetospeed(&t)) + ",";
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < NCCS; ++i) {
        s += kHex[t.c_cc[i] >> 4];
        s += kHex[t.c_cc[i] & 15];
    }
    return s;
}

bool decode_modes(const char* text, termios* t) {
    unsigned long v[6];
    const char* p = text;
    for (unsigned long& x : v) {
        char* end = nullptr;
        errno = 0;
        x = std::strtoul(p, &end, 10);
        if (errno || end == p || *end != ',') return false;
        p = end + 1;
    }
    if (std::strlen(p) != 2 * NCCS) return false;
    termios r{};
    r.c_iflag = static_cast<tcflag_t>(v[0]);
    r.c_oflag = static_cast<tcflag_t>(v[1]);
    r.c_cflag = static_cast<tcflag_t>(v[2]);
    r.c_lflag = static_cast<tcflag_t>(v[3]);
    cfsetispeed(&r, static_cast<speed_t>(v[4]));
    cfsetospeed(&r, static_cast<speed_t>(v[5]));
    for (size_t i = 0; i < NCCS; ++i) {
        auto hex = [](char c) { return c >= 'a' ? c - 'a' + 10 : c - '0'; };
        r.c_cc[i] = static_cast<cc_t>(hex(p[2 * i]) * 16 + hex(p[2 * i + 1]));
    }
    *t = r;
    return true;
}

// The modes to leave the terminal in when this program ends.
termios restore_modes(const termios& found) {
    termios restore = found;
    const char* owner = std::getenv("KVR_TTY_OWNER");
    const char* kept = std::getenv("KVR_TTY_RESTORE");
    if (owner && kept && std::atol(owner) == static_cast<long>(getpid())) decode_modes(kept, &restore);
    setenv("KVR_TTY_OWNER", std::to_string(getpid()).c_str(), 1);
    setenv("KVR_TTY_RESTORE", encode_modes(restore).c_str(), 1);
    return restore;
}

const char* string_cap(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
    return s;
}

void prepare_restore_sequence() {
    g_restore_len = 0;
    for (const char* s : {string_cap("sgr0"), string_cap("cnorm"), string_cap("rmcup"), g.reset_shape}) {
        if (!s) continue;
        size_t n = std::strlen(s);
        if (g_restore_len + n < sizeof g_restore_seq) {
            std::memcpy(g_restore_seq + g_restore_len, s, n);
            g_restore_len += n;
        }
    }
}

[[noreturn]] void give_up(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
    std::exit(99);
}

void choose_locale() {
    setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    if (setlocale(LC_CTYPE, "C.UTF-8") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    give_up("the screen needs a UTF-8 locale, and C.UTF-8 is not installed");
}

void setup_screen() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    g.mono = !has_colors() || bios_videomode() == 7;
    if (has_colors()) {
        start_color();
        g.colours16 = COLORS >= 16;
        g.colours8 = !g.colours16;
    }
    std::memset(g.pairs, 0, sizeof g.pairs);
    g.next_pair = 1;
    g.set_shape = string_cap("Ss");
    g.reset_shape = string_cap("Se");
    g.force = true;
    g.cursor_kind = -1;
    g.too_small = LINES < CON_ROWS || COLS < CON_COLS;
    g.message_shown = false;
    keydec_reset(&g.decoder);
}

short pair_for(int fg, int bg) {
    static constexpr short kAnsi[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                       COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    short& p = g.pairs[bg][fg];
    if (p) return p;
    if (g.next_pair >= COLOR_PAIRS) return 0;
    short f = static_cast<short>(kAnsi[fg & 7] + ((fg & 8) && g.colours16 ? 8 : 0));
    p = static_cast<short>(g.next_pair++);
    init_pair(p, f, kAnsi[bg]);
    return p;
}

void draw_cell(int row, int col, ConCell cell) {
    int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 7;
    attr_t a = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    char32_t cp = cp437_to_unicode(cell.ch);
    if (g.mono) {
        MonoLook look = mono_look(cell.attr);
        if (look.hidden) cp = ' ';
        if (look.reverse) a |= A_REVERSE;
        if (look.underline) a |= A_UNDERLINE;
        if (look.intense) a |= A_BOLD;
    } else {
        if (g.colours8 && (fg & 8)) a |= A_BOLD;
        pair = pair_for(g.colours16 ? fg : fg & 7, bg);
    }
    wchar_t text[2] = {static_cast<wchar_t>(cp), 0};
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
}

void show_too_small() {
    werase(stdscr);
    std::string msg = "This screen needs a terminal of at least 80 columns and 25 lines; this one has " +
                      std::to_string(COLS) + " columns and " + std::to_string(LINES) +
                      " lines. Please make it larger.";
    int width = COLS > 0 ? COLS : 1;
    int row = 0;
    for (size_t i = 0; i < msg.size() && row < LINES; i += static_cast<size_t>(width), ++row)
        mvwaddnstr(stdscr, row, 0, msg.c_str() + i, width);
    curs_set(0);
    g.cursor_kind = 0;
    wnoutrefresh(stdscr);
    doupdate();
    g.message_shown = true;
}

void take_back_terminal() {
    // A program started from this one has ended: its modes and its picture are gone.
    tcsetattr(g.fd, TCSANOW, &g.raw_mode);
    if (const char* s = string_cap("smcup")) write_all(g.fd, s, std::strlen(s));
    clearok(curscr, TRUE);
    g.force = true;
    g.cursor_kind = -1;
    g.message_shown = false;
}

// Settles what the signals reported; true when the picture must be drawn anew.
bool settle_signals() {
    bool redraw = false;
    if (g.controlling && g_child_ended) {
        g_child_ended = 0;
        take_back_terminal();
        redraw = true;
    }
    if (g.controlling && g_resized) {
        g_resized = 0;
        winsize ws{};
        if (ioctl(g.fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resize_term(ws.ws_row, ws.ws_col);
        bool small = LINES < CON_ROWS || COLS < CON_COLS;
        if (!small && g.too_small) werase(stdscr);
        g.too_small = small;
        g.message_shown = false;
        clearok(curscr, TRUE);
        g.force = true;
        redraw = true;
    }
    return redraw;
}

void draw() {
    ConScreen& s = con_screen();
    if (g.too_small) {
        if (!g.message_shown) show_too_small();
        return;
    }
    if (!s.dirty && !g.force) return;
    int count = 0;
    static_assert(sizeof(ConCell) == 2, "a row of cells compares as bytes");
    for (int r = 0; r < CON_ROWS; ++r) {
        if (!g.force && std::memcmp(s.cells[r], g.shadow[r], sizeof g.shadow[r]) == 0) continue;
        for (int c = 0; c < CON_COLS; ++c) {
            const ConCell& cell = s.cells[r][c];
            ConCell& old = g.shadow[r][c];
            if (!g.force && old.ch == cell.ch && old.attr == cell.attr) continue;
            draw_cell(r, c, cell);
            old = cell;
            ++count;
        }
    }
    int kind = con_cursor_shown(s) ? (con_cursor_block(s) ? 2 : 1) : 0;
    bool shape_changed = kind != g.cursor_kind;
    if (shape_changed) {
        int want = kind == 0 ? 0 : (g.set_shape ? 1 : kind);
        // ncurses skips a setting it believes is in force; after another
        // program had the terminal that belief may be wrong.
        if (g.cursor_kind < 0) curs_set(want == 0 ? 1 : 0);
        curs_set(want);
    }
    wmove(stdscr, s.cur_row, s.cur_col);
    wnoutrefresh(stdscr);
    doupdate();
    if (g.set_shape && kind != 0 && (shape_changed || g.force)) {
        // DECSCUSR: 2 steady block, 4 steady underline.
        const char* seq = tiparm(g.set_shape, kind == 2 ? 2 : 4);
        if (seq) write_all(g.fd, seq, std::strlen(seq));
    }
    g.cursor_kind = kind;
    g.force = false;
    g.last_draw_cells = count;
    s.dirty = false;
}

}  // namespace

void term_open() {
    if (g.open) return;
    choose_locale();
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        give_up(std::string("no terminal to draw on (/dev/tty: ") + std::strerror(errno) +
                "); a run without one needs KVR_KEYS");
    termios found{};
    if (tcgetattr(fd, &found) != 0) give_up("/dev/tty is not a terminal");
    const char* type = std::getenv("TERM");
    if (!type || !*type) give_up("TERM names no terminal type");
    FILE* fp = fdopen(fd, "r+");
    if (!fp) give_up("cannot open /dev/tty");
    install_handlers();
    SCREEN* scr = newterm(type, fp, fp);
    if (!scr) {
        std::fclose(fp);
        give_up(std::string("the terminal type \"") + type + "\" is unknown");
    }
    set_term(scr);
    g.fd = fd;
    g.fp = fp;
    g.scr = scr;
    g.controlling = true;
    g.open = true;
    setup_screen();
    tcgetattr(fd, &g.raw_mode);
    g_restore_mode = restore_modes(found);
    g_restore_fd = fd;
    prepare_restore_sequence();
    g_active = 1;
    g_resized = 1;  // take the size the terminal has now
    g_child_ended = 0;
}

bool term_open_on(int fd, const char* termname, int rows, int cols) {
    if (g.open) return false;
    setlocale(LC_CTYPE, "C.UTF-8");
    int dupfd = dup(fd);
    if (dupfd < 0) return false;
    FILE* fp = fdopen(dupfd, "w");
    FILE* in = std::fopen("/dev/null", "r");
    if (!fp || !in) {
        if (fp) std::fclose(fp); else close(dupfd);
        if (in) std::fclose(in);
        return false;
    }
    SCREEN* scr = newterm(termname, fp, in);
    if (!scr) {
        std::fclose(fp);
        std::fclose(in);
        return false;
    }
    g.in = in;
    set_term(scr);
    resize_term(rows, cols);
    g.fd = dupfd;
    g.fp = fp;
    g.scr = scr;
    g.controlling = false;
    g.open = true;
    setup_screen();
    return true;
}

bool term_is_open() { return g.open; }

void term_render() {
    if (!g.open) term_open();
    settle_signals();
    draw();
}

void term_read_keys(std::vector<int>* keys, int timeout_ms) {
    if (!g.open) term_open();
    const int64_t deadline = timeout_ms >= 0 ? clock_monotonic_ms() + timeout_ms : -1;
    const size_t had = keys->size();
    for (;;) {
        if (settle_signals()) draw();
        int64_t now = clock_monotonic_ms();
        int wait = -1;
        if (deadline >= 0) wait = static_cast<int>(deadline > now ? deadline - now : 0);
        int esc = keydec_timeout_ms(&g.decoder, now);
        if (esc >= 0 && (wait < 0 || esc < wait)) wait = esc;
        pollfd pfd{g.fd, POLLIN, 0};
        int rc = poll(&pfd, 1, wait);
        if (rc < 0) {
            if (errno == EINTR) continue;
            break;
        }
        now = clock_monotonic_ms();
        std::vector<int> got;
        if (rc > 0) {
            char buf[256];
            ssize_t n = read(g.fd, buf, sizeof buf);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                // The terminal has gone: end as a hang-up would.
                term_close();
                raise(SIGHUP);
                std::exit(99);
            }
            keydec_feed(&g.decoder, buf, static_cast<size_t>(n), now, &got);
        } else {
            keydec_tick(&g.decoder, now, &got);
        }
        // Nothing is typed blind into a screen the user cannot see.
        if (!g.too_small) keys->insert(keys->end(), got.begin(), got.end());
        if (keys->size() > had) return;
        if (deadline >= 0 && clock_monotonic_ms() >= deadline) return;
    }
}

void term_discard_input() {
    if (!g.open) return;
    tcflush(g.fd, TCIFLUSH);
    keydec_reset(&g.decoder);
}

void term_bell() {
    if (!g.open) term_open();
    beep();
}

void term_close() {
    if (!g.open) return;
    g_active = 0;
    if (g.controlling && g.reset_shape) write_all(g.fd, g.reset_shape, std::strlen(g.reset_shape));
    endwin();
    if (g.controlling) tcsetattr(g.fd, TCSADRAIN, &g_restore_mode);
    delscreen(g.scr);
    std::fclose(g.fp);
    if (g.in) std::fclose(g.in);
    g.in = nullptr;
    g.scr = nullptr;
    g.fp = nullptr;
    g.fd = -1;
    g.open = false;
    g.controlling = false;
}

int term_last_draw_cells() { return g.last_draw_cells; }
