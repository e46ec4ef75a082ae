// The stations screen pb06z: the schedule's stations typed in, the
// reportable stations of the ratings data shown beside them.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"
#include "postbuy/yx03a/datafiles.h"

// The reportable stations, rptstns of the data files screen (null or empty
// until that screen or this one builds it).
// Bytes 1 to 11 of every stnhead record (code, call letters, plus mark),
// taken when the impressions type changed.
extern LLSTHEAD* mtchlst;

int16_t pb06z();
// Deletes the spots of every station of a list of dropped stations
// (call letters and plus mark, NUL, the code at byte 7).
int16_t stn_drop(LLSTHEAD* stations);
int16_t buildlst();
// Spots and estimates of the snapshot's codes carried over to the codes the
// stations have now (after a change of the impressions type).
int16_t mtchstn();

// The display form of an E record: up to four call letters and '+' for a
// plus-marked station (at least 6 bytes).
void stn_display(const char* rece, char* out);
