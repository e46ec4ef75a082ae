// Station combinations: pairs of survey stations bought and rated as one,
// kept at the end of the station list in BUYCOMMON and in the market's
// combos file (the first three characters of the survey's base name, then
// "combo.wdt"). The menu, the picker, deletion and the include switch are
// one module; the bar shown after the menu and what its choices do are the
// caller's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

// The variables of a common block the combos work on: the buying block's,
// or the planner's (whose list holds 100 entries and whose selection is a
// plain list of station numbers).
struct ComboBlock {
    int16_t* n_stations_all;
    int16_t* n_combos;
    int16_t* include_components;
    int16_t* n_selected;
    Arr2<int16_t, 16, 3>* combos;
    std::string* call_letters;   // entries 0..max_stations
    std::string* station_info;   // formats or descriptions, beside the call letters
    int16_t* selected;           // selected station j at selected[j * sel_stride]
    int sel_stride;
    int max_selected;
    int max_stations;
    int colour_set;
    std::string path;            // the market's combos file
};
ComboBlock combo_block(BuyCommon& b);

// Results of combo_make.
enum : int { COMBO_MADE = 0, COMBO_EXISTS = 1, COMBO_MAX = 2, COMBO_FULL = 3 };

extern const char* const COMBO_MAXTEXT;
extern const char* const COMBO_FULLTEXT;

// The name of a combo of stations with these call letters.
std::string combo_name(const std::string& first, const std::string& second);
// The picker's survey slots: 1..T-M without call letters ending in "AF".
std::vector<int> combo_picklist(const BuyCommon& b);
std::vector<int> combo_picklist(const ComboBlock& b);
// COMBO_MAX at 15 combos, COMBO_FULL when the list has no place left; both
// before any pick. Otherwise makes the combo of slots a and c (in the order
// marked) unless the pair exists either way round; *switched is set when
// `include_components` had to become 1.
int combo_room(const BuyCommon& b);
int combo_room(const ComboBlock& b);
int combo_make(BuyCommon& b, int a, int c, bool* switched);
int combo_make(ComboBlock& b, int a, int c, bool* switched);
// True when combo k (1..M) is one of the selected stations.
bool combo_selected(const BuyCommon& b, int k);
bool combo_selected(const ComboBlock& b, int k);
// True when a selected station is a component of some combo.
bool combo_component_selected(const BuyCommon& b);
bool combo_component_selected(const ComboBlock& b);
// Deletes the combos marked (index k-1 for combo k), moving the later ones
// down and the selection with them; the number deleted.
int combo_delete(BuyCommon& b, const std::vector<bool>& marked);
int combo_delete(ComboBlock& b, const std::vector<bool>& marked);

std::string combo_path(const BuyCommon& b);
std::vector<uint8_t> combo_bytes(const BuyCommon& b);
std::vector<uint8_t> combo_bytes(const ComboBlock& b);
// The combos of a market's file, as names and component call letters.
struct ComboEntry {
    std::string name, first, second;
};
// False when the file is missing or not in its form.
bool combo_read(const std::string& path, std::vector<ComboEntry>* out);
// The combos of a file that a header keeps: both stations among the survey's
// `stations` call letters (calls[1..stations]), a place left in a list of
// `list_max` entries, at most 15; the others are dropped.
struct ComboFit {
    std::string name;
    int first = 0, second = 0;
};
std::vector<ComboFit> combo_fit(const std::vector<ComboEntry>& entries, const std::string* calls, int stations,
                                int list_max);

// The bar after the combos menu and the caller's action on its choice:
// true to show the menu again, false to return.
struct ComboExit {
    int (*bar)(BuyCommon& b);
    bool (*act)(BuyCommon& b, int choice);
    bool esc_waits = true;   // Esc in the menu shows the WAIT flag before returning
};
// The station rankers' exit: Stations/Ranking, Schedule Selection, Modify, Save.
extern const ComboExit COMBO_RANKERS;

void combos_run(BuyCommon& b, const ComboExit& exit);
// The combos menu over a block until F10 or Esc, the combos then written
// with COMBOSAVE; no bar follows. The caller's screen comes back.
void combos_plain(ComboBlock& b);

void COMBOS();
void COMBOMENU(int mode);
void COMBOPICK(int& choice);
void COMBONEW();
void COMBODEL();
void COMBOINC();
void COMBOHINT(int step);
void COMBOSAVE();
void COMBOBAR(int& choice);
