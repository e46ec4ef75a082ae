// The station formats of a survey from its station control file: the
// count of records is the fifth item of the .ctr file, each .scn record
// gives call letters and a format.
#pragma once
#include "radio/shared/buycommon.h"

// Every survey station whose call letters match a record with a format
// gets it (trailing blanks removed). Without both files, or with one of
// another layout, the formats stay as they were.
void load_station_formats(BuyCommon* b);
