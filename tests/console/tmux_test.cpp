// The console in a real terminal: tmux runs con_demo; what the pane shows
// and the key codes that arrive are read back through tmux.
#include "tests/console/run_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives console programs in a tmux pane and checks what a real terminal shows, which key codes
// arrive and whether the terminal is put back afterwards. The fixture gives a test its own tmux
// server, socket and directory; start writes a shell script that runs the program between two
// readings of the terminal modes and leaves its results in files. Tests then alternate between
// sending keys and waiting for the screen, since tmux returns before the program has reacted. For
// colour checks, captured text with escape sequences is parsed into a grid of cells and compared
// with PC colours turned into terminal numbers.
struct Cell {
    std::string ch = " ";
    int fg = -1, bg = -1;   // terminal colour numbers, -1 default
    bool blink = false;
};

using Grid = std::vector<std::vector<Cell>>;

// Applies one SGR parameter list to the current pen.
void apply_sgr(const std::string& params, Cell* pen) {
    std::vector<int> p;
    std::stringstream ss(params);
    // An empty parameter counts as 0, as the terminal standard has it; a sequence with no
    // parameters at all becomes a single 0 below and resets the pen.
    for (std::string x; std::getline(ss, x, ';');) p.push_back(x.empty() ? 0 : std::atoi(x.c_str()));
    if (p.empty()) p.push_back(0);
    for (size_t i = 0; i < p.size(); ++i) {
        int v = p[i];
        if (v == 0) *pen = Cell{};
        else if (v == 5) pen->blink = true;
        else if (v == 25) pen->blink = false;
        else if (v >= 30 && v <= 37) pen->fg = v - 30;
        else if (v == 39) pen->fg = -1;
        else if (v >= 40 && v <= 47) pen->bg = v - 40;
        else if (v == 49) pen->bg = -1;
        else if (v >= 90 && v <= 97) pen->fg = v - 90 + 8;
        else if (v >= 100 && v <= 107) pen->bg = v - 100 + 8;
        else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            (v == 38 ? pen->fg : pen->bg) = p[i + 2];
            // Steps over the 5 and the colour number. Otherwise "38;5;5" would set foreground 5
            // and then read the trailing 5s as blink.
            i += 2;
        }
    }
}

// The pane's cells from "capture-pane -e" output.
Grid parse_capture(const std::string& text) {
    Grid grid;
    // The pen lives outside the line loop, because a colour set on one line stays in force on the
    // next until another sequence changes it.
    Cell pen;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<Cell> row;
        for (size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                size_t end = line.find_first_of("ABCDEFGHJKSTfhlmnsu", i + 2);
                // A sequence without a final letter cannot be measured, so the rest of that line
                // is dropped.
                if (end == std::string::npos) break;
                // Only sequences ending in "m" change colours. Others are skipped whole and take
                // up no cell.
                if (line[end] == 'm') apply_sgr(line.substr(i + 2, end - i - 2), &pen);
                i = end + 1;
                continue;
            }
            // The first byte tells the length of a UTF-8 character: ╔ is E2 95 94 and so takes
            // three bytes. Each character becomes one cell, which keeps index and column equal as
            // long as no wide or combining characters are shown.
            size_t len = 1;
            auto b = static_cast<unsigned char>(line[i]);
            if (b >= 0xF0) len = 4;
            else if (b >= 0xE0) len = 3;
            else if (b >= 0xC0) len = 2;
            Cell c = pen;
            c.ch = line.substr(i, len);
            row.push_back(c);
            i += len;
        }
        // Rows keep the length they were captured with and can be shorter than the pane, so code
        // that indexes a cell has to check the bounds or know that text was drawn there.
        grid.push_back(row);
    }
    return grid;
}

// Cells beyond the end of a row or of the grid read as spaces, so the result is always len
// characters long. Row and column must not be negative.
std::string grid_text(const Grid& g, int row, int col, int len) {
    std::string s;
    for (int c = col; c < col + len; ++c)
        s += row < static_cast<int>(g.size()) && c < static_cast<int>(g[row].size()) ? g[row][c].ch : " ";
    return s;
}

