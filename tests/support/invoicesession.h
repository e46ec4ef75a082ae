// Test machines for yx03g: an empty \kvrpost\, or the sample schedule with
// typed invoices opened for a session at the match menu (work.pbh, the spots
// file, the match file with its index, the link record). Both leave this
// process in \kvrpost\ of the machine.
#pragma once
#include <cstring>
#include <string>

#include "common/link/linkrec.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tools/sampledata/invoices.h"

inline bool empty_session(Machine* m) {
    *m = machine_make(false);
    return !m->root.empty() && machine_write(*m, "C:\\KVRPOST\\KEEP", "") &&
           machine_enter(*m, "C:\\KVRPOST", harness_env());
}

inline bool sample_session(Machine* m) {
    *m = machine_make(true);
    if (m->root.empty() || !copy_invoice_schedule(m->root)) return false;
    for (const char* ext : {"pbh", "pbs"})
        if (!machine_write(*m, std::string("C:\\KVRPOST\\WORK.") + ext,
                           machine_read(*m, std::string("C:\\KVRPOST\\ATL89INV.") + ext)))
            return false;
    if (!machine_enter(*m, "C:\\KVRPOST", harness_env())) return false;
    std::strcpy(schname, SAMPLE_SCH_INV);
    mode = PB_MODIFY;
    eskape = ESK_MAIN;
    read_pbm();
    close_pbm();
    uint8_t link[LINK_SIZE];
    link_pack(link, SAMPLE_SCH_INV, "match", 0, PB_MODIFY, ESK_MAIN, 1, 1, 0, 0x05);
    return machine_write(*m, "C:\\KVRPOST\\LINK.$$$", std::string(reinterpret_cast<char*>(link), LINK_SIZE));
}
