#include "platform/console/terminal.h"

#include "platform/bios/bios.h"
#include "platform/console/clock.h"
#include "platform/console/keydecode.h"
#include "platform/console/screen_state.h"
#include "platform/console/terminal_draw.h"

#include <algorithm>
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

#include <term.h>

namespace {

struct Term {
    bool open = false;
    bool controlling = false;   // the run's terminal, not an output for tests
    int fd = -1;
    TERMINAL* info = nullptr;   // the terminal type's description
    termios raw_mode{};
    ConCell shadow[CON_ROWS][CON_COLS];
    bool force = true;
    bool too_small = false;
    bool message_shown = false;
    KeyDecoder decoder;
    int last_draw_cells = 0;
    TermDraw draw;
};

// Constant-initialised, so that no table is written at start; clang cannot
// do it over this library's string.
#if defined(__clang__)
Term g;
#else
constinit Term g;
#endif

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

// Async-signal-safe: the modes and sequences were prepared beforehand.
void restore_from_signal() {
    if (!g_active) return;
    g_active = 0;
    tdraw_write_all(g_restore_fd, g_restore_seq, g_restore_len);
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

void prepare_restore_sequence() {
    std::string seq = tdraw_restore(g.draw);
    g_restore_len = std::min(seq.size(), sizeof g_restore_seq);
    std::memcpy(g_restore_seq, seq.data(), g_restore_len);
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

// Raw input as the key decoder takes it: no line editing, echo, signal keys,
// flow control or carriage return translation.
termios raw_modes(termios t) {
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

// The terminal type's description for fd; false when it is unknown or cannot
// place the cursor.
bool load_terminal(const char* type, int fd, int rows, int cols) {
    int err = 0;
    if (setupterm(type, fd, &err) != 0) return false;
    g.info = cur_term;
    const char* cup = tigetstr(const_cast<char*>("cup"));
    if (!cup || cup == reinterpret_cast<char*>(-1)) {
        del_curterm(g.info);
        g.info = nullptr;
        return false;
    }
    tdraw_load(&g.draw, bios_videomode() == 7);
    g.draw.rows = rows;
    g.draw.cols = cols;
    g.force = true;
    g.too_small = rows < CON_ROWS || cols < CON_COLS;
    g.message_shown = false;
    keydec_reset(&g.decoder);
    return true;
}

void show_too_small() {
    TermDraw& d = g.draw;
    tdraw_clear(&d);
    std::string msg = "This screen needs a terminal of at least 80 columns and 25 lines; this one has " +
                      std::to_string(d.cols) + " columns and " + std::to_string(d.rows) +
                      " lines. Please make it larger.";
    int width = d.cols > 0 ? d.cols : 1;
    int row = 0;
    for (size_t i = 0; i < msg.size() && row < d.rows; i += static_cast<size_t>(width), ++row)
        tdraw_text(&d, row, msg.c_str() + i, static_cast<int>(std::min(msg.size() - i, static_cast<size_t>(width))));
    tdraw_cursor(&d, 0, 0, 0, false);
    tdraw_flush(&d, g.fd);
    g.message_shown = true;
}

void take_back_terminal() {
    // A program started from this one has ended: its modes and its picture are gone.
    tcsetattr(g.fd, TCSANOW, &g.raw_mode);
    tdraw_write_all(g.fd, g.draw.smcup.data(), g.draw.smcup.size());
    tdraw_forget(&g.draw);
    g.force = true;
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
        if (ioctl(g.fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
            g.draw.rows = ws.ws_row;
            g.draw.cols = ws.ws_col;
        }
        g.too_small = g.draw.rows < CON_ROWS || g.draw.cols < CON_COLS;
        g.message_shown = false;
        g.force = true;
        redraw = true;
    }
    return redraw;
}

void draw() {
    ConScreen& s = con_screen();
    TermDraw& d = g.draw;
    if (g.too_small) {
        if (!g.message_shown) show_too_small();
        return;
    }
    if (!s.dirty && !g.force) return;
    const int kind = con_cursor_shown(s) ? (con_cursor_block(s) ? 2 : 1) : 0;
    if (kind == 0) tdraw_cursor(&d, -1, -1, 0, false);   // hidden before the cells are drawn
    if (g.force) tdraw_clear(&d);
    int count = 0;
    static_assert(sizeof(ConCell) == 2, "a row of cells compares as bytes");
    for (int r = 0; r < CON_ROWS; ++r) {
        if (!g.force && std::memcmp(s.cells[r], g.shadow[r], sizeof g.shadow[r]) == 0) continue;
        for (int c = 0; c < CON_COLS; ++c) {
            // four unchanged cells passed over at once
            if (!g.force && c % 4 == 0 && c + 4 <= CON_COLS &&
                std::memcmp(&s.cells[r][c], &g.shadow[r][c], 4 * sizeof(ConCell)) == 0) {
                c += 3;
                continue;
            }
            // the run of changed cells from here, sent in one go
            int end = c;
            while (end < CON_COLS && (g.force || s.cells[r][end].ch != g.shadow[r][end].ch ||
                                      s.cells[r][end].attr != g.shadow[r][end].attr))
                g.shadow[r][end] = s.cells[r][end], ++end;
            if (end == c) continue;
            tdraw_cells(&d, r, c, end - c, s.cells[r]);
            count += end - c;
            c = end - 1;
        }
    }
    tdraw_cursor(&d, s.cur_row, s.cur_col, kind, g.force);
    tdraw_flush(&d, g.fd);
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
    install_handlers();
    if (!load_terminal(type, fd, CON_ROWS, CON_COLS)) {
        close(fd);
        give_up(std::string("the terminal type \"") + type + "\" is unknown");
    }
    g.fd = fd;
    g.controlling = true;
    g.open = true;
    g_restore_mode = restore_modes(found);
    g.raw_mode = raw_modes(found);
    tcsetattr(fd, TCSADRAIN, &g.raw_mode);
    g_restore_fd = fd;
    prepare_restore_sequence();
    g_active = 1;
    tdraw_write_all(fd, g.draw.smcup.data(), g.draw.smcup.size());
    g_resized = 1;  // take the size the terminal has now
    g_child_ended = 0;
}

bool term_open_on(int fd, const char* termname, int rows, int cols) {
    if (g.open) return false;
    setlocale(LC_CTYPE, "C.UTF-8");
    int dupfd = dup(fd);
    if (dupfd < 0) return false;
    if (!load_terminal(termname, dupfd, rows, cols)) {
        close(dupfd);
        return false;
    }
    g.fd = dupfd;
    g.controlling = false;
    g.open = true;
    tdraw_write_all(dupfd, g.draw.smcup.data(), g.draw.smcup.size());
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
            // One byte at a time: what this program has not taken as a key
            // stays in the terminal for the program that runs next, as the
            // PC's keyboard buffer outlives a program.
            char buf[1];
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
    tdraw_write_all(g.fd, g.draw.beep_seq.data(), g.draw.beep_seq.size());
}

void term_close() {
    if (!g.open) return;
    g_active = 0;
    TermDraw& d = g.draw;
    // The cursor to the bottom line, for a terminal without a screen of its own to leave.
    if (d.rows > 0) {
        d.at_row = -1;
        tdraw_cursor(&d, d.rows - 1, 0, d.cursor_kind, false);
    }
    d.out += tdraw_restore(d);
    tdraw_flush(&d, g.fd);
    if (g.controlling) tcsetattr(g.fd, TCSADRAIN, &g_restore_mode);
    close(g.fd);
    if (g.info) del_curterm(g.info);
    g.info = nullptr;
    g.fd = -1;
    g.open = false;
    g.controlling = false;
}

int term_last_draw_cells() { return g.last_draw_cells; }
