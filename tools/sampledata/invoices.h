// Typed station invoices in the sample PC: the schedule ATL89INV, an imported
// buy like ATL89BUY whose match file has been built and matched and whose
// spots were changed in spot entry since (invoices.cpp), and the two hooks
// into the schedule writer (schedules.cpp) that it is made with.
#pragma once
#include <string>

#include "formats/buyfile.h"

constexpr const char* SAMPLE_SCH_INV = "ATL89INV";
// Where ATL89INV lies under the machine folder: apart from \kvrpost\, so that
// it joins no session's lists until a test copies it in.
constexpr const char* SAMPLE_INV_DIR = "variants/invoices";

// Written with \kvrpost\ as the current directory, then moved into
// SAMPLE_INV_DIR. False after a message on stderr.
bool write_invoice_schedule();
// Copies ATL89INV from SAMPLE_INV_DIR into \kvrpost\ of a machine made from
// the sample PC; false when it cannot.
bool copy_invoice_schedule(const std::string& machine_root);

// ---- hooks of schedules.cpp ----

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
