/*
 * Starts the kit: takes its options out of the command line, opens its screen file, and chooses
 * the screen, the message window with its field and the message table, looking in the program's
 * file before the kit's own. The options stay in one global, from which the trace reads its bits.
 * wk_start also fills the list of open directories that wk_find_any searches, so it has to run
 * before objects are looked up by name. The Kit points into both directories, which must outlive
 * its use.
 */
#include "tvbuy/kit/kitstart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/windraw.h"

namespace {

KitOptions g_options;

bool flag(const char* a, KitOptions* o) {
    const struct { const char* name; bool KitOptions::*field; } flags[] = {
        {"-memtrace", &KitOptions::memtrace}, {"-maket", &KitOptions::maket},
        {"-editt", &KitOptions::editt},       {"-tut", &KitOptions::tut},
        {"-keye", &KitOptions::keye},         {"-keyt", &KitOptions::keyt},
        {"-keyf", &KitOptions::keyf},         {"-keyp", &KitOptions::keyp},
        {"-color", &KitOptions::color},       {"-noflick", &KitOptions::noflick},
        {"-compaq", &KitOptions::compaq},     {"-mono", &KitOptions::mono},
        {"-usage", &KitOptions::usage},       {"?", &KitOptions::usage},
        {"-copy", &KitOptions::copy},         {"-allcopy", &KitOptions::allcopy},
    };
    for (const auto& f : flags)
        if (std::strcmp(a, f.name) == 0) {
            o->*f.field = true;
            return true;
        }
    return false;
}

// Searches the program's directory first, then the kit's.
const WmbObject* pick(Kit* kit, const char* name, uint16_t type) {
    if (kit->program)
        if (const WmbObject* o = wmb_object(kit->program, name, type)) return o;
    return wmb_object(&kit->own, name, type);
}

}  // namespace

int wk_parse_options(int argc, char** argv, KitOptions* opt) {
    // Arguments that stay are moved down over those taken out. out never passes i, so no argument
    // is overwritten before it is read.
    int out = argc > 0 ? 1 : 0;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (flag(a, opt)) continue;
        if (std::strncmp(a, "-sc=", 4) == 0) {
            opt->screen = a + 4;
            continue;
        }
        // A -debug with nothing after it is not taken, and stays among the program's arguments.
        if (std::strcmp(a, "-debug") == 0 && i + 1 < argc) {
            opt->debug = std::atoi(argv[++i]);
            continue;
        }
        argv[out++] = argv[i];
    }
    if (out < argc) argv[out] = nullptr;
    return out;
}

const KitOptions& wk_options() { return g_options; }
void wk_set_options(const KitOptions& opt) { g_options = opt; }

int wk_start(const KitOptions& opt, WmbDirectory* program, Kit* kit, const char* path) {
    g_options = opt;
    if (opt.usage) {
        con_shutdown();
        std::printf("Kit options: -memtrace -sc=<screen> -color -mono -compaq -noflick -debug <n> -usage\n");
        std::exit(0);
    }
    kit->program = program;
    int opened = wmb_open(path, &kit->own);
    // Cleared first because wk_start may be called again, and the directories of the earlier start
    // would otherwise still be searched.
    wk_clear_directories();
    if (opened == 0) wk_add_directory(&kit->own);
    if (program) wk_add_directory(program);
    // The first that applies wins: -sc, then -compaq, then monochrome. -color only overrules -mono
    // and video mode 7, so it changes nothing beside -sc or -compaq.
    std::string screen = !opt.screen.empty()                                  ? opt.screen
                         : opt.compaq                                         ? "COMPAQ"
                         : !opt.color && (opt.mono || bios_videomode() == 7) ? "MONO"
                                                                              : "COLOR";
    kit->screen = pick(kit, screen.c_str(), WMB_SCREEN);
    kit->messw = pick(kit, "messw", WMB_WINDOW);
    // messf is an index into one file's directory, so it is looked up in the file that gave messw.
    // An index from the other file could match a different field, or none, in the loop below.
    WmbDirectory* from = program && wmb_object(program, "messw", WMB_WINDOW) ? program : &kit->own;
    kit->messf = wmb_find(*from, "messf", WMB_FIELD);
    kit->messf_field = nullptr;
    if (kit->messw && kit->messf && !kit->messw->nested.empty())
        for (const WmbObject& f : kit->messw->nested[0].nested)
            if (f.name_index == kit->messf) kit->messf_field = &f;
    kit->wmlmess = pick(kit, "wmlmess", WMB_MESSTAB);
    wk_use_screen(kit->screen);
    wk_message_window(kit->messw, kit->messf_field);
    // A failed open counts only when an object is missing, and its number is then returned as the
    // reason. If the file did open, the object is what was not found.
    if (!kit->screen || !kit->messw || !kit->messf_field || !kit->wmlmess)
        return opened != 0 ? opened : KIT_MSG_NOTFOUND;
    return 0;
}

const WmbObject* wk_find_any(const std::string& name, uint16_t type) {
    for (WmbDirectory* d : wk_directories())
        if (const WmbObject* o = wmb_object(d, name, type)) return o;
    if (wk_message(KIT_MSG_NOTFOUND, name.c_str(), int(type)) != WK_ENTER) {
        // The screen is shut down before the text is printed, so that it goes to the plain
        // standard output.
        con_shutdown();
        std::printf("\nCan't find %s of type %d\n", name.c_str(), int(type));
        std::exit(1);
    }
    return nullptr;
}