// A PC colour as the terminal numbers it.
int terminal_colour(int pc) {
    // PC colours have blue in bit 0 and red in bit 2, the terminal the other way round, so 1 and 4
    // change places, as do 3 and 6. The bright bit is kept: 14 is 6 + 8 and becomes 3 + 8 = 11.
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsi[pc & 7] + (pc & 8);
}

bool on_path(const char* tool) {
    const char* path = std::getenv("PATH");
    // An unset PATH is read as an empty list, which finds nothing and makes the tests skip.
    std::stringstream ss(path ? path : "");
    for (std::string dir; std::getline(ss, dir, ':');)
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

class Tmux : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp here with sock_ still empty, which is how TearDown knows that
        // there is no server to end.
        if (!on_path("tmux")) GTEST_SKIP() << "tmux is not installed: the real-terminal test is skipped";
        dir_ = std::string(KVR_TEST_TMP) + "/console_tmux/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Process number and test name keep test runs side by side apart. The socket lies in /tmp
        // because a Unix socket path may have only about a hundred characters.
        sock_ = "/tmp/kvr-tmux-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Without the status line the pane gets the full height asked for, so 25 rows are really
        // 25. remain-on-exit keeps a pane readable after its command has ended.
        std::ofstream(dir_ + "/tmux.conf") << "set -g status off\nset -g remain-on-exit on\n";
        choose_terminal();
    }

    void TearDown() override {
        if (!sock_.empty()) {
            // Ending the server also closes the pane, so a program left over from a failed test
            // loses its terminal.
            tmux({"kill-server"});
            fs::remove(sock_);
        }
    }

    // A terminal type with 16 colours: one that is installed, or one made
    // here from screen-256color.
    void choose_terminal() {
        for (const char* t : {"screen-16color", "xterm-16color"}) {
            for (const char* base : {"/usr/share/terminfo", "/lib/terminfo", "/etc/terminfo"}) {
                // Compiled terminal types are filed under their first letter, such as
                // s/screen-16color.
                if (fs::exists(std::string(base) + "/" + t[0] + "/" + t)) {
                    term_ = t;
                    return;
                }
            }
        }
        // The stream is a temporary and closes at the end of this statement, so the text is
        // complete on disk before tic reads it.
        std::ofstream(dir_ + "/kvr16.src")
            << "kvr-16color|screen with 16 colours,\n\tcolors#16, pairs#256, use=screen-256color,\n";
        fs::create_directories(dir_ + "/terminfo");
        Ran tic = run_command({"tic", "-x", "-o", dir_ + "/terminfo", dir_ + "/kvr16.src"});
        ASSERT_EQ(tic.exit_code, 0) << "tic could not make a 16-colour terminal type";
        term_ = "kvr-16color";
        // Set only for a type made here; start then adds TERMINFO so that the program finds it.
        terminfo_ = dir_ + "/terminfo";
    }

    Ran tmux(std::vector<std::string> args) {
        // The socket selects this test's server, and the configuration is read when the first
        // command starts that server. An emptied TMUX keeps a surrounding tmux session from having
        // a say.
        std::vector<std::string> argv{"tmux", "-u", "-S", sock_, "-f", dir_ + "/tmux.conf"};
        argv.insert(argv.end(), args.begin(), args.end());
        return run_command(argv, {"TMUX="});
    }

    // Starts the demo in a pane of the given size, between two readings of the
    // terminal modes. The C locale makes the console fall back to C.UTF-8.
    // Another command line (run in dir_) in place of the demo.
    void start(int cols, int rows, const std::string& command = CON_DEMO) {
        // The order matters: rc has to be taken right after the command, and "finished" is written
        // last, so once it exists rc and after are complete. The closing read keeps the shell
        // alive, so the pane can still be asked about its state.
        std::ofstream(dir_ + "/run.sh") << "cd '" << dir_ << "'\n"
                                        << "stty -g > before\n"
                                        << "env TERM=" << term_ << (terminfo_.empty() ? "" : " TERMINFO=" + terminfo_)
                                        << " LC_ALL=C LANG=C " << command << "\n"
                                        << "echo $? > rc\n"
                                        << "stty -g > after\n"
                                        << "echo done > finished\n"
                                        << "read keep_the_pane\n";
        // tmux returns as soon as the session exists, not when the program has drawn. Tests must
        // wait for some text before they send keys or compare the screen.
        Ran r = tmux({"new-session", "-d", "-s", "t", "-x", std::to_string(cols), "-y", std::to_string(rows), "sh",
                      dir_ + "/run.sh"});
        ASSERT_EQ(r.exit_code, 0) << "tmux did not start";
    }

    std::string capture(bool colours) {
        std::vector<std::string> args{"capture-pane", "-p", "-t", "t"};
        if (colours) args.push_back("-e");
        return tmux(args).out;
    }

    std::string pane_format(const std::string& fmt) {
        std::string out = tmux({"display-message", "-p", "-t", "t", fmt}).out;
        while (!out.empty() && out.back() == '\n') out.pop_back();
        // The line end that tmux adds is gone, so callers can compare with plain values such as
        // "1".
        return out;
    }

    // Polls at a short interval until pred holds; false after the time limit.
    bool wait_for(const std::function<bool()>& pred, int limit_ms = 15000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        while (std::chrono::steady_clock::now() < until) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One last look after the limit, for a condition that came true during the final sleep or
        // a slow capture.
        return pred();
    }

    // Row r of the pane as text.
    std::string row(int r) {
        // Takes a new capture on each call, so two calls in a row can see different screens.
        std::stringstream ss(capture(false));
        std::string line;
        for (int i = 0; i <= r; ++i) std::getline(ss, line);
        return line;
    }

    bool shows(const std::string& text) {
        // The text may contain line ends, which lets a caller match a whole line as "\n315\n".
        return wait_for([&] { return capture(false).find(text) != std::string::npos; });
    }

    std::string read(const std::string& name) {
        // A missing file reads as an empty string, the same as an empty one.
        std::ifstream in(dir_ + "/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // An empty sock_ means that the set-up was skipped, an empty terminfo_ that an installed
    // terminal type is used.
    std::string dir_, sock_, term_, terminfo_;
};

TEST_F(Tmux, ShowsBoxesColoursAndText) {
    start(80, 25);
    ASSERT_TRUE(shows("count=0")) << capture(false);
    Grid g = parse_capture(capture(true));
    // An assertion that stops the test, since the checks below index rows up to 14 directly.
    ASSERT_GE(g.size(), 15u);
    EXPECT_EQ(grid_text(g, 0, 0, 16), "KVR console demo");
    EXPECT_EQ(g[0][0].fg, terminal_colour(15));
    EXPECT_EQ(g[0][0].bg, terminal_colour(1));
    EXPECT_EQ(grid_text(g, 2, 2, 4), "╔═══");
    EXPECT_EQ(grid_text(g, 2, 29, 2), "═╗");
    EXPECT_EQ(grid_text(g, 4, 2, 20), "║ Boxes and colours ");
    EXPECT_EQ(grid_text(g, 6, 2, 2), "╚═");
    EXPECT_EQ(grid_text(g, 6, 30, 1), "╝");
    EXPECT_EQ(g[2][2].fg, terminal_colour(14));
    EXPECT_EQ(g[2][2].bg, terminal_colour(1));
    // Column i is drawn in PC colour i, so colour 1 has to arrive as 4 and colour 9 as 12.
    for (int i = 1; i < 16; ++i) EXPECT_EQ(g[8][i].fg, terminal_colour(i)) << "foreground " << i;
    // Only eight backgrounds: in a PC attribute the top bit stands for blinking, which leaves
    // three bits for the background.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g[9][i].bg, terminal_colour(i)) << "background " << i;
        EXPECT_EQ(g[9][i].fg, 15) << "background " << i;
    }
    EXPECT_EQ(grid_text(g, 10, 0, 5), "BLINK");
    EXPECT_TRUE(g[10][0].blink);
    EXPECT_FALSE(g[8][1].blink);
    EXPECT_EQ(g[10][0].fg, terminal_colour(12));
    EXPECT_EQ(grid_text(g, 12, 0, 4), "┌──┐");
    EXPECT_EQ(grid_text(g, 13, 0, 4), "│░▒│");
    EXPECT_EQ(grid_text(g, 14, 0, 4), "└──┘");
}

