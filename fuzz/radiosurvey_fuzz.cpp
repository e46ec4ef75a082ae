// The survey control file (.arb) and the rating file (.rtg): the first byte
// chooses the reader (odd: the rating file), the second gives the survey's
// station count (the limit of a control file); the rest is the file. A rating file is read as the audience engine reads it,
// record by record, and as a whole.
#include <cstddef>
#include <cstdint>

#include "formats/radiosurvey.h"
#include "fuzz/fuzzpc.h"
#include "radio/shared/rtgsource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz_pc();
    const char* path = "\\kvrpost\\fuzz.srv";
    fuzz_put(path, data + 2, size - 2);
    int stations = data[1];
    if (data[0] & 1) {
        RtgFile f;
        if (rtg_read(path, stations, &f) == 0)
            for (int n = 0; n <= f.records + 1; n++)
                if (const uint8_t* r = rtg_record(f, n))
                    for (int b = 0; b <= stations; b++) rtg_cell(r, b, n % SURVEY_CELLS);
        RecordSource s;
        if (source_open(&s, path, stations) == 0) {
            for (int n = 0; n <= s.records + 1; n++) source_read(&s, n);
            source_close(&s);
        }
    } else {
        ArbSurvey arb;
        if (arb_read(path, stations, &arb) == 0) arb_text(arb);
        survey_refusal("fuzz.srv", SURVEY_DAMAGED);
    }
    return 0;
}
