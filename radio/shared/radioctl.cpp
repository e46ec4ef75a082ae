/*
 * Takes the settings of a control line from fixed columns and from the word after its last
 * backslash. Fields the line is too short for are read as empty.
 */
#include "radio/shared/radioctl.h"

#include <cctype>

#include "formats/ctlfile.h"

namespace {

// substr throws when its start is past the end, hence the test. `at` counts from 0.
std::string columns(const std::string& line, size_t at, size_t n)
{
    return at < line.size() ? line.substr(at, n) : std::string();
}

// The numeric value of two columns, as VAL reads them: blanks passed over.
int code_at(const std::string& line, size_t at)
{
    // Leading blanks go, and a field of nothing but blanks becomes empty.
    std::string f = columns(line, at, 2);
    f.erase(0, f.find_first_not_of(' ') == std::string::npos ? f.size() : f.find_first_not_of(' '));
    return ctl_code(f.c_str(), f.size());
}

// The text after the last "\", trimmed, letters a-z upper-cased.
std::string display_word(const std::string& line)
{
    const size_t slash = line.rfind('\\');
    if (slash == std::string::npos)
        return "";
    std::string w = line.substr(slash + 1);
    const size_t first = w.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    w = w.substr(first, w.find_last_not_of(' ') - first + 1);
    for (char& c : w)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return w;
}

}  // namespace

RadioCtl radio_ctl(const std::string& line)
{
    RadioCtl r;
    r.data_drive = columns(line, 12, 2);
    r.start_code = code_at(line, 2);
    // Start code 15 alone brings an end code.
    r.end_code = r.start_code == 15 ? 18 : 0;
    r.eject_code = code_at(line, 4);
    r.colour_set = display_word(line) == "MONO" ? 0 : 1;
    return r;
}

std::string code_text(int code)
{
    // Zero and values beyond one byte yield no text.
    if (code <= 0 || code > 255)
        return "";
    return std::string(1, static_cast<char>(code));
}
