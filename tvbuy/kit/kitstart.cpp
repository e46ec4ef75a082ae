#include "tvbuy/kit/kitstart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"

namespace {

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
    int out = argc > 0 ? 1 : 0;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (flag(a, opt)) continue;
        if (std::strncmp(a, "-sc=", 4) == 0) {
            opt->screen = a + 4;
            continue;
        }
        if (std::strcmp(a, "-debug") == 0 && i + 1 < argc) {
            opt->debug = std::atoi(argv[++i]);
            continue;
        }
        argv[out++] = argv[i];
    }
    if (out < argc) argv[out] = nullptr;
    return out;
}

int wk_start(const KitOptions& opt, WmbDirectory* program, Kit* kit, const char* path) {
    kit->program = program;
    if (int err = wmb_open(path, &kit->own)) return err;
    wk_clear_directories();
    wk_add_directory(&kit->own);
    if (program) wk_add_directory(program);
    std::string screen = !opt.screen.empty()                    ? opt.screen
                         : (opt.mono || bios_videomode() == 7) ? "MONO"
                         : opt.compaq                          ? "COMPAQ"
                                                               : "COLOR";
    kit->screen = pick(kit, screen.c_str(), WMB_SCREEN);
    kit->messw = pick(kit, "messw", WMB_WINDOW);
    kit->messf = program ? wmb_find(*program, "messf", WMB_FIELD) : 0;
    if (kit->messf == 0) kit->messf = wmb_find(kit->own, "messf", WMB_FIELD);
    kit->wmlmess = pick(kit, "wmlmess", WMB_MESSTAB);
    if (!kit->screen || !kit->messw || kit->messf == 0 || !kit->wmlmess) return KIT_MSG_NOTFOUND;
    return 0;
}

const WmbObject* wk_find_any(const std::string& name, uint16_t type) {
    for (WmbDirectory* d : wk_directories())
        if (const WmbObject* o = wmb_object(d, name, type)) return o;
    if (wk_message(KIT_MSG_NOTFOUND, name.c_str(), int(type)) == WK_ESC) {
        con_shutdown();
        std::printf("\nCan't find %s of type %d\n", name.c_str(), int(type));
        std::exit(1);
    }
    return nullptr;
}
