/*
 * Turns a colour letter into an attribute and draws a message line by sending panel commands
 * through qel. An unknown letter is refused before the first command, so the screen stays as it
 * was.
 */
#include "common/screen/msgline.h"

#include <cstdio>
#include <cstring>

#include "common/screen/keys.h"
#include "common/screen/qel.h"

int colour_attr(char colour) {
    static const char letters[] = " bgcrmyw BGCRMYW";
    // strchr would also find the terminating NUL and give 16, hence the test for '\0'. A blank
    // matches the first position, so it gives 0, not 8.
    const char* at = colour ? std::strchr(letters, colour) : nullptr;
    return at ? static_cast<int>(at - letters) : -1;
}

namespace {

int top_attr(char colour, char blink) {
    int attr = colour_attr(colour);
    if (attr >= 0 && (blink == 'B' || blink == 'b')) attr += 128;
    return attr;
}

void top_text(const char* text, int attr) {
    if (attr == 0) qel("BO*,32;");
    else qel("BP*,$;", text);
}

}  // namespace

int wr01(const char* text, char colour, char blink) {
    int attr = top_attr(colour, blink);
    if (attr < 0) return 1;
    int n = static_cast<int>(std::strlen(text));
    // Ten characters clear columns 60 to 79; the second area starts at 68, so the text ends in
    // column 77.
    qel("BV0,$,0,79,$;", 70 - n, attr);
    qel("BO*,32;");
    qel("BV0,$,0,79,$;", 78 - n, attr);
    top_text(text, attr);
    return 0;
}

int wr01l(const char* text, char colour, char blink) {
    int attr = top_attr(colour, blink);
    if (attr < 0) return 1;
    int n = static_cast<int>(std::strlen(text));
    qel("BV0,1,0,$,$;", n, attr);
    qel("BO*,32;");
    qel("BV0,1,0,$,$;", n, attr);
    top_text(text, attr);
    return 0;
}

int wr25(char colour, const char* text) {
    int attr = colour_attr(colour);
    if (attr < 0) return 1;
    qel("BV24,0,24,69,$;", attr);
    if (attr == 0) qel("BO*,32;");
    else qel("BP*,$;", text);
    return 0;
}

int msg25(const char* text) {
    wr25('r', text);
    qel("T200,2;");
    rdcon();
    return wr25(' ', " ");
}

int msgwrt(const char* text) {
    char line[70];
    // 16 characters of text plus 53 fixed ones and the NUL make exactly 70.
    std::snprintf(line, sizeof line, "%.16s not functional yet. Please press any key to continue", text);
    wr25('w', line);
    qel("T200,2;");
    rdcon();
    return wr25(' ', " ");
}
