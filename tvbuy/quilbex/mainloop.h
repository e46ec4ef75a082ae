// The program's main loop: the status word names the screen the user works
// in; each pass rebuilds what went stale and runs that screen.
#pragma once
#include "tvbuy/kit/kitwin.h"
#include "tvbuy/kit/wmbfile.h"
#include "tvbuy/quilbex/options.h"

constexpr const char* QB_SCREEN_FILE = "quilbex.wmb";
enum : int {
    MSG_NO_SCREEN = 495, MSG_WRITE_FAILED = 485, MSG_UNKNOWN_STATUS = 466, MSG_NEED_HEADER = 467,
    MSG_NEED_DAYPARTS = 468, MSG_NO_FILES = 508, MSG_DELETE = 482, MSG_DELETE_PB = 483,
    MSG_DELETE_BUY = 493, MSG_SAVED = 512, MSG_BAD_NAME = 453, MSG_SAVE_KEY = 452,
    MSG_NO_STATIONS = 464, MSG_NEW_BOOKS = 408, MSG_NEED_RANKING = 465, MSG_NEED_ESTIMATES = 469, MSG_NEED_SPOTS = 470,
};
enum : int { KEY_DONE = 100, SAVE_ITEM = 29, DEMO_ITEM = 141 };

// The status word and what the loop works from.
extern int qb_status;
extern Options qb_options;
extern WmbDirectory qb_screens;

// Thrown by the write-failure hook back to the top of the loop pass.
struct QbRecover {};

// The write-failure hook: message 485, then back to the top of the loop
// pass, which closes the session.
[[noreturn]] void qb_write_failed();

// Start-up, then the loop: never returns.
[[noreturn]] void qb_main(int argc, char** argv);
// Step 5 of a pass: what went stale with the header rebuilt or discarded;
// false (status 2) when the lines yield more station-time groups than 320.
constexpr int MAX_GROUPS = 320, MSG_GROUPS = 523;
bool staleness_pass();
// One pass of the loop: the frame, the guards, the screen of the status word.
void mainloop_pass();
// Clears the screen, closes the session, ends with exit code 0.
[[noreturn]] void qb_quit();
// The keys every screen hands over: the key to act on, 0 (back to the
// first menu) or KEY_DONE (go on editing). F10 runs the screen's command
// menu; its save item saves the session.
int qb_key_handler(KitWindow* w, const char* menu, int key);
// The same over a menu whose items the screen set at run time.
struct KitMenu;
int qb_key_handler_menu(KitWindow* w, KitMenu* menu, int key);
// The bell (the console's, recorded in test runs).
void qb_bell();
// The save window until the session is saved: false after Esc.
bool save_window();