TEST_F(Tmux, KeysArriveAsPcKeyCodes) {
    start(80, 25);
    ASSERT_TRUE(shows("count=0")) << capture(false);
    struct Sent {
        std::vector<std::string> keys;
        const char* codes;
    };
    // The demo shows all codes received so far, so each entry repeats the former ones and adds
    // exactly one. Extended keys are 256 plus the scan code: F10 is 256 + 68 = 324. Escape
    // followed at once by F10 arrives as Alt-F10, 369.
    const Sent sent[] = {
        {{"F10"}, "324"},          {{"M-F10"}, "324 369"},
        {{"BTab"}, "324 369 271"}, {{"C-End"}, "324 369 271 373"},
        {{"M-d"}, "324 369 271 373 288"},
        {{"Escape", "F10"}, "324 369 271 373 288 369"},
        {{"C-c"}, "324 369 271 373 288 369 3"},
        {{"F12"}, "324 369 271 373 288 369 3 390"},
        {{"M-1"}, "324 369 271 373 288 369 3 390 376"},
        // Alt-Enter has no PC code: nothing, and no Esc either.
        {{"M-Enter", "F11"}, "324 369 271 373 288 369 3 390 376 389"},
        {{"KPEnter"}, "324 369 271 373 288 369 3 390 376 389 13"},
    };
    int count = 0;
    for (const Sent& s : sent) {
        std::vector<std::string> args{"send-keys", "-t", "t"};
        args.insert(args.end(), s.keys.begin(), s.keys.end());
        tmux(args);
        ++count;
        // Waiting for the counter makes sure that the key was handled before the list is compared
        // and the next key is sent.
        ASSERT_TRUE(shows("count=" + std::to_string(count))) << s.keys[0] << "\n" << capture(false);
        // The line ends on both sides make this a match of the whole line, so a stray code before
        // or after the expected ones fails.
        EXPECT_NE(capture(false).find(std::string("\n") + s.codes + "\n"), std::string::npos) << s.keys[0] << "\n" << capture(false);
    }
}

