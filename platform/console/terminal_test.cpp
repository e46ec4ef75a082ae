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

}  // namespace
