// DOS file names: the characters DOS allows, 8.3 cutting, case.
#include "platform/dos/dos_internal.h"

#include <cstring>

namespace dosi {

// The dot is refused too, so a caller must split off the extension before checking.
bool name_char_ok(unsigned char c)
{
    if (c < 0x20 || c == 0x7f)
        return false;
    if (c >= 0x80)
        return true;
    return std::strchr(" \"*+,./:;<=>?[\\]|", c) == nullptr;
}

// "longfilename.text" gives "longfile.tex" and "name." gives "name"; ".x" and "a.b.c" fail. *out
// is written only on success.
bool dos_component(const std::string& in, bool wild, std::string* out)
{
    if (in.empty())
        return false;
    const size_t dot = in.find('.');
    std::string base = in.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : in.substr(dot + 1);
    if (base.empty() || ext.find('.') != std::string::npos)
        return false;
    // Checked before the cutting, so a bad character fails the name even where it would be cut
    // off.
    for (const std::string* part : {&base, &ext}) {
        for (unsigned char c : *part) {
            if (!name_char_ok(c) && !(wild && (c == '?' || c == '*')))
                return false;
        }
    }
    if (base.size() > 8)
        base.resize(8);
    if (ext.size() > 3)
        ext.resize(3);
    *out = ext.empty() ? base : base + "." + ext;
    return true;
}

// "name." does not pass, since the cut drops its dot.
bool host_name_is_83(const std::string& name)
{
    std::string cut;
    return dos_component(name, false, &cut) && cut == name;
}

// Only a to z change, whatever the locale; bytes from 0x80 up stay as they are.
std::string upper(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string lower(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

namespace {

char upper_of(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// The sizes are compared first because the other overload stops at a NUL inside a.
bool iequal(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && iequal(a.c_str(), b);
}

bool iequal(const char* a, const std::string& b)
{
    size_t i = 0;
    for (; a[i] != '\0'; ++i) {
        // The end of b is tested before b[i] is compared, so a longer a fails here.
        if (i == b.size() || upper_of(a[i]) != upper_of(b[i]))
            return false;
    }
    return i == b.size();
}

}  // namespace dosi