TEST_F(Tmux, TerminalIsRestoredOnEveryWayOut) {
    struct Way {
        const char* what;
        const char* key;
        const char* rc;
    };
    // The shell reports death by a signal as 128 plus its number: 134 is SIGABRT (6), 143 is
    // SIGTERM (15).
    const Way ways[] = {
        {"exit", "q", "0\n"},
        {"abort", "a", "134\n"},
        {"signal", "t", "143\n"},
    };
    // Kept because sock_ changes on every pass; the names are built from this one and do not grow.
    // TearDown later ends the server that sock_ names last.
    const std::string base_sock = sock_;
    for (const Way& w : ways) {
        // A server of its own for each way out.
        if (&w != &ways[0]) {
            tmux({"kill-server"});
            fs::remove(sock_);
        }
        sock_ = base_sock + "-" + w.what;
        // A file left from the pass before would satisfy the wait below at once, and the old rc
        // would be read.
        fs::remove(dir_ + "/finished");
        start(80, 25);
        ASSERT_TRUE(shows("count=0")) << w.what;
        // While the demo runs, the pane is on the alternate screen with the cursor hidden; after
        // the end both must be back as they were.
        EXPECT_EQ(pane_format("#{alternate_on}"), "1") << w.what;
        EXPECT_EQ(pane_format("#{cursor_flag}"), "0") << w.what;
        tmux({"send-keys", "-t", "t", w.key});
        ASSERT_TRUE(wait_for([&] { return fs::exists(dir_ + "/finished"); })) << w.what;
        EXPECT_EQ(read("rc"), w.rc) << w.what;
        // stty -g prints all modes in one line, so equal text means that no setting was left
        // changed.
        EXPECT_EQ(read("after"), read("before")) << w.what << ": terminal modes not restored";
        EXPECT_EQ(pane_format("#{alternate_on}"), "0") << w.what;
        EXPECT_EQ(pane_format("#{cursor_flag}"), "1") << w.what;
    }
}

