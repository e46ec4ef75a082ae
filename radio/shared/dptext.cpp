/*
 * Daypart text is converted to its parts and back by fixed positions: start hour at 0, its letter
 * at 2, the end hour at 6, its letter at 8 and the combined mark at 9. DPHOURS reads the parts
 * through DPTEXT and lists the hours on a 24-hour clock.
 */
#include "radio/shared/dptext.h"

namespace {

// The last two characters of the hour as the print statement gives it, or
// two blanks for 0.
std::string hour_text(int hour)
{
    if (hour == 0)
        return "  ";
    // The leading blank pads one-digit hours: 6 gives " 6", and 10 gives " 10", cut to "10".
    std::string s = (hour < 0 ? "-" : " ") + std::to_string(hour < 0 ? -hour : hour);
    return s.substr(s.size() - 2);
}

// The number the text starts with, blanks passed over, as VAL reads it.
int val(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == ' ')
            continue;
        // Stopping above 9999 keeps a long run of digits from overflowing.
        if (s[i] < '0' || s[i] > '9' || v > 9999)
            break;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

}  // namespace

void DPTEXT(std::string& text, DpParts& parts, int mode)
{
    if (mode == 0) {
        text = "    -     ";
        text.replace(0, 2, hour_text(parts.start_hour));
        text[2] = parts.start_letter;
        text.replace(6, 2, hour_text(parts.end_hour));
        text[8] = parts.end_letter;
        text[9] = parts.combined != 0 ? '+' : ' ';
        return;
    }
    std::string t = text;
    if (t.size() < 10)
        t.resize(10, ' ');
    parts.start_hour = val(t.substr(0, 2));
    parts.start_letter = t[2];
    // Reading to the end of the text is fine, as the number stops at the letter.
    parts.end_hour = val(t.substr(6));
    parts.end_letter = t[8];
    parts.combined = t[9] == '+' ? -1 : 0;
}

int clock_hour(int hour, char letter)
{
    if (letter == 'p' && hour < 12)
        return hour + 12;
    // Midnight is 24, not 0; 12 with 'p' stays 12.
    if (hour == 12 && (letter == 'a' || letter == 'm'))
        return 24;
    return hour;
}

void DPHOURS(const std::string& text, std::array<int, 25>& hours)
{
    std::string t = text;
    DpParts p;
    DPTEXT(t, p, 1);
    const int start = clock_hour(p.start_hour, p.start_letter);
    const int end = clock_hour(p.end_hour, p.end_letter);
    // From 22 to 6 the difference is -16, which becomes 8 hours; equal ends mean the whole day.
    const int n = start == end ? 24 : ((end - start) % 24 + 24) % 24;
    hours.fill(0);
    hours[0] = n;
    int h = start;
    for (int i = 1; i <= n; ++i) {
        hours[static_cast<size_t>(i)] = h;
        // Hour 24 is followed by 1.
        h = h + 1 == 25 ? 1 : h + 1;
    }
}
