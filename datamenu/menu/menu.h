// menu, the data system's front door: the state machine over its eight
// screens and the program-wide values the screens share.
#pragma once
#include <cstdint>

// States of the machine: 0..7 the screens, 990 quit, 999 internal error.
enum : int16_t {
    ST_MAIN = 0, ST_LOAD = 1, ST_FILES = 2, ST_SPACE = 3, ST_DELETE = 4,
    ST_CONTROL = 5, ST_APPS = 6, ST_NAMES = 7, MENU_STATES = 8,
    ST_QUIT = 990, ST_INTERNAL = 999,
};

// Actions, the rows of the transition table.
enum : int16_t {
    ACT_STAY = 0, ACT_QUIT = 1, ACT_BACK = 2, ACT_LOAD = 3, ACT_FILES = 4, ACT_SPACE = 5,
    ACT_DELETE = 6, ACT_CONTROL = 7, ACT_APPS = 8, ACT_NAMES = 9, ACT_MAIN = 10, MENU_ACTIONS = 11,
};

// Kinds of data, the bits of datamask.
enum : uint8_t {
    DATA_KVR = 0x01, DATA_ARBTV = 0x02, DATA_SGT = 0x04, DATA_BIRCH = 0x08,
    DATA_B_QUAL = 0x10, DATA_ARBRAD = 0x20,
};

extern int16_t menu_state;
extern int16_t menu_action;
extern char menu_field[17];      // the main-menu choice under the cursor
extern char datatype[11];        // "KVR", "ARBTV", ... ; " " when abandoned
extern uint8_t datamask;
extern int16_t datacount;
extern char loaddrive[3];        // columns 10-11 of client.ctl
extern char datapath[13];        // columns 12-23, cut at the first blank
extern int16_t optical_start;
extern int16_t optical_path;
extern int16_t notice_pending;

// The next state after a screen in `state` left `action`.
int16_t menu_next_state(int16_t action, int16_t state);

// The program; does not return.
[[noreturn]] void menu_main(int argc, char** argv);

// The screens: each returns its own state and leaves menu_action.
int16_t dsp_menu();   // 0
int16_t load();       // 1
int16_t disp_fil();   // 2
int16_t disk_use();   // 3
int16_t zap_fil();    // 4
int16_t ctl_menu();   // 5
int16_t app_menu();   // 6
int16_t disp_nam();   // 7

// The client control record: 1 when client.ctl is missing or its drive
// letters are bad, else 0; *corrupt is 1 when it was read and found bad.
int16_t read_ctl(int16_t* corrupt);

// Frees the form field records of a table up to its null pointer; 0.
struct FLDDEF;
int16_t YX_FREE(FLDDEF** table);

// The twelve title slots of the application menu from the lines of yex.app
// (a title centred in 31 blanks); the number of titles.
constexpr int APP_SLOTS = 12;
int app_titles(const char* path, char slots[APP_SLOTS][32]);

// Kinds of data on the data path's drive into *mask; the number found.
int16_t whatdata(uint8_t* mask);
// The kind of a radio survey file by the last letter of its name before the
// dot: DATA_BIRCH, DATA_ARBRAD or 0.
uint8_t survey_service(const char* name);
// The data-type pop-up for a main-menu position (0, 3, 4, 6).
void pickdata(char* name, int16_t position, uint8_t mask);
void killpick(uint8_t mask);

// Text at a position in an attribute; the first failing driver result, else 0.
int wrt_msg(int16_t row, int16_t col, int16_t attr, const char* text);
// Esc: action 2, Alt-F10: action 1, and 1; any other last key 0.
int esc_af10(int16_t* action);

// Internal error, orderly exit and fatal error of the menu.
[[noreturn]] void mrerr(int16_t code, int16_t value);
[[noreturn]] void mrexit(int16_t code);
[[noreturn]] void ftl_menu(int16_t code);
