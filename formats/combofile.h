// A market's combos file <file code>combo.wdt: the count (" M "), then three
// lines per combo: its name and the call letters of its two stations.
#pragma once
#include <array>
#include <string>
#include <vector>

using ComboEntry = std::array<std::string, 3>;   // name, component 1, component 2

std::string combo_text(const std::vector<ComboEntry>& combos);
// 0, a DOS code, or -1 when the count is not a number or lines are missing.
int combo_read(const char* path, std::vector<ComboEntry>* combos);
