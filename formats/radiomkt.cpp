/*
 * Reads and writes the radio market list as text lines with fixed columns. rmkt_read loads the
 * file and hands it to rmkt_parse, which takes one line at a time and gives up the whole list at
 * the first bad one. rmkt_text writes the names at full width, so a short line that was read comes
 * back padded.
 */
#include "formats/radiomkt.h"

#include <cctype>

#include "formats/dosfile.h"
#include "formats/textfile.h"

namespace {

// Gives exactly len characters even when the line ends inside or before the column, which is how
// lines without a second name are accepted.
std::string column(const std::string& line, size_t from, size_t len)
{
    std::string s = from < line.size() ? line.substr(from, len) : std::string();
    s.resize(len, ' ');
    return s;
}

std::string trimmed(const std::string& s)
{
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

}  // namespace

bool rmkt_parse_line(const std::string& line, RadioMarket* m)
{
    if (line.size() < RMKT_MINLINE || line.size() > RMKT_MAXLINE)
        return false;
    int number = 0;
    bool digits = false;
    for (size_t i = 1; i <= 3; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // Blanks pass only before the first digit: " 52" gives 52, while "5 2" is refused.
        if (c == ' ' && !digits)
            continue;
        if (!std::isdigit(c))
            return false;
        digits = true;
        number = number * 10 + (c - '0');
    }
    if (!digits)
        return false;
    // The unsigned cast lets bytes from 0x80 up pass; only codes below the blank are refused.
    for (size_t i = 4; i < line.size(); ++i)
        if (static_cast<unsigned char>(line[i]) < ' ')
            return false;
    m->lead = line[0];
    m->number = number;
    m->code = line.substr(4, 3);
    m->birch = column(line, 7, RMKT_NAME);
    m->arbitron = column(line, 7 + RMKT_NAME, RMKT_NAME);
    return true;
}

std::string rmkt_line(const RadioMarket& m)
{
    // Keeps the number within its three columns: 7 is written as 007, and so is 1007.
    std::string number = std::to_string(m.number % 1000);
    number.insert(0, 3 - number.size(), '0');
    return std::string(1, m.lead) + number + column(m.code, 0, 3) + column(m.birch, 0, RMKT_NAME) +
           column(m.arbitron, 0, RMKT_NAME);
}

std::string rmkt_text(const std::vector<RadioMarket>& list)
{
    std::string t;
    for (const RadioMarket& m : list)
        t += rmkt_line(m) + "\r\n";
    return t;
}

int rmkt_parse(const std::vector<uint8_t>& bytes, std::vector<RadioMarket>* list)
{
    list->clear();
    size_t pos = 0;
    std::string line;
    bool newline = false;
    while (text_getline(bytes, &pos, RMKT_MAXLINE + 2, &line, &newline)) {
        RadioMarket m;
        // A longer line comes in pieces; its first piece already fails.
        if (!rmkt_parse_line(line, &m) || (!newline && pos < bytes.size())) {
            list->clear();
            return RMKT_DAMAGED;
        }
        list->push_back(m);
    }
    return 0;
}

int rmkt_read(const char* path, std::vector<RadioMarket>* list)
{
    list->clear();
    std::vector<uint8_t> bytes;
    if (const int rc = fmt_read_file(path, &bytes); rc != 0)
        return rc;
    return rmkt_parse(bytes, list);
}

std::string rmkt_name(const RadioMarket& m, bool birch) { return trimmed(birch ? m.birch : m.arbitron); }
