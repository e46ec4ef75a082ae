// The menu of the header's demographics: the named ones (item values 0 to
// 2) and "All", for the screens' demographic choice and for printing.
#pragma once
#include <string>

#include "tvbuy/quilbex/header.h"

// The demographic names the menu offers (empty: not offered).
extern std::string qb_demo_names[HEAD_DEMOS];

void build_demo_menu(const Header& h);
// Runs the menu "demomenu": the chosen item's value, or -1 after Esc; the
// ending key in *end_key.
int demo_menu_run(int* end_key);
