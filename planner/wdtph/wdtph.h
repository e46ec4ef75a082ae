// wdtph, the planner's HEADER DATA screen: service, market, up to five Metro
// books of the market, statistics and demographics; defheadp.fil; the
// reference book's stations, universes, combos and descriptions.
#pragma once
#include <string>
#include <vector>

#include "planner/shared/plancommon.h"

// The program's state beside PLANCOMMON.
struct PlanHeader {
    std::vector<std::string> surveys;   // the survey list, "033SP88N.ARB"
    int field = 1;
    bool market_checked = false;
    bool market_looked_up = false;      // a market with books looked up in this run
};

enum : int { PF_SERVICE = 1, PF_MARKET = 2, PF_BOOKS = 3, PF_STATS = 4, PF_DEMOS = 5 };

bool ph_birch(const PlanCommon& c);
// A Metro book letter of the service.
bool ph_metro(char letter, bool birch);
// The market's Metro books of the service, base names in list order.
std::vector<std::string> ph_books(const PlanHeader& h, const std::string& code, bool birch);

// ---- the screen ----
int ph_normal(const PlanCommon& c);
int ph_high(const PlanCommon& c);
void ph_draw(const PlanCommon& c);
void ph_show_service(const PlanCommon& c, bool high);
void ph_show_market(const PlanCommon& c);
void ph_show_books(const PlanCommon& c);
void ph_show_stats(const PlanCommon& c);
void ph_show_demos(const PlanCommon& c);

// ---- the state of the header ----
void ph_reset(PlanCommon* c);
// The books as typed: removed from slot n on, moved up over slot n.
void ph_remove_book(PlanCommon* c, int slot);
// The field after a move key; the same field for a key that does not move.
int ph_next_field(int field, int key);

// ---- the fields: each returns the key that ended it ----
int ph_service(PlanCommon* c, PlanHeader* h);
int ph_market(PlanCommon* c, PlanHeader* h);
int ph_books_field(PlanCommon* c, PlanHeader* h);
int ph_stats(PlanCommon* c, PlanHeader* h);
int ph_demos(PlanCommon* c, PlanHeader* h);

// The book help's books: the market's, those of the first marked book's
// letter once one is marked.
std::vector<std::string> ph_help_list(const std::vector<std::string>& books, const std::vector<std::string>& marked);
// The book help: true when marked books were taken as the header's books.
bool ph_book_help(PlanCommon* c, const std::vector<std::string>& books);

// ---- the check and processing ----
int ph_check(PlanCommon* c, const PlanHeader& h);
// The slot (1..book_count) of the latest book: year * 10 + season, the
// lowest slot on a tie.
int ph_reference(const PlanCommon& c);
// The reference book's stations and universes, the combos that fit, the
// station descriptions. False, said, when the survey cannot be read.
bool ph_process(PlanCommon* c);
void ph_load_combos(PlanCommon* c);
void ph_load_descriptions(PlanCommon* c);

int wdtph_run();
