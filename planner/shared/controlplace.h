// The places of the selected stations in a survey's station control file.
#pragma once
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "planner/shared/plancommon.h"

// For list index 1..n_selected: the first of the first `known` control
// stations whose call letters (7 characters) are the station's, 0 when none.
std::vector<int> control_places(const PlanCommon& c, const std::vector<ScnStation>& scn, int known);

// data_dir + the reference book's file name, without extension.
std::string book_base(const PlanCommon& c);
