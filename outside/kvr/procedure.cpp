#include <cstring>
#include <string>
#include <vector>

#include "outside/kvr/kvr.h"
#include "platform/console/console.h"
#include "platform/dos/dos.h"

namespace {

// The applications by the lines of the installed yex.app.
constexpr KvrApp apps[] = {
    {1, "yx03", "C:\\KVRPOST"},      // POST-BUY ANALYSIS
    {2, "quilbex", "C:\\KVRSPOT"},   // TELEVISION BUYING
    {3, "wdta", "C:\\WDTDATA"},      // RADIO BUYING AND PLANNING
};

constexpr const char* MENU_DIR = "C:\\KVRMENU";

void say(const std::string& text) {
    uint16_t written = 0;
    dos_write(1, text.data(), static_cast<uint16_t>(text.size()), &written);
}

std::string loading_error(const char* program, int rc) {
    return std::string("Error loading ") + program + " , rc = " + std::to_string(rc);
}

void error_loading(const char* program, int rc) { say("\r\n" + loading_error(program, rc) + "\r\n"); }

// An application that cannot be started: its message stays on the screen,
// as the batch's PAUSE keeps it, until a key is pressed; then menu comes back.
void app_missing(const char* program, int rc) {
    error_loading(program, rc);
    con_scroll(0, 0, CON_ROWS - 1, CON_COLS - 1, 0, 7);
    con_puttext(0, 0, loading_error(program, rc).c_str(), 7);
    const char* pause = "Press any key to continue . . .";
    con_puttext(1, 0, pause, 7);
    con_setcursor(1, static_cast<int>(std::strlen(pause)) + 1);
    con_cursorvisible(true);
    con_getkey();
}

// Into a directory of C:; 0 or the DOS error.
int enter(const char* directory) {
    int rc = dos_setdrive(2);
    return rc != 0 ? rc : dos_chdir(directory);
}

void run_app(const KvrApp& app) {
    int rc = enter(app.directory);
    DosExecResult result;
    if (rc == 0) rc = dos_exec(app.program, {}, &result);
    // how the application ended does not matter: menu comes back
    if (rc != 0) app_missing(app.program, rc);
}

}  // namespace

const KvrApp* kvr_app(int code) {
    for (const KvrApp& a : apps)
        if (a.code == code) return &a;
    return nullptr;
}

void kvr_run(int argc, char** argv) {
    // the menu's own argument (O: the optical layout) is passed on
    std::vector<std::string> args(argv + 1, argv + argc);
    for (;;) {
        int rc = enter(MENU_DIR);
        DosExecResult result;
        if (rc == 0) rc = dos_exec("menu", args, &result);
        if (rc != 0) {
            error_loading("menu", rc);
            dos_exit(1);
        }
        if (result.abnormal) dos_exit(128 + result.signal);
        if (result.exit_code == 99) dos_exit(0);
        if (result.exit_code == 255) dos_exit(255);
        if (const KvrApp* app = kvr_app(result.exit_code)) run_app(*app);
    }
}
