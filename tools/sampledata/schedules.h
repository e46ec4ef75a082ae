// Saved post-buy schedules of the sample market (ATLANTA, 105) in \kvrpost\,
// written through the post-buy file and work-file writers of the system:
//   ATL89HND  set up by hand, February and March 1989, ratings to collect:
//             spots in the reported hours, outside them (a weekday morning,
//             which the books report from 3:15p only), on WGGG (not in the
//             February book) and in March (no March book: 105mar89 is missing)
//   ATL89BUY  imported from the buy file buy105 (buy 1001, revision 1),
//             November 1989: ordered spots in its match file, a few aired spots
//   ATL89RPT  May 1989, ratings collected and reports run (updstat 0)
//   ATL89INV  imported from buy105 like ATL89BUY, with typed invoices whose
//             match file has been built and matched, then changed in spot
//             entry (see invoices.cpp); kept in variants/invoices/
#pragma once
#include <string>

#include "formats/buyfile.h"

constexpr const char* SAMPLE_SCH_HAND = "ATL89HND";
constexpr const char* SAMPLE_SCH_BUY = "ATL89BUY";
constexpr const char* SAMPLE_SCH_DONE = "ATL89RPT";
constexpr const char* SAMPLE_SCH_INV = "ATL89INV";

// A typed spot.
struct SampleSpot {
    int stn;
    const char* dpt;
    const char* date;      // MMDDYY
    int qh;
    const char* bkmnth;    // MMYYYY of the flight month's book, "999999" outside the flight
    const char* cost;
    const char* inv;       // invoice number
    const char* inv1;      // invoice period
    const char* inv2;
    int seq;
};
// Appends a spot to the open work.pbs as spot entry writes it (NEWVAL 2);
// `book` >= 0 also fills what the ratings collection writes.
void sample_aired(const SampleSpot& s, int book);
// An imported-buy schedule of the sample market under `name`: the buy's
// records, estimates and ordered spots, then `typed` with the work files open,
// then saved.
bool write_buy_schedule(const char* name, void (*typed)(const BuyFile& buy));
// ATL89INV (invoices.cpp), written into the folder SAMPLE_INV_DIR of the
// machine folder, not into \kvrpost\, so that it joins no session's lists
// until a test copies it in.
constexpr const char* SAMPLE_INV_DIR = "variants/invoices";
bool write_invoice_schedule(const std::string& machine_root);
// Copies ATL89INV from SAMPLE_INV_DIR into \kvrpost\ of a machine made from
// the sample PC; false when it cannot.
bool copy_invoice_schedule(const std::string& machine_root);

// Writes the schedules into <machine_root>/c/kvrpost. 0, or 1 after a message
// on stderr.
int write_sample_schedules(const std::string& machine_root);
