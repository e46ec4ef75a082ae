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

// Results of combo_make.
enum : int { COMBO_MADE = 0, COMBO_EXISTS = 1, COMBO_MAX = 2, COMBO_FULL = 3 };

extern const char* const COMBO_MAXTEXT;
extern const char* const COMBO_FULLTEXT;

// The name of a combo of stations with these call letters.
std::string combo_name(const std::string& first, const std::string& second);
// The picker's survey slots: 1..T-M without call letters ending in "AF".
std::vector<int> combo_picklist(const BuyCommon& b);
// COMBO_MAX at 15 combos, COMBO_FULL when the list has no place left; both
// before any pick. Otherwise makes the combo of slots a and c (in the order
// marked) unless the pair exists either way round; *switched is set when
// `include_components` had to become 1.
int combo_room(const BuyCommon& b);
int combo_make(BuyCommon& b, int a, int c, bool* switched);
// True when combo k (1..M) is one of the selected stations.
bool combo_selected(const BuyCommon& b, int k);
// True when a selected station is a component of some combo.
bool combo_component_selected(const BuyCommon& b);
// Deletes the combos marked (index k-1 for combo k), moving the later ones
// down and the selection with them; the number deleted.
int combo_delete(BuyCommon& b, const std::vector<bool>& marked);

std::string combo_path(const BuyCommon& b);
std::vector<uint8_t> combo_bytes(const BuyCommon& b);
// The combos of a market's file, as names and component call letters.
struct ComboEntry {
    std::string name, first, second;
};
// False when the file is missing or not in its form.
bool combo_read(const std::string& path, std::vector<ComboEntry>* out);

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

void COMBOS();
void COMBOMENU(int mode);
void COMBOPICK(int& choice);
void COMBONEW();
void COMBODEL();
void COMBOINC();
void COMBOHINT(int step);
void COMBOSAVE();
void COMBOBAR(int& choice);
