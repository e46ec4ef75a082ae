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

// Draws into a pipe as an xterm would be sent it.
TEST(Terminal, DrawsOnlyWhatChanged) {
    int p[2];
    ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
    fcntl(p[1], F_SETPIPE_SZ, 1 << 20);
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
        ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
        fcntl(p[1], F_SETPIPE_SZ, 1 << 20);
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
    ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
    fcntl(p[1], F_SETPIPE_SZ, 1 << 20);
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

}  // namespace