// A program started from the demo draws its own screen; when it ends the demo
// takes the terminal back. A chained program restores what the first one found.
TEST_F(Tmux, StartedAndChainedProgramsShareTheTerminal) {
    start(80, 25);
    ASSERT_TRUE(shows("count=0")) << capture(false);
    tmux({"send-keys", "-t", "t", "s"});
    ASSERT_TRUE(wait_for([&] { return row(1) == "child"; })) << capture(false);
    tmux({"send-keys", "-t", "t", "F1"});
    // The child lists the keys it has read itself: F1 is 315, and the "s" that started it is not
    // among them.
    ASSERT_TRUE(shows("\n315\n")) << capture(false);
    tmux({"send-keys", "-t", "t", "q"});
    // The child's "q" ends it; the demo draws itself again, cursor hidden as before.
    // Keys typed before the demo is back could be read by the child on its way out.
    ASSERT_TRUE(wait_for([&] { return row(1) == "first"; })) << capture(false);
    tmux({"send-keys", "-t", "t", "F2"});
    // The demo kept its own list across the child: 115 is the "s" from before, 316 the F2 just
    // sent. The child's F1 and "q" must not turn up here.
    ASSERT_TRUE(shows("\n115 316\n")) << capture(false);
    EXPECT_EQ(row(1), "first");
    EXPECT_EQ(pane_format("#{alternate_on}"), "1");
    EXPECT_EQ(pane_format("#{cursor_flag}"), "0");
    tmux({"send-keys", "-t", "t", "e"});
    ASSERT_TRUE(wait_for([&] { return row(1) == "chained"; })) << capture(false);
    tmux({"send-keys", "-t", "t", "q"});
    ASSERT_TRUE(wait_for([&] { return fs::exists(dir_ + "/finished"); }));
    // The shell wrote rc after the chained program had ended, so the chain counts as one command
    // with one exit code.
    EXPECT_EQ(read("rc"), "0\n");
    EXPECT_EQ(read("after"), read("before")) << "the chain did not restore the terminal modes";
    EXPECT_EQ(pane_format("#{alternate_on}"), "0");
    EXPECT_EQ(pane_format("#{cursor_flag}"), "1");
}

// Keys typed ahead of a program that starts or chains another reach that
// other program, as they stay in the PC's keyboard buffer.
TEST_F(Tmux, KeysTypedAheadReachTheNextProgram) {
    start(80, 25);
    ASSERT_TRUE(shows("count=0")) << capture(false);
    // One write: the program's key and the keys meant for the next one.
    tmux({"send-keys", "-t", "t", "s", "F1", "F2"});
    // The first program takes just its "s"; F1 and F2 must be left for the child and arrive there
    // in order as 315 and 316.
    ASSERT_TRUE(wait_for([&] { return row(1) == "child" && capture(false).find("\n315 316\n") != std::string::npos; })) << capture(false);
    tmux({"send-keys", "-t", "t", "q"});
    // The next keys wait until the first program is back, or the child could still swallow them on
    // its way out.
    ASSERT_TRUE(wait_for([&] { return row(1) == "first"; })) << capture(false);
    tmux({"send-keys", "-t", "t", "e", "F3", "x"});
    // "e" is used up by the program that chains; F3 (317) and "x" (120) belong to the one it
    // chains to.
    ASSERT_TRUE(shows("\n317 120\n")) << capture(false);
    EXPECT_EQ(row(1), "chained");
}

TEST_F(Tmux, SmallTerminalGetsAMessageUntilItGrows) {
    start(70, 20);
    ASSERT_TRUE(wait_for([&] {
        std::string text = capture(false);
        // The message may wrap in the 70-column pane, so the line ends are taken out before the
        // search.
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        return text.find("at least 80 columns and 25 lines") != std::string::npos;
    })) << capture(false);
    // Growing the window is enough: the demo has to notice the new size and draw without a key or
    // a restart.
    tmux({"resize-window", "-t", "t", "-x", "80", "-y", "25"});
    ASSERT_TRUE(shows("count=0")) << capture(false);
    EXPECT_TRUE(shows("KVR console demo"));
}

}  // namespace

