// The STATION SELECTION screen: the ranked list in up to four columns, the
// chosen stations highlighted, the arrow before the entry the cursor is on.
#include <algorithm>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/rankgrid.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcq/wdtcq.h"

namespace {

std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// Borrows the block and the ranking, so both must outlive it; only the grid is its own. Grid
// column k starts at screen column 19k - 15, that is 4, 23, 42 and 61, with the arrow one place to
// the left and the format ten to the right.
struct Screen {
    const BuyCommon& b;
    const QRanked* r;
    RankGrid g;
    int normal() const { return 16 * b.colour_set + 7; }
    // Grid entries count from 1 and the list from 0. The cursor must be on a real entry, so the
    // list may not be empty.
    int station(const RankCursor& k) const { return r->list[static_cast<size_t>(g.entry(k.column, k.row) - 1)]; }
    const std::string& call(int s) const { return b.call_letters[static_cast<size_t>(s)]; }
    bool chosen(int s) const { return std::find(r->chosen.begin(), r->chosen.end(), call(s)) != r->chosen.end(); }
    void entry(const RankCursor& k) const
    {
        const int s = station(k);
        const int row = g.top + k.row, col = 19 * k.column - 15;
        // Padding to a fixed width overwrites whatever stood there, and the colour is worked out
        // afresh, so this one call also repaints an entry after a toggle.
        ul_printat(pad(call(s), 9), row, col, chosen(s) ? 112 + b.colour_set : normal());
        const std::string format = s <= BUY_MAXSTATIONS ? b.station_formats[static_cast<size_t>(s)] : "";
        ul_printat(pad(format, 7), row, col + 10, normal());
    }
    void draw() const
    {
        ul_scrollup(1, 1, 25, 80, 0);
        // The grid's top row decides the frames: 5 leaves room for a title box and a list box, 3
        // for the list box alone, and a smaller top for neither.
        const int title = g.top == 5 ? 2 : 1;
        if (g.top == 5) {
            OPENWIN(14, 1, 30, 3, 50, 2, 1);
            OPENWIN(14, 4, 1, g.rows + g.top + 1, 80, 2, 1);
        } else if (g.top == 3) {
            OPENWIN(14, 2, 1, g.rows + g.top + 1, 80, 2, 1);
        }
        ul_printat("STATION SELECTION", title, 32, 15);
        ul_printat("Ranked on M-SU 6a-Mid AQH", title, 55, 7);
        for (int col = 1; col <= g.columns; ++col) {
            ul_printat("Stations #" + std::to_string(g.entry(col, 1)) + "-" + std::to_string(g.entry(col, g.count(col))),
                       g.top, 19 * col - 15, normal());
            for (int row = 1; row <= g.count(col); ++row)
                entry({col, row});
        }
        ul_printat("Move arrows to stations.  [Space Bar] chooses.  Enter when done.", 23, 9, 15);
        KEYLINE(3);
    }
    void cursor(const RankCursor& k, bool on) const
    {
        if (g.n > 0)
            ul_printat(on ? "\x10" : " ", g.top + k.row, 19 * k.column - 16, on ? 14 : normal());
    }
};

Screen screen(const BuyCommon& b, const QRanked& r)
{
    // The grid stops at RANK_SHOWN entries; stations ranked below that are not drawn.
    return {b, &r, rank_grid(std::min<int>(static_cast<int>(r.list.size()), RANK_SHOWN))};
}

}  // namespace

void cq_draw(const BuyCommon& b, const QRanked& r) { screen(b, r).draw(); }

// Removal is tried first, so a full selection can still be reduced. Unchoosing keeps the order of
// the others, and a station chosen again goes to the end.
bool cq_toggle(QRanked* r, const std::string& call)
{
    const auto at = std::find(r->chosen.begin(), r->chosen.end(), call);
    if (at != r->chosen.end()) {
        r->chosen.erase(at);
        return true;
    }
    if (static_cast<int>(r->chosen.size()) >= CQ_MAXCHOSEN)
        return false;
    r->chosen.push_back(call);
    return true;
}

int cq_select(const BuyCommon& b, QRanked* r)
{
    // The screen points at r, so a toggle shows the next time an entry is painted. The grid is
    // laid out once, so the list must not change while this loop runs.
    const Screen s = screen(b, *r);
    s.draw();
    RankCursor k;
    for (;;) {
        s.cursor(k, true);
        const int key = con_getkey();
        // The arrow is wiped before the key is handled because the key may move k, and the old
        // place would then be lost.
        s.cursor(k, false);
        switch (key) {
        case CK_UP: rank_move(s.g, &k, RK_UP); break;
        case CK_DOWN: rank_move(s.g, &k, RK_DOWN); break;
        case CK_RIGHT:
        case CK_TAB: rank_move(s.g, &k, RK_RIGHT); break;
        case CK_LEFT:
        case CK_SHIFT_TAB: rank_move(s.g, &k, RK_LEFT); break;
        case CK_HOME: rank_move(s.g, &k, RK_HOME); break;
        case CK_END: rank_move(s.g, &k, RK_END); break;
        case CK_SPACE:
            // With nothing listed, station() would index outside the list.
            if (s.g.n == 0)
                break;
            if (!cq_toggle(r, s.call(s.station(k))))
                MESSAGE(CQ_FULL);
            s.entry(k);
            break;
        case CK_ENTER:
        case CK_F10:
            if (r->chosen.empty()) {
                MESSAGE(CQ_NONE);
                break;
            }
            return key;
        case CK_ESC:
        case CK_F1 + 2:   // F3
            // Leaving this way does not undo the toggles: wdtcq_run stores the choice before it
            // looks at the key.
            return key;
        case CK_ALT_F10: QUITASK(); break;
        default: con_tone(200, 2); break;
        }
    }
}
