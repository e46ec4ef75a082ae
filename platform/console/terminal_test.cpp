#include "platform/console/console.h"
#include "platform/console/terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string drain(int fd) {
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

// A pipe that takes a whole screen's bytes without a reader.
void open_pipe(int p[2]) {
    ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
    fcntl(p[1], F_SETPIPE_SZ, 1 << 20);
}

// Draws into a pipe as an xterm would be sent it.
TEST(Terminal, DrawsOnlyWhatChanged) {
    int p[2];
    open_pipe(p);
    ASSERT_TRUE(term_open_on(p[1], "xterm-256color", 25, 80));
    con_scroll(0, 0, 24, 79, 0, 0x07);
    con_puttext(2, 5, "\xC9\xCD\xBB", 0x1E);
    term_render();
    EXPECT_EQ(term_last_draw_cells(), 80 * 25);
    std::string first = drain(p[0]);
    EXPECT_NE(first.find("╔═╗"), std::string::npos);

    term_render();  // nothing changed: nothing sent
    EXPECT_EQ(drain(p[0]), "");

    con_put(10, 40, 'X', 0x4F);
    term_render();
    EXPECT_EQ(term_last_draw_cells(), 1);
    std::string second = drain(p[0]);
    EXPECT_NE(second.find('X'), std::string::npos);
    // A cell costs a cursor move and a colour change, not a screen.
    EXPECT_LT(second.size(), 80u) << second;

    term_close();
    close(p[0]);
    close(p[1]);
}

// True when one of the SGR sequences in out sets parameter n.
bool has_sgr(const std::string& out, int n) {
    for (size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        size_t end = out.find_first_not_of("0123456789;", i + 2);
        if (end == std::string::npos || out[end] != 'm') continue;
        std::string params = out.substr(i + 2, end - i - 2) + ";";
        for (size_t a = 0, b; (b = params.find(';', a)) != std::string::npos; a = b + 1)
            if (b > a && std::stoi(params.substr(a, b - a)) == n) return true;
    }
    return false;
}

struct Shown {
    const char* video;
    uint8_t attr;
    int sgr;   // an SGR parameter the terminal must be sent for it
};

TEST(Terminal, AttributesBecomeColoursOrMonochromeForms) {
    const Shown cases[] = {
        {"colour", 0x1E, 93},  // bright yellow
        {"colour", 0x1E, 44},  // on blue
        {"colour", 0x8C, 5},   // blinking
        {"colour", 0x8C, 91},  // bright red
        {"colour", 0x4F, 41},  // on red
        {"mono", 0x70, 7},     // reverse
        {"mono", 0x01, 4},     // underline
        {"mono", 0x0F, 1},     // bright
        {"MONO", 0x70, 7},     // the setting is read as the BIOS video mode reads it
        {"mono", 0x71, 7},     // the selection bar of the lists
        {"mono", 0x7E, 1},     // a marked row under the bar: bright too
    };
    for (const Shown& c : cases) {
        int p[2];
        open_pipe(p);
        setenv("KVR_VIDEO", c.video, 1);
        ASSERT_TRUE(term_open_on(p[1], "xterm-256color", 25, 80));
        con_scroll(0, 0, 24, 79, 0, 0x07);
        con_puttext(5, 5, "Text", c.attr);
        term_render();
        std::string out = drain(p[0]);
        EXPECT_TRUE(has_sgr(out, c.sgr)) << c.video << " " << int(c.attr) << " " << c.sgr;
        term_close();
        unsetenv("KVR_VIDEO");
        close(p[0]);
        close(p[1]);
    }
}

// The list's rows in white on blue show plain, the bar reversed, a hidden
// legend (17 on 17) not at all.
TEST(Terminal, MonochromeListRows) {
    int p[2];
    open_pipe(p);
    setenv("KVR_VIDEO", "mono", 1);
    ASSERT_TRUE(term_open_on(p[1], "xterm-256color", 25, 80));
    con_scroll(0, 0, 24, 79, 0, 0x17);
    con_puttext(8, 19, "ATL89BUY", 0x17);
    term_render();
    std::string plain = drain(p[0]);
    EXPECT_NE(plain.find("ATL89BUY"), std::string::npos);
    EXPECT_FALSE(has_sgr(plain, 7)) << plain;
    con_puttext(8, 19, "ATL89BUY", 0x71);
    term_render();
    EXPECT_TRUE(has_sgr(drain(p[0]), 7));
    con_puttext(21, 18, "SECRET", 0x11);
    term_render();
    EXPECT_EQ(drain(p[0]).find("SECRET"), std::string::npos);
    term_close();
    unsetenv("KVR_VIDEO");
    close(p[0]);
    close(p[1]);
}


// What one refresh sends after a full draw of a blank screen (light grey on
// black, the cursor a line at the top left), as an xterm is sent it.
struct Sent {
    const char* what;
    const char* video;
    const char* term;
    void (*change)();
    std::string bytes;
};

