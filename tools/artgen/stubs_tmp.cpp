/*
 * Fills the picture lists with simple rounded plates of the sizes given here. Each adder walks its
 * table and hands the entries to one of two helpers, one for masked sheets of frames and one for
 * single opaque pictures. AddScreens has the same signature as the one in screens.cpp, so a
 * program can link just one of them.
 */
#include "art.h"
namespace art {
namespace {
Pic G(const char* name, int fw, int fh, int n, C c) {
    return MaskedSheet(name, fw, fh, n, [=](cairo_t* cr, int f) {
        RoundRect(cr, 2, 2, fw - 4, fh - 4, 6);
        FillLit(cr, c, 2, 2, fw - 2, fh - 2);
        // Adding f to the lamp's y moves it down a pixel per frame, so the frames can be told
        // apart.
        Lamp(cr, fw / 2.0, fh / 2.0 + f, 3, C{1, 0.3, 0.2});
    });
}
Pic O(const char* name, int w, int h, C c) {
    return Opaque(name, w, h, [=](cairo_t* cr) { RoundRect(cr, 2, 2, w - 4, h - 4, 6); FillLit(cr, c, 2, 2, w - 2, h - 2); });
}
}
void AddEnemiesB(std::vector<Pic>& out) {
    // Columns are frame width, height and frame count; row k is picture number 10 + k. Row 4 stays
    // zero because the loop makes that one opaque, at 220 x 602.
    const int s[10][3] = {{144,136,1},{24,50,8},{144,183,1},{32,32,16},{0,0,0},{32,32,8},{32,56,1},{52,183,2},{64,64,8},{172,129,1}};
    for (int k = 0; k < 10; ++k) {
        std::string n = "chrEnemy" + std::to_string(10 + k);
        if (k == 4) { out.push_back(O(n.c_str(), 220, 602, Hex(0x606878))); continue; }
        out.push_back(G(n.c_str(), s[k][0], s[k][1], s[k][2], Hex(0x40a060)));
    }
}
void AddEnemiesC(std::vector<Pic>& out) {
    const int s[10][3] = {{56,66,8},{32,32,8},{40,39,7},{72,77,1},{112,93,1},{40,62,1},{96,55,8},{0,0,0},{32,44,8},{172,148,1}};
    for (int k = 0; k < 10; ++k) {
        std::string n = "chrEnemy" + std::to_string(20 + k);
        if (k == 7) { out.push_back(O(n.c_str(), 333, 185, Hex(0x606878))); continue; }
        out.push_back(G(n.c_str(), s[k][0], s[k][1], s[k][2], Hex(0xa06040)));
    }
}
void AddBosses(std::vector<Pic>& out) {
    const int s[6][2] = {{176,160},{160,232},{200,212},{256,171},{256,200},{160,160}};
    for (int k = 0; k < 6; ++k) out.push_back(G(("chrBoss" + std::to_string(k)).c_str(), s[k][0], s[k][1], 1, Hex(0x8060c0)));
}
void AddScreens(std::vector<Pic>& out) {
    struct S { const char* n; int w, h; } s[] = {{"picTitle",256,128},{"picOrlen",174,32},{"picStage",115,32},{"picNumber",192,48},{"picReady",96,32},{"picClear",188,48},{"picPaused",85,24},{"picWarn",160,45},{"picOver",128,64},{"picCongratu",190,32},{"picEnd1",360,160},{"picSplash",256,128}};
    for (auto& e : s) out.push_back(O(e.n, e.w, e.h, Hex(0x5080c0)));
    out.push_back(G("picEnd2", 150, 72, 1, Hex(0x808080)));
    out.push_back(G("picEnd3", 160, 72, 1, Hex(0x8080ff)));
}
}
