/*
 * Writes and reads the combos file as a count line followed by three lines per combo; a failed
 * read leaves the list empty.
 */
#include "formats/combofile.h"

#include "formats/dosfile.h"
#include "formats/textfile.h"

std::string combo_text(const std::vector<ComboEntry>& combos)
{
    std::string t = " " + std::to_string(combos.size()) + " \r\n";
    for (const ComboEntry& c : combos)
        for (const std::string& line : c)
            t += line + "\r\n";
    return t;
}

int combo_read(const char* path, std::vector<ComboEntry>* combos)
{
    combos->clear();
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    const std::vector<std::string> lines = text_lines(bytes, 255);
    if (lines.empty())
        return -1;
    const std::string& first = lines[0];
    const size_t a = first.find_first_not_of(' ');
    if (a == std::string::npos)
        return -1;
    size_t b = a;
    while (b < first.size() && first[b] >= '0' && first[b] <= '9')
        ++b;
    // Accepts one to three digits with only spaces around them: in " 12 " a is 1 and b is 3. The
    // limit keeps stoi in range and the count at 999 or less.
    if (b == a || b - a > 3 || first.find_first_not_of(' ', b) != std::string::npos)
        return -1;
    const size_t m = static_cast<size_t>(std::stoi(first.substr(a, b - a)));
    if (lines.size() < 1 + 3 * m)
        return -1;
    for (size_t k = 0; k < m; ++k)
        combos->push_back({lines[1 + 3 * k], lines[2 + 3 * k], lines[3 + 3 * k]});
    return 0;
}
