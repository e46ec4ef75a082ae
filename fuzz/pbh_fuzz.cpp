// Saved schedules' post-buy files (.PBH and work.pbh): read into the
// records and lists as the invoice programs read them, then written again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "fuzz/fuzzpc.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbstate.h"

namespace {

// The heads are globals that outlive one input, so each is set to null once closed.
void free_lists() {
    for (LLSTHEAD** l : {&flthead, &stnhead, &dpthead})
        if (*l) {
            LLSTCLOS(*l);
            *l = nullptr;
        }
}

// A throw can leave either handle open. -1 marks a handle as closed, which makes a second call
// harmless.
void close_pb() {
    if (pbfh >= 0) osclose(pbfh);
    pbfh = -1;
    if (tmpfh >= 0) osclose(tmpfh);
    tmpfh = -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_catch_fatal();
    fuzz_put("\\kvrpost\\fuzz.pbh", data, size);
    std::strcpy(schname, "FUZZ");
    try {
        if (new_fltlist(&flthead) != 0 || new_stnlist(&stnhead) != 0 || new_dptlist(&dpthead) != 0) return 0;
        if (osopen("C:\\KVRPOST\\FUZZ.PBH", DOS_O_READ, &pbfh) != 0) return 0;
        readpbh(PBH_MATCH);
        osclose(pbfh);
        // Without this, close_pb would close the same handle a second time.
        pbfh = -1;
        create_pbfile("C:\\KVRPOST\\OUT.PBH");
        write_pbfile(false);
    } catch (const FuzzFatal&) {
    }
    // Reached after a FuzzFatal as well as after a full pass, so the next input does not inherit
    // handles or lists from this one.
    close_pb();
    free_lists();
    return 0;
}
