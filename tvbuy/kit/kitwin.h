// The kit's windows at run time: a window object of the screen file with its
// place, the screen under it kept while it is up, and the value record the
// program attaches.
#pragma once
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "tvbuy/kit/wmbfile.h"

struct KitRect {
    int row = 0, col = 0, width = 0, height = 0;
};

// The cells of a rectangle of the screen, kept to be put back.
struct KitUnder {
    KitRect at;
    std::vector<ConCell> cells;
    bool kept = false;
};
void wk_keep_under(const KitRect& r, KitUnder* u);
void wk_put_back(KitUnder* u);   // restores and forgets

struct KitWindow {
    const WmbObject* def = nullptr;
    KitRect at;
    KitUnder under;
    bool drawn = false;
    void* values = nullptr;           // the program's value record
    std::vector<std::string> body;    // lines of a paged window's body
};

// A window of the screen file, not yet drawn.
KitWindow wk_window(const WmbObject* def);
void wk_attach(KitWindow* w, void* values);
// Keeps the screen under the window, then draws its image.
void wk_draw(KitWindow* w);
// Puts back what was under the window.
void wk_erase(KitWindow* w);
// Erases when drawn and lets go of the value record and the body.
void wk_free_window(KitWindow* w);
// The screen under a window kept and put back by the caller.
void wk_save_under(KitWindow* w);
void wk_restore_under(KitWindow* w);