TEST(Terminal, BytesSentForAChange) {
    const Sent cases[] = {
        {"one cell: a move, its colours, its character, the cursor back", "colour", "xterm-256color",
         [] { con_put(10, 40, 'X', 0x4F); },
         "\x1b[11;41H\x1b(B\x1b[m\x1b[97m\x1b[41mX\x1b[1;1H"},
        {"a run: one move; a colour change: its colours alone", "colour", "xterm-256color",
         [] {
             con_puttext(3, 10, "AB", 0x1E);
             con_put(3, 12, 'C', 0x1F);
         },
         "\x1b[4;11H\x1b(B\x1b[m\x1b[93m\x1b[44mAB\x1b(B\x1b[m\x1b[97m\x1b[44mC\x1b[1;1H"},
        {"the colours in force are not sent again; CP437 as UTF-8", "colour", "xterm-256color",
         [] { con_put(5, 0, 0xB0, 0x07); },
         "\x1b[6;1H\xe2\x96\x91\x1b[1;1H"},
        {"blinking bright red on black", "colour", "xterm-256color", [] { con_put(2, 2, 'Z', 0x8C); },
         "\x1b[3;3H\x1b(B\x1b[m\x1b[5m\x1b[91m\x1b[40mZ\x1b[1;1H"},
        {"past the right margin the next row is moved to", "colour", "xterm-256color",
         [] {
             con_put(7, 79, 'A', 0x07);
             con_put(8, 0, 'B', 0x07);
         },
         "\x1b[8;80HA\x1b[9;1HB\x1b[1;1H"},
        {"the cursor moved", "colour", "xterm-256color", [] { con_setcursor(12, 34); }, "\x1b[13;35H"},
        {"the cursor a block", "colour", "xterm-256color", [] { con_cursorshape(0, 7); },
         "\x1b[?12l\x1b[?25h\x1b[2 q"},
        {"the cursor hidden", "colour", "xterm-256color", [] { con_cursorvisible(false); }, "\x1b[?25l"},
        {"monochrome: a hidden cell is a blank in the normal form", "mono", "xterm-256color",
         [] { con_put(2, 2, 'S', 0x11); },
         "\x1b[3;3H \x1b[1;1H"},
        {"monochrome: reverse", "mono", "xterm-256color", [] { con_put(2, 2, 'R', 0x70); },
         "\x1b[3;3H\x1b(B\x1b[m\x1b[7mR\x1b[1;1H"},
        {"8 colours: bright is bold", "colour", "ansi", [] { con_put(1, 1, 'B', 0x1E); },
         "\x1b[2;2H\x1b[0;10m\x1b[1m\x1b[33m\x1b[44mB\x1b[1;1H"},
        {"the last cell where it would scroll: put in by inserting its neighbour", "colour", "ansi",
         [] { con_put(24, 79, 'Q', 0x07); },
         "\x1b[25;79HQ\x1b[25;79H\x1b[1@ \x1b[1;1H"},
    };
    for (const Sent& c : cases) {
        int p[2];
        open_pipe(p);
        setenv("KVR_VIDEO", c.video, 1);
        con_scroll(0, 0, 24, 79, 0, 0x07);
        con_setcursor(0, 0);
        con_cursorshape(6, 7);
        con_cursorvisible(true);
        ASSERT_TRUE(term_open_on(p[1], c.term, 25, 80)) << c.what;
        term_render();
        drain(p[0]);
        c.change();
        term_render();
        EXPECT_EQ(drain(p[0]), c.bytes) << c.what;
        term_close();
        unsetenv("KVR_VIDEO");
        close(p[0]);
        close(p[1]);
    }
}

// The first draw takes the terminal's screen of its own and clears it; a
// terminal too small gets the message and none of the cells.
TEST(Terminal, FirstDrawAndSmallTerminal) {
    int p[2];
    open_pipe(p);
    con_scroll(0, 0, 24, 79, 0, 0x07);
    con_puttext(0, 0, "CELLS", 0x07);
    ASSERT_TRUE(term_open_on(p[1], "xterm-256color", 25, 80));
    term_render();
    std::string first = drain(p[0]);
    EXPECT_EQ(first.rfind("\x1b[?1049h", 0), 0u) << first;
    EXPECT_NE(first.find("\x1b[H\x1b[2J"), std::string::npos);
    EXPECT_NE(first.find("CELLS"), std::string::npos);
    term_close();
    std::string restored = drain(p[0]);
    EXPECT_NE(restored.find("\x1b[?1049l"), std::string::npos) << restored;
    EXPECT_NE(restored.find("\x1b[?25h"), std::string::npos) << restored;

    ASSERT_TRUE(term_open_on(p[1], "xterm-256color", 20, 70));
    term_render();
    std::string small = drain(p[0]);
    EXPECT_EQ(small.find("CELLS"), std::string::npos);
    EXPECT_NE(small.find("at least 80 columns and 25 lines; this"), std::string::npos) << small;
    EXPECT_NE(small.find("\x1b[2;1H one has 70 columns and 20 lines. Please make it larger."), std::string::npos)
        << small;
    term_render();   // shown once
    EXPECT_EQ(drain(p[0]), "");
    term_close();
    close(p[0]);
    close(p[1]);
}

}  // namespace
