// SIGNAL-TRACE diskettes: the download as a two-diskette backup set, and
// what loading it installs, under variants/installed/.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/dbc/dbc.h"
#include "formats/sigtrace.h"
#include "platform/dos/dos.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/sigtrace_sample.h"

namespace {

// sample_sgt_download takes these in turn by set number, so a sixth set would start again at SOFT
// DRINKS.
const char* const categories[] = {"SOFT DRINKS", "AUTOMOTIVE DEALERS", "FAST FOOD RESTAURANTS", "RETAIL STORES",
                                  "BANKS AND SAVINGS"};

// An environment setting put back when the value goes.
struct Setting {
    std::string name, old;
    bool had;
    Setting(const char* n, const std::string& value) : name(n) {
        const char* v = std::getenv(n);
        // Remembers whether the variable was set at all, so the destructor can tell an empty value
        // from a missing one.
        had = v != nullptr;
        // Copied before setenv runs, which may change or free the text getenv points to.
        if (v) old = v;
        setenv(n, value.c_str(), 1);
    }
    ~Setting() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

// Walks the fixed-size records in order and writes each to the data file; a header also gets an
// index entry, made with its record number there. With the sample's 1200 details per set the
// headers are data records 1, 1202 and 2403, and index entries 1 to 3. Drive Q must be set up
// first, as install_sgt does.
bool install_records(const std::vector<uint8_t>& download) {
    std::string data = std::string("Q:") + SGT_DIR + SAMPLE_SGT_DATA;
    std::string index = std::string("Q:") + SGT_DIR + SGT_INDEX_FILE;
    dbcfile *d = nullptr, *x = nullptr;
    if (dbcreate(data.c_str(), 2, SGT_DATA_FIELDS) != 0 || dbopen(data.c_str(), &d) != 0 ||
        dbcreate(index.c_str(), 4, SGT_INDEX_FIELDS) != 0 || dbopen(index.c_str(), &x) != 0)
        return false;
    bool ok = true;
    int32_t recno = 0, entries = 0;
    // A tail shorter than one record is left out.
    for (size_t at = 0; ok && at + SGT_RAW <= download.size(); at += SGT_RAW) {
        const uint8_t* raw = download.data() + at;
        char rec[SGT_REC];
        if (sgt_is_header(raw, download.data())) {
            sgt_data_header(raw, rec);
            char entry[SGT_IDX];
            sgt_index_entry(raw, ++recno, entry);
            ok = dbputr(x, ++entries, entry) == 0;
        } else {
            sgt_data_detail(raw, rec);
            ++recno;
        }
        ok = ok && dbputr(d, recno, rec) == 0;
    }
    // dbclose stands before ok in both lines, so that both files are closed even after a failed
    // write.
    ok = dbclose(d) == 0 && ok;
    return dbclose(x) == 0 && ok;
}

}  // namespace

std::vector<uint8_t> sample_sgt_download(int sets, int details) {
    std::vector<uint8_t> out;
    uint8_t raw[SGT_RAW];
    for (int s = 0; s < sets; ++s) {
        SgtHeader h;
        h.market = "105";
        char pib[8];
        std::snprintf(pib, sizeof pib, "%04d", 101 + s);
        h.pib = pib;
        h.desc = categories[s % 5];
        h.mmyy = "1189";
        h.tail = "ATLANTA  NOVEMBER 1989  SIGNAL-TRACE MONITORED MARKET REPORT";
        sgt_encode_header(h, raw);
        out.insert(out.end(), raw, raw + SGT_RAW);
        for (int n = 0; n < details; ++n) {
            SgtDetail d;
            char text[96];
            // The month is fixed at 11, so the day stays within 1 to 30. In set 0, detail 31 reads
            // W003, brand 00-0031, 11/02/89, 07:37, program 00403.
            std::snprintf(text, sizeof text, "W%03dTV BRAND %02d-%04d  %02d/%02d/89 %02d:%02d  SPOT :30 PROGRAM %05d", n % 7,
                          s, n, 11, 1 + n % 30, n % 24, (n * 7) % 60, n * 13 + s);
            d.text = text;
            d.n1 = (n * 37 + s) % 100000;
            d.n2 = n % 3 == 0 ? 10000 + n : (n * 91) % 1000000;
            d.n3 = static_cast<int16_t>(n % 10000);
            d.n4 = static_cast<int16_t>(n % 1000);
            // Starts below zero: the first five details of a set get -500, -399, -298, -197 and
            // -96.
            d.n5 = n * 101 - 500;
            d.last = static_cast<char>('A' + n % 26);
            sgt_encode_detail(d, raw);
            out.insert(out.end(), raw, raw + SGT_RAW);
        }
    }
    return out;
}

bool install_sgt(const std::string& folder, const std::vector<uint8_t>& download) {
    if (!host_mkdirs(folder + "/kvrsgt")) return false;
    char cwd[4096];
    // An empty cwd marks a directory that could not be read; the way back is then skipped.
    if (getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = '\0';
    bool ok;
    {
        // These last to the end of the block. Their destructors run before the second dos_reload,
        // which therefore comes with the caller's own environment back in place.
        Setting drive("KVR_DRIVE_Q", folder), today("KVR_TODAY", SAMPLE_SGT_TODAY), time("KVR_TIME", "09:00:00");
        ok = chdir(folder.c_str()) == 0;
        dos_reload();
        ok = ok && install_records(download);
        if (cwd[0] && chdir(cwd) != 0) ok = false;
    }
    dos_reload();
    if (!ok) std::fprintf(stderr, "sampledata: cannot install the SIGNAL-TRACE files in %s\n", folder.c_str());
    return ok;
}

bool write_sgt_sets(const std::string& root) {
    std::vector<uint8_t> download = sample_sgt_download(SAMPLE_SGT_SETS, SAMPLE_SGT_DETAILS);
    std::string root_abs = root;
    // install_sgt changes into the folder it is given, after which a relative path would lead
    // elsewhere, so the path is made absolute first.
    if (!root_abs.empty() && root_abs[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) root_abs = std::string(cwd) + "/" + root;
    }
    return write_backup_file(root + "/diskettes/105nov89-sgt", SAMPLE_SGT_DOWNLOAD,
                             std::string("\\KVRSGT\\") + SAMPLE_SGT_DOWNLOAD, download) &&
           install_sgt(root_abs + "/variants/installed", download);
}
