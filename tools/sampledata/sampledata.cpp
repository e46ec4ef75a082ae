/*
 * Builds the complete machine folder under one root by making the folders first and then running
 * the part writers in a fixed order, each with the same root.
 */
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/surveys.h"

#include "tools/sampledata/bookextras.h"
#include "tools/sampledata/headersample.h"
#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/radiodata.h"
#include "tools/sampledata/radiosaved.h"
#include "tools/sampledata/plansurveys.h"
#include "tools/sampledata/planhead.h"
#include "tools/sampledata/plandup.h"

bool write_sample_pc(const std::string& root) {
    // Each name starts with a slash because it is appended straight to root.
    for (const char* dir : {"/c/kvrmenu", "/c/kvrpost", "/c/kvrspot", "/c/tvbkdata/arb", "/c/kvrsgt",
                            "/c/wdtdata", "/l"})
        if (!host_mkdirs(root + dir)) return false;
    // The && chain stops at the first writer that returns false, so later parts are not written,
    // while files already on disk stay there.
    return write_control_files(root) && write_market_lists(root) && write_books(root) &&
           write_buy_files(root) && write_backup_sets(root) && write_app_lists(root) &&
           write_book_extras(root) && write_radio_data(root) && write_sgt_sets(root) &&
           write_radio_diskettes(root) && write_sample_surveys(root) &&
           write_sample_saved(root) && write_header_samples(root) && write_plan_surveys(root) &&
           write_planhead_samples(root) && write_plan_dup(root);
}
