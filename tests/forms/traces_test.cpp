// Golden command traces: the driver commands each dialogue sends on its main
// paths, in order. The library's behaviour is defined by these sequences; the
// driver behind them may change.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/machine.h"
#include "tests/support/snaps.h"

namespace {

using Seq = std::vector<std::string>;

std::string read_host(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The command string of a trace line: up to the first ';' that ends the
// line or is followed by a blank (the arguments and the result follow).
std::string command_of(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == ';' && (i + 1 == line.size() || line[i + 1] == ' ')) return line.substr(0, i + 1);
    return line;
}

// The command strings the probe's dialogue sent, after its own "R;".
Seq trace_of(const std::string& what, const std::vector<std::string>& options, const std::string& script) {
    Machine m = machine_make();
    for (const char* panel : {"tlist.pnl", "tgrid.pnl", "tform.pnl", "tmenu.pnl"})
        machine_write(m, std::string("C:\\KVRPOST\\") + panel,
                      read_host(std::string(KVR_SOURCE_DIR) + "/common/forms/testpanels/" + panel));
    KeyRun run;
    keyrun_make(m.root + "/run", script, &run);
    std::vector<std::string> env = run.env();
    env.push_back("KVR_QELTRACE=" + m.root + "/trace");
    std::vector<std::string> args = {what};
    args.insert(args.end(), options.begin(), options.end());
    RunResult r = machine_run(m, FORMPROBE, args, "C:\\KVRPOST", env, 60);
    EXPECT_EQ(run_failed(run.snaps), "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Seq commands;
    std::istringstream in(read_host(m.root + "/trace"));
    bool started = false;
    for (std::string l; std::getline(in, l);) {
        std::string c = command_of(l);
        if (!started) {
            started = c == "R;";
            continue;
        }
        commands.push_back(c);
    }
    return commands;
}

Seq cat(std::initializer_list<Seq> parts) {
    Seq s;
    for (const Seq& p : parts) s.insert(s.end(), p.begin(), p.end());
    return s;
}

// The pieces the dialogues are made of.
const Seq kEnter = {"GR*;", "PR*;", "PS$;", "GS$;"};   // a list's screen context
const Seq kLeave = {"PS$;", "GS$;"};
const Seq kClear25 = {"BV24,0,24,69,$;", "BO*,32;"};   // wr25 with a blank colour
const Seq kTopLine = {"BV0,$,0,79,$;", "BO*,32;", "BV0,$,0,79,$;", "BP*,$;"};
const Seq kNoMore = {"FPMORE.More,        ;"};

// A pick list's full redraw of five rows (its group with mode A or not).
Seq pick_refresh(bool mode_a) {
    Seq s = kEnter;
    s.push_back("GR*;");
    if (mode_a) s.push_back("GM*,-A;");
    for (const char* c : {"FQ*;", "FS$;"}) s.push_back(c);
    for (int i = 0; i < 5; ++i) {
        s.push_back("EX*;");
        if (i < 4) s.push_back("FS*,D;");
    }
    s.push_back("FS$;");
    if (mode_a) s.push_back("GM*,+A;");
    return cat({s, kLeave});
}

// An entry list's redraw of the test grid: five rows of three columns.
Seq grid_refresh() {
    Seq s = cat({kEnter, {"GR*;", "GM*,-A;", "FQ*;", "FS$;"}});
    for (int row = 0; row < 5; ++row) {
        std::string pos = "FS$," + std::string(static_cast<size_t>(row), 'D') + ";";
        for (int c = 0; c < 3; ++c) {
            s.push_back(pos);
            s.push_back("FX*,,$;");
        }
    }
    return cat({s, {"GP*;", "FS$;", "GM*,+A;"}, kLeave});
}

TEST(Traces, ConfirmBox) {
    Seq expected = cat({{"R;PLD,tform.pnl;", "BV24,0,24,69,4;BP*,$;"},
                        {"T500,4;", "PLMP;PSpbrnoyes;", "BP24,0,24,8,Delete: ;", "GSmenu;FS*,h;"},
                        {"FS*,e;", "FQ*;", "PK*;SR;"}});
    EXPECT_EQ(trace_of("brnoyes", {"mode=0"}, "Space\n\"y\"\nEnter\nSpace\n"), expected);

    // The exit question inside the delete question, answered no, then the delete box again.
    Seq nested = cat({{"R;PLD,tform.pnl;", "BV24,0,24,69,4;BP*,$;"},
                      {"T500,4;", "PLMP;PSpbrnoyes;", "BP24,0,24,8,Delete: ;", "GSmenu;FS*,h;"},
                      {"PK*;SR;"},
                      {"T500,4;", "PLMP;PSpbrnoyes;", "BP24,0,24,8,Alt_F10:;", "GSmenu;FS*,h;", "FQ*;", "PK*;SR;"},
                      {"PLMP;PSpbrnoyes;", "BP24,0,24,8,Delete: ;", "GSmenu;FS*,h;"},
                      {"FQ*;", "PK*;SR;"}});
    EXPECT_EQ(trace_of("brnoyes", {"mode=0"}, "Space\nAlt-F10\nEnter\nEnter\nSpace\n"), nested);

    // Exit confirmed from the delete box: that box is gone already.
    Seq confirmed = cat({{"R;PLD,tform.pnl;", "BV24,0,24,69,4;BP*,$;"},
                         {"T500,4;", "PLMP;PSpbrnoyes;", "BP24,0,24,8,Delete: ;", "GSmenu;FS*,h;"},
                         {"PK*;SR;"},
                         {"T500,4;", "PLMP;PSpbrnoyes;", "BP24,0,24,8,Alt_F10:;", "GSmenu;FS*,h;", "FS*,e;",
                          "FQ*;", "PK*;SR;"}});
    EXPECT_EQ(trace_of("brnoyes", {"mode=0"}, "Space\nAlt-F10\n\"y\"\nEnter\nSpace\n"), confirmed);
}

TEST(Traces, YesNoBox) {
    Seq expected = {"R;PLD,tform.pnl;", "BV24,0,24,69,4;BP*,$;", "T500,4;", "PLMP;", "PR*;",
                    "GSMESSAGE;FSFLD1;", "FP*,$;", "GSYESNO;FS*,h;", "FS*,n;", "T200,2;", "FS*,h;", "FQ*;",
                    "PK$;", "SR;"};
    EXPECT_EQ(trace_of("yn", {}, "Space\nRight\n\"q\"\n\"y\"\nEnter\nSpace\n"), expected);
}

TEST(Traces, CommandMenu) {
    Seq expected = {"M-c;", "R;PLD,$;", "GS$;GM*,+aw-uh;", "FS$;", "FS*,h;",   // no such start field
                    "FS*,N;", "FS*,U;", "GM*,+uh;", "FS*,U;FS*,L;", "GM*,-uh;",  // Up fails: the fallback
                    "FQ*;", "FS*,H;", "FQ*;", "T200,2;",                          // Home: no move
                    "FQ*;", "FL*,$;", "FQ*;",                                     // a letter
                    "FQ*;"};                                                      // Enter
    EXPECT_EQ(trace_of("cmenu", {"start=NOPE"}, "Right\nUp\nHome\n\"v\"\nEnter\n"), expected);
}

TEST(Traces, PickListMenu) {
    Seq expected = cat({{"R;PLD,tlist.pnl;", "GS$;GM*,+a-b;FS*,h;", "FC$.$.$;", "GR$;"},
                        pick_refresh(true), kNoMore,
                        kClear25, kEnter, {"FS*,D;"}, kLeave, kNoMore,   // Down
                        kClear25});                                      // Enter
    EXPECT_EQ(trace_of("pqmenu", {"n=3"}, "Down\nEnter\n"), expected);

    // Down on the last row of a longer list scrolls with the edge tone off.
    Seq scroll = cat({kClear25, kEnter, {"GR*;", "GM*,-B;"}, kLeave, kEnter, {"FX$,U;", "GP*;"}, kLeave,
                      kEnter, kLeave, {"FPMORE.MORE,More ...;"}});
    Seq run = trace_of("pqmenu", {"n=12"}, "Down*4\nDown\nEsc\n");
    auto at = std::search(run.begin(), run.end(), scroll.begin(), scroll.end());
    EXPECT_NE(at, run.end());
}

TEST(Traces, TogglePickList) {
    // One pass of the recolouring over two items: to the first row (an edge
    // when the cursor is there already), colour both rows, back to the
    // current item and colour it.
    auto recolour = [](bool on_first) {
        Seq home = on_first ? cat({kEnter, {"FQ*;", "GR*;"}, kLeave}) : cat({kEnter, {"FS$;"}, kLeave});
        Seq back = on_first ? Seq{} : cat({kEnter, {"FS*,D;"}, kLeave});
        return cat({{"GM*,-a;"}, home,
                    {"FV*,$;"}, kEnter, {"FS*,D;"}, kLeave, {"FV*,$;"},
                    kEnter, {"FS$;"}, kLeave, back, {"FV*,$;"}});
    };
    Seq expected = cat({{"R;PLD,$;", "FPmessage.fld1,$;", "GS$;GM*,-ab;FS*,h;", "FC$.$.$;", "GR$;"},
                        pick_refresh(false), kNoMore,
                        recolour(true),
                        kClear25, kEnter, {"FS*,D;"}, kLeave, kNoMore,   // Space: mark, then down
                        recolour(false),
                        kClear25});                                      // Enter
    Seq got = trace_of("toggle", {"n=2", "message=Pick"}, "Space\nEnter\n");
    EXPECT_EQ(got, expected);
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i)
        if (i >= got.size() || i >= expected.size() || got[i] != expected[i]) {
            ADD_FAILURE() << "first difference at " << i << ": " << (i < got.size() ? got[i] : "-") << " / "
                          << (i < expected.size() ? expected[i] : "-");
            break;
        }
}

TEST(Traces, Form) {
    Seq setup = {"R;PLD,$;", "M+v-c;", "GS$;", "GM*,-wuh;", "GH*,17;", "EX$,$;FM*,+a;", "EX$,$;FM*,+a;",
                 "EX$,$;FM*,+a;", "EX$,$;FM*,+a;", "FS*,e;ECh;EM-i-r-x;", "GH*,113;", "FS*,h;ECh;EM-i-r-x;"};
    Seq expected = cat({setup,
                        {"FQ*;", "EM-r-x;"}, kClear25,                                  // Tab
                        {"GM*,+w;", "FQ*;", "FS*,n;ECh;EM-x;", "GM*,-w;"},
                        {"FQ*;", "EM-r-x;"}, kClear25,                                  // Up
                        {"FQ*;", "FS*,u;ECh;EM-x;"},
                        {"FQ*;", "EM-r-x;"}, kClear25,                                  // Up at the top
                        {"FQ*;", "FS*,u;ECh;EM-x;", "GM*,+uh;", "FS*,U;FS*,L;", "GM*,-uh;", "ECh;EM-x;"},
                        {"FQ*;", "EM-r-x;"}, kClear25,                                  // a letter
                        {"EI$;"},
                        {"FQ*;", "EM-r-x;"}, kClear25,                                  // Esc
                        {"ECh;ED*;"},
                        {"GR*;", "FV*,$;", "EM-i;"}, kTopLine, {"M-c;"}});
    EXPECT_EQ(trace_of("form", {}, "Tab\nUp\nUp\n\"a\"\nEsc\n"), expected);
}

TEST(Traces, QueueForm) {
    Seq expected = cat({{"R;PLD,$;", "GS$;", "GR$;", "FC$.$.$;"},
                        grid_refresh(),
                        kEnter, {"FQ*;", "GR*;"}, kLeave,                  // mquemove H: on the prefix already
                        {"FS*,h;", "ECh;"}, kNoMore,
                        {"FQ*;", "EM-r-x;"}, kClear25,                     // F10
                        {"FQ*;", "FQ*;", "ECh;"},                          // the column's check, then chkreqd
                        {"EM-i;"}, kTopLine, {"M-c;"}});
    EXPECT_EQ(trace_of("qform", {"n=2"}, "F10\n"), expected);
}

}  // namespace
