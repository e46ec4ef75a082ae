/*
 * Refuses a schedule name that is reserved or already used by another saved schedule, putting the
 * message and the cursor in place for a new entry.
 */
#include "postbuy/yx03a/newname.h"

#include <cctype>

#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/screen/msgline.h"
#include "postbuy/shared/pbstate.h"

int16_t refuse(const char* message) {
    placecur(1, 0);
    wr25('r', message);
    return 1;
}

bool same_name(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    // Both texts must end together, so "ABC" and "ABCD" differ.
    return *a == *b;
}

int16_t name_taken(const char* name) {
    // Tested before the disk, so "work" in any case is refused even when no such file exists.
    if (same_name(name, "WORK")) return refuse("Work is a system used filename. Please enter another name.");
    char path[24];
    pbpath(path, name, "PBH");
    if (pbexists(path) && !same_name(name, schname))
        return refuse("File already exists with that name. Please enter another name.");
    return 0;
}