namespace {

// The system as `make run` starts it, in a copy of the sample PC: what the
// terminal shows of the programs' own screens, and keys typed ahead.
TEST_F(Tmux, TheSystemFromTheMenuToPostBuyAndOut) {
    const char* sample = std::getenv("KVR_SAMPLE_PC");
    if (!sample || !fs::exists(std::string(sample) + "/c")) GTEST_SKIP() << "no sample PC";
    // The programs work on a copy, so the sample stays unchanged for other tests.
    fs::copy(sample, dir_ + "/pc", fs::copy_options::recursive);
    // KVR_BIN_DIR in the environment goes before the directory built into the test.
    const std::string bin = std::getenv("KVR_BIN_DIR") ? std::getenv("KVR_BIN_DIR") : KVR_BIN_DIR;
    start(80, 25,
          "sh -c 'cd pc/c/kvrmenu && exec env KVR_ROOT=\"" + dir_ + "/pc\" KVR_DRIVE_Z=\"" + bin +
              "\" KVR_TODAY=1989-12-15 KVR_SOUND=off \"" + bin + "/kvr\"'");
    ASSERT_TRUE(shows("KVR DATA SYSTEM")) << capture(false);
    // Keys given in one call go out in one tmux command and arrive as type-ahead; separate calls
    // with a wait between them act like a user who watches the screen.
    auto send = [&](std::vector<std::string> keys) {
        keys.insert(keys.begin(), {"send-keys", "-t", "t"});
        tmux(keys);
    };
    // The cell shows the background of a highlight (PC colour).
    auto highlighted = [&](int r, int c, int bg) {
        // The bounds are checked because a capture made during a redraw can have short rows, and
        // wait_for asks again.
        Grid g = parse_capture(capture(true));
        return r < static_cast<int>(g.size()) && c < static_cast<int>(g[r].size()) &&
               g[r][c].bg == terminal_colour(bg);
    };
    // The control file form: the cursor shows in the field being edited.
    send({"M"});
    // Waits until the highlight has moved before F10 is sent, since the text alone does not tell
    // which entry is chosen.
    ASSERT_TRUE(wait_for([&] { return highlighted(12, 43, 7); })) << capture(false);
    send({"F10"});
    ASSERT_TRUE(shows("MAINTAIN PRINTER CODES")) << capture(false);
    // Asking for visibility, row and column in one format gives values of the same moment: visible
    // at row 7, column 73, counted from 0.
    EXPECT_TRUE(wait_for([&] { return pane_format("#{cursor_flag} #{cursor_y} #{cursor_x}") == "1 7 73"; }))
        << pane_format("#{cursor_flag} #{cursor_y} #{cursor_x}");
    send({"Escape"});
    ASSERT_TRUE(shows("Run Applications")) << capture(false);
    EXPECT_EQ(pane_format("#{cursor_flag}"), "0");
    send({"R"});
    ASSERT_TRUE(wait_for([&] { return highlighted(8, 5, 7); })) << capture(false);
    // Run Applications, post-buy, the title, MODIFY: typed at once, read by
    // the menu, then by the post-buy programs it leads to.
    send({"Enter", "Enter", "Enter", "Down", "Enter"});
    ASSERT_TRUE(shows("Select schedule to modify")) << capture(false);
    EXPECT_TRUE(shows("ATL89HND")) << capture(false);
    // Back out to the shell.
    send({"Escape"});
    ASSERT_TRUE(shows("POST-BUY ANALYSIS  COMMANDS")) << capture(false);
    send({"Escape"});
    ASSERT_TRUE(shows("Enter or F10: continue")) << capture(false);
    send({"Escape"});
    ASSERT_TRUE(shows("Run Applications")) << capture(false);
    send({"M-F10"});
    ASSERT_TRUE(shows("Alt_F10:")) << capture(false);
    send({"Right"});
    // Enter must not be sent before the highlight has reached the second choice, or it would
    // confirm the first.
    ASSERT_TRUE(wait_for([&] { return highlighted(24, 28, 4); })) << capture(false);
    send({"Enter"});
    ASSERT_TRUE(wait_for([&] { return fs::exists(dir_ + "/finished"); })) << capture(false);
    EXPECT_EQ(read("rc"), "0\n");
    EXPECT_EQ(read("after"), read("before")) << "terminal modes not restored";
    EXPECT_EQ(pane_format("#{alternate_on}"), "0");
    EXPECT_EQ(pane_format("#{cursor_flag}"), "1");
}

// A two-diskette restore in the running system, the diskettes changed from
// outside with the README's tools/diskette while the loader waits for them.
TEST_F(Tmux, ATwoDisketteRestoreWithTheDisketteCommand) {
    const char* sample = std::getenv("KVR_SAMPLE_PC");
    if (!sample || !fs::exists(std::string(sample) + "/c")) GTEST_SKIP() << "no sample PC";
    const std::string pc = dir_ + "/pc";
    fs::copy(sample, pc, fs::copy_options::recursive);
    const char* const books[] = {"105nov89.dnm", "105nov89.zrx", "105nov89.snm", "105nov89.tot"};
    // Removes the files that the restore has to bring back, so that finding them at the end proves
    // that it wrote them.
    for (const char* b : books) fs::remove(pc + "/c/tvbkdata/" + b);
    const std::string bin = std::getenv("KVR_BIN_DIR") ? std::getenv("KVR_BIN_DIR") : KVR_BIN_DIR;
    start(80, 25,
          "sh -c 'cd pc/c/kvrmenu && exec env KVR_ROOT=\"" + pc + "\" KVR_DRIVE_Z=\"" + bin +
              "\" KVR_TODAY=1989-12-15 KVR_SOUND=off \"" + bin + "/kvr\"'");
    ASSERT_TRUE(shows("KVR DATA SYSTEM")) << capture(false);
    auto send = [&](std::vector<std::string> keys) {
        keys.insert(keys.begin(), {"send-keys", "-t", "t"});
        tmux(keys);
    };
    auto diskette = [&](const std::string& n) {
        // Runs the tool against the copy by way of KVR_ROOT. If it could not be started the exit
        // code is -1, which the callers' comparison with 0 also catches.
        Ran r = run_command({std::string(KVR_SOURCE_DIR) + "/tools/diskette", "105nov89", n}, {"KVR_ROOT=" + pc});
        return r.exit_code;
    };
    send({"Right"});
    send({"Enter"});
    ASSERT_TRUE(shows("LOAD FLOPPY DATA")) << capture(false);
    // The first diskette is put in before Enter starts the load; the second one goes in only after
    // the loader has asked for it.
    ASSERT_EQ(diskette("1"), 0);
    send({"Enter"});
    ASSERT_TRUE(shows("Insert diskette #2")) << capture(false);
    ASSERT_EQ(diskette("2"), 0);
    send({"Enter"});
    ASSERT_TRUE(shows("Finished current restore.")) << capture(false);
    for (const char* b : books) {
        std::ifstream got(pc + "/c/tvbkdata/" + b, std::ios::binary), want(std::string(sample) + "/c/tvbkdata/" + b, std::ios::binary);
        std::stringstream g, w;
        g << got.rdbuf();
        w << want.rdbuf();
        // Two missing files would both read as empty and compare equal, so the sample's side must
        // have content.
        EXPECT_FALSE(w.str().empty()) << b;
        // Compared as a plain condition, so a difference reports the file name and does not print
        // the binary contents.
        EXPECT_TRUE(g.str() == w.str()) << b;
    }
    EXPECT_TRUE(fs::is_symlink(pc + "/a"));
    send({"F10"});
    ASSERT_TRUE(shows("Run Applications")) << capture(false);
    send({"Escape"});
    // The shell writes "finished" after the system has ended, so rc can be read from here on.
    ASSERT_TRUE(wait_for([&] { return fs::exists(dir_ + "/finished"); })) << capture(false);
    EXPECT_EQ(read("rc"), "0\n");
}

}  // namespace
