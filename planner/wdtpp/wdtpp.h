// wdtpp, the product usage report.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "formats/qualfiles.h"
#include "planner/shared/plancommon.h"

// The figures of one control station in one demographic.
struct UsageFig {
    float base = 0;
    std::array<float, 4> aqh{};    // 0 the sum of the classes 1..3
    std::array<float, 4> cume{};
};
// The market's figures: the class shares (first market record) and totals
// (second).
struct UsageMarket {
    std::array<float, 4> m{};      // cume of classes 1..3, 0 their sum
    std::array<float, 4> pa{}, pc{};
};

struct Usage {
    int stations = 0, categories = 0;   // N and Q of the survey
    std::vector<QcnCategory> qcn;
    std::vector<QdfRecord> qdf;
    std::vector<int> x;                  // control index of list index 1.. (0: not in the survey)
    int category = 1;                    // 1..Q
    int demo = 1;                        // 1 persons 12+, 2 adults, 3 men, 4 women
    std::vector<UsageFig> figs;          // by control index 0..N (0: none)
    UsageMarket market;
};

// " Persons 12+ " .. as listed, "Persons 12+" .. elsewhere.
std::string usage_demo_item(int demo);
std::string usage_demo_name(int demo);
// The demographics (1..4) of a category's data, in order.
std::vector<int> usage_demos(const QcnCategory& q);

// The figures of category and demographic from the data records.
void usage_figures(Usage* u);
// The texts of a station's figures (control index s) for class k (1..3).
std::string usage_index(const Usage& u, int s, int k);
std::string usage_pen(const Usage& u, int s, int k);
std::string usage_comp(const Usage& u, int s, int k, bool cume);
// The usage and composition parts of a station's line, after its call letters.
std::string usage_part(const Usage& u, int s);
std::string comp_part(const Usage& u, int s);

// The survey's files; false after the message of the first missing or refused.
bool usage_read(const PlanCommon& c, Usage* u);
// The control indexes of the selection.
void usage_places(const PlanCommon& c, Usage* u);

// The category list: the category chosen (1..Q), or 0 after Esc.
int usage_category(const PlanCommon& c, const Usage& u, int current);
// The demographic choice of the category: `report_status` 0 chosen, 1 Esc,
// 2 none has data, 3 the only one taken; `demo` set after 0 and 3.
void usage_demo_choice(PlanCommon& c, const Usage& u, int* demo);
void usage_screen(const PlanCommon& c, const Usage& u);
// The usage list (F4 the composition list), until Enter, Esc, F10.
int usage_lists(const PlanCommon& c, const Usage& u);
bool usage_print(const PlanCommon& c, const Usage& u, int count);

int wdtpp_run();
