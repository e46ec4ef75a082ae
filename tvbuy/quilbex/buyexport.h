// The buy as the final save exports it: the session's header, stations and
// dayparts, the totals of each daypart group by station and the schedule's
// lines, from the figures the buy computation left in the spot records.
#pragma once
#include <cstdint>
#include <string>

#include "formats/buyfile.h"
#include "tvbuy/quilbex/spotstore.h"

struct Session;

// Thousands as the totals count them: to the nearest thousand, or to the
// nearest hundred in hundreds mode.
float rounded_thousands(float persons, bool hundreds_mode);
// The text from byte 578 of a spot record: to its zero byte, at most up to
// byte 647.
std::string spot_text(const SpotRecord& r);
// Everything but the buy code and revision. false when a spot record of a
// line cannot be read.
bool buy_from_session(Session* s, BuyFile* out);
