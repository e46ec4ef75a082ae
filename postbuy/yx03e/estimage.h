// The screen images of the panels the estimates editor defines itself
// (byte code: 0x05 row col, 0x01 attribute, 0x02 count character).
#pragma once
#include <string>

struct PanelImage {
    std::string d;   // the definition, then the image
    void at(int r, int c) {
        d += '\x05';
        d += static_cast<char>(r);
        d += static_cast<char>(c);
    }
    void attr(int a) {
        d += '\x01';
        d += static_cast<char>(a);
    }
    void run(int n, int ch) {
        d += '\x02';
        d += static_cast<char>(n);
        d += static_cast<char>(ch);
    }
    void text(int r, int c, const std::string& t) {
        at(r, c);
        d += t;
    }
    // A box from (r1, c1) to (r2, c2) in the line characters k: top left,
    // top right, bottom left, bottom right, across, down; inside blank.
    void box(int r1, int c1, int r2, int c2, const unsigned char* k) {
        at(r1, c1);
        d += static_cast<char>(k[0]);
        run(c2 - c1 - 1, k[4]);
        d += static_cast<char>(k[1]);
        for (int r = r1 + 1; r < r2; ++r) {
            at(r, c1);
            d += static_cast<char>(k[5]);
            run(c2 - c1 - 1, ' ');
            d += static_cast<char>(k[5]);
        }
        at(r2, c1);
        d += static_cast<char>(k[2]);
        run(c2 - c1 - 1, k[4]);
        d += static_cast<char>(k[3]);
    }
};

constexpr unsigned char SINGLE_LINE[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr unsigned char DOUBLE_LINE[] = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
