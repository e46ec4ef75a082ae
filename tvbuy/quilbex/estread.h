// Reading the books into the station-time groups and their spot records:
// per book and demographic the HUT rating of each group and the share,
// rating and audiences of each spot, and the program of the latest book.
#pragma once
#include <cstdint>
#include <string>

struct Session;
struct StGroup;

enum : int {
    MSG_NO_BOOK = 402, MSG_READING = 403, MSG_READ_DONE = 404, MSG_NO_PGM_NAMES = 405,
    MSG_NO_HUT = 417, MSG_NO_SPOT_DATA = 418,
    MSG_DEMO_PROGRESS = 516, MSG_DEMO_RECOMPUTING = 517, MSG_DEMO_RECOMPUTED = 518,
};

// Every group that needs its ratings read, for every named demographic;
// the groups read are marked for the projection.
void est_read_books(Session* s);
// Demographic d (0-2) afresh after a change in the header: its values
// cleared in every group and spot, the books read again for it alone, then
// every group projected again.
void est_recompute_demo(Session* s, int d);

// The program of the four survey weeks a spot's records give: the program
// of the most weeks that hold one program alone (on equal counts the later
// week), with the flags: PGM_VARIOUS when no week holds one program but
// some are not empty, PGM_MIXED when some week has another program.
// Program 0 when every week is empty, -1 with PGM_VARIOUS.
struct WeekPrograms {
    int program[4] = {-1, -1, -1, -1};   // -1 empty
    bool conflict[4] = {};
    void add(int week_bits, int program);
};
int choose_program(const WeekPrograms& w, uint8_t* flags);
// The 16 characters stored: "Various", the name or "PGM_NA", "#" before it
// for a mixed choice.
std::string program_label(uint8_t flags, const char* name);
