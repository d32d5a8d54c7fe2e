// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy kinds 10 to 19: the large set pieces and the riders.
#include "mesh.h"

namespace art {

namespace {

// Kind 10: a hovering gunship; twin turrets at (48, 32) and (96, 32), heavy gun at (72, 70).
Pic Kind10() {
    return MaskedSheet(kv::EnemySheet(10), [](cairo_t* cr, int) {
        C hull = Hex(0x7a8090), red = Hex(0xc83030);
        auto wings = [&] { MirrorPoly(cr, 72, {0, 14, 28, 8, 68, 40, 70, 76, 52, 96, 30, 88, 0, 100}); };
        Bevel(cr, wings, hull, 2, 8, 142, 100, 1.5, 0.7);
        auto spine = [&] { MirrorPoly(cr, 72, {0, 2, 14, 6, 20, 50, 18, 112, 8, 132, 0, 134}); };
        Bevel(cr, spine, Lighten(hull, 0.15), 52, 2, 92, 134, 1.5, 0.7);
        for (int s : {-1, 1}) {
            double x = 72 + s * 46;
            auto pod = [&] { RoundRect(cr, x - 8, 44, 16, 44, 6); };
            Bevel(cr, pod, red, x - 8, 44, x + 8, 88, 1.2, 0.8);
            Glow(cr, x, 46, 6, C{1, 0.6, 0.3}, 0.8);
            for (double y = 54; y < 86; y += 6) PanelLine(cr, x - 6, y, x + 6, y, red);
            PanelLine(cr, 72 + s * 20, 20, 72 + s * 62, 46, hull);
        }
        for (double y : {40.0, 92.0, 112.0}) PanelLine(cr, 56, y, 88, y, hull);
        // turrets
        for (double x : {48.0, 96.0}) {
            Sphere(cr, x, 30, 9, kSteel);
            Barrel(cr, x - 2.5, 30, 42, 1.6, kGun);
            Barrel(cr, x + 2.5, 30, 42, 1.6, kGun);
            Lamp(cr, x, 27, 2.5, red);
        }
        // the heavy gun under the nose, and the bridge
        Sphere(cr, 72, 62, 9, Hex(0x9aa2b6));
        Barrel(cr, 72, 62, 74, 3, kGun);
        Muzzle(cr, 72, 72, 2.6, kSteel);
        RoundRect(cr, 64, 96, 16, 14, 4);
        FillLit(cr, Hex(0x60d0f0), 64, 96, 80, 110, 0.8);
        for (double x : {8.0, 136.0}) Lamp(cr, x, 92, 2, C{1, 0.85, 0.2});
    }, kBig);
}

// Kind 11: a slim orange needle, rolling as it dives.
Pic Kind11() {
    Mesh m = FinnedPod(44, 4.2, 3, 5, Hex(0xf08a20), Hex(0xa04a10), Hex(0xffe0a0));
    return MaskedSheet(kv::EnemySheet(11), [m](cairo_t* cr, int f) {
        Glow(cr, 12, 3, 2.8, C{1, 0.7, 0.3}, 0.9);
        DrawMesh(cr, m, RotY(f * 15.0), 12, 25);
    });
}

// Kind 12: a battleship; its hit box is the upper 143 rows, below hang the
// twin cannon with their mouths at (45, 182) and (99, 182).
Pic Kind12() {
    return MaskedSheet(kv::EnemySheet(12), [](cairo_t* cr, int) {
        C hull = Hex(0x76708e), deck = Hex(0x9a94b4), violet = Hex(0x8a50d8);
        // cannons first, under the hull
        for (double x : {45.0, 99.0}) {
            auto housing = [&] { RoundRect(cr, x - 10, 120, 20, 40, 5); };
            Bevel(cr, housing, hull, x - 10, 120, x + 10, 160);
            cairo_rectangle(cr, x - 5, 150, 10, 32.5);
            FillLit(cr, kGun, x - 5, 150, x + 5, 160, 1.0);
            for (double y = 156; y < 178; y += 6) {
                cairo_rectangle(cr, x - 6, y, 12, 2.5);
                FillLit(cr, kSteel, x - 6, y, x + 6, y + 2.5, 0.8);
            }
            cairo_rectangle(cr, x - 6.5, 178, 13, 4.5);
            FillLit(cr, Lighten(kSteel, 0.2), x - 6.5, 178, x + 6.5, 182.5, 0.8);
            Glow(cr, x, 182, 3.5, C{1, 0.9, 0.4}, 0.9);
        }
        auto body = [&] { MirrorPoly(cr, 72, {0, 2, 30, 6, 52, 24, 70, 60, 70, 112, 56, 136, 30, 146, 0, 148}); };
        Bevel(cr, body, hull, 2, 2, 142, 148, 1.8, 0.7);
        auto top = [&] { MirrorPoly(cr, 72, {0, 12, 22, 16, 40, 32, 54, 62, 52, 108, 40, 128, 0, 136}); };
        Bevel(cr, top, deck, 18, 12, 126, 136, 1.4, 0.6);
        for (double y : {40.0, 64.0, 100.0, 120.0}) PanelLine(cr, 24, y, 120, y, deck);
        PanelLine(cr, 72, 16, 72, 60, deck);
        // armour belts along both sides, with small flak turrets
        for (int s : {-1, 1}) {
            auto belt = [&] {
                PolyV(cr, {72 + s * 58.0, 40, 72 + s * 66.0, 58, 72 + s * 66.0, 110, 72 + s * 56.0, 128, 72 + s * 52.0, 110,
                           72 + s * 52.0, 56});
            };
            Bevel(cr, belt, Darken(hull, 0.15), 4, 40, 140, 128, 1.0, 0.7);
            for (double y : {64.0, 84.0, 104.0}) {
                Sphere(cr, 72 + s * 59.0, y, 3.2, kSteel);
                Lamp(cr, 72 + s * 59.0, y, 1, C{1, 0.5, 0.3});
            }
        }
        Hazard(cr, 52, 140, 40, 5, 3.5);
        // the ring launcher at (72, 80)
        cairo_arc(cr, 72, 80, 17, 0, 2 * kPi);
        FillLit(cr, Darken(hull, 0.2), 55, 63, 89, 97, 0.8);
        Sphere(cr, 72, 80, 12, violet);
        Lamp(cr, 72, 80, 5, C{1, 0.5, 1});
        // the two three-way guns at (32, 120) and (111, 120)
        for (double x : {32.0, 111.0}) {
            Sphere(cr, x, 114, 8, kSteel);
            for (double dx : {-3.5, 0.0, 3.5}) Barrel(cr, x + dx, 114, 123, 1.2, kGun);
        }
        // bridge and engine glow at the stern (top)
        RoundRect(cr, 62, 22, 20, 18, 4);
        FillLit(cr, Hex(0x5ad0f0), 62, 22, 82, 40, 0.8);
        for (double x : {50.0, 72.0, 94.0}) Glow(cr, x, 5, 5, C{0.9, 0.6, 1.0}, 0.9);
        for (double y : {56.0, 72.0, 88.0, 104.0}) {
            Lamp(cr, 12, y, 1.6, C{1, 0.85, 0.3});
            Lamp(cr, 132, y, 1.6, C{1, 0.85, 0.3});
        }
    }, kBig);
}

// A turret seen from above, its barrel along the screen heading (0 right, 90 down).
void Turret(cairo_t* cr, double cx, double cy, double r, double heading, C body, C barrel, double len) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillLit(cr, Darken(body, 0.25), cx - r, cy - r, cx + r, cy + r, 0.8);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, Rad(heading));
    cairo_rectangle(cr, 0, -2.2, len, 4.4);
    cairo_restore(cr);
    // the barrel is lit in screen space, like everything else
    FillLit(cr, barrel, cx - len, cy - len, cx + len, cy + len, 0.9);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, Rad(heading));
    cairo_rectangle(cr, len - 2.5, -2.8, 2.5, 5.6);
    cairo_restore(cr);
    FillLit(cr, Lighten(barrel, 0.3), cx - len, cy - len, cx + len, cy + len, 0.9);
    Sphere(cr, cx, cy, r * 0.62, body);
}

// Kind 13: a turret that turns to the player; frame 0 points down, each next
// 22.5 degrees anticlockwise on screen.
Pic Kind13() {
    return MaskedSheet(kv::EnemySheet(13), [](cairo_t* cr, int f) {
        Turret(cr, 16, 16, 11, 90 - 22.5 * f, Hex(0xb03030), Hex(0x9098a8), 14.5);
        Lamp(cr, 16, 16, 2.2, C{1, 0.8, 0.3});
    });
}

// Kind 14: a long station deck that scrolls under the action; its upward guns
// sit at (60, 44) and (159, 44). Copied whole, black included.
Pic Kind14() {
    return Opaque(kv::EnemySheet(14), [](cairo_t* cr) {
        C hull = Hex(0x5a6072), deck = Hex(0x767e92), rust = Hex(0x8a5a30);
        // truss spine behind everything
        for (double x : {30.0, 190.0}) {
            cairo_rectangle(cr, x - 3, 0, 6, 602);
            FillLit(cr, Darken(hull, 0.3), x - 3, 0, x + 3, 602, 0.6);
        }
        for (double y = 10; y < 602; y += 24) {
            cairo_move_to(cr, 30, y);
            cairo_line_to(cr, 190, y + 24);
            cairo_move_to(cr, 190, y);
            cairo_line_to(cr, 30, y + 24);
            Stroke(cr, Darken(hull, 0.45), 1.2);
        }
        // modules along the spine
        struct Mod {
            double y, h, w;
            C col;
        };
        const Mod mods[] = {{4, 110, 200, deck},   {126, 70, 150, hull}, {206, 130, 210, deck},
                            {348, 60, 120, rust},  {420, 120, 196, deck}, {552, 46, 170, hull}};
        for (const Mod& m : mods) {
            double x = 110 - m.w / 2;
            auto plate = [&] {
                Poly(cr, {x + 8, m.y, x + m.w - 8, m.y, x + m.w, m.y + 8, x + m.w, m.y + m.h - 8, x + m.w - 8,
                          m.y + m.h, x + 8, m.y + m.h, x, m.y + m.h - 8, x, m.y + 8});
            };
            Bevel(cr, plate, m.col, x, m.y, x + m.w, m.y + m.h, 1.8, 0.6);
            for (double yy = m.y + 14; yy < m.y + m.h - 6; yy += 16) PanelLine(cr, x + 6, yy, x + m.w - 6, yy, m.col);
            for (double xx = x + 24; xx < x + m.w - 10; xx += 34) PanelLine(cr, xx, m.y + 6, xx, m.y + m.h - 6, m.col);
            for (double xx = x + 10; xx < x + m.w - 6; xx += 12) Lamp(cr, xx, m.y + m.h - 5, 1.2, C{1, 0.85, 0.35});
        }
        // the gun deck: two domes with barrels pointing up
        for (double x : {60.0, 159.0}) {
            cairo_arc(cr, x, 56, 16, 0, 2 * kPi);
            FillLit(cr, Darken(hull, 0.3), x - 16, 40, x + 16, 72, 0.7);
            Sphere(cr, x, 56, 12, Hex(0x9aa2b6));
            cairo_rectangle(cr, x - 3, 36, 6, 18);
            FillLit(cr, kGun, x - 3, 36, x + 3, 54, 0.9);
            Muzzle(cr, x, 40, 3, kSteel);
        }
        // landing pad with hazard rim and a hangar slot
        cairo_arc(cr, 110, 270, 44, 0, 2 * kPi);
        FillLit(cr, Darken(deck, 0.35), 66, 226, 154, 314, 0.6);
        cairo_arc(cr, 110, 270, 36, 0, 2 * kPi);
        Stroke(cr, Hex(0xe8c020), 3);
        Src(cr, Hex(0xe8c020));
        TextFit(cr, Face::Sans, 98, 256, 24, 28, "H");
        cairo_fill(cr);
        Hazard(cr, 50, 436, 120, 10, 6);
        RoundRect(cr, 40, 452, 140, 70, 6);
        FillLit(cr, Hex(0x101218), 40, 452, 180, 522, 0.3);
        for (double x = 52; x < 176; x += 16) Lamp(cr, x, 460, 1.6, C{0.4, 0.9, 1.0});
        // ventilation and rust streaks to break the plates up
        for (double y : {150.0, 170.0}) {
            for (double x = 52; x < 170; x += 10) {
                cairo_rectangle(cr, x, y, 6, 10);
                FillLit(cr, Darken(hull, 0.5), x, y, x + 6, y + 10, 0.5);
            }
        }
        Field(cr, 220, 602, [](double x, double y, float o[4]) {
            double n = Fbm(x * 0.05, y * 0.05, 41, 4);
            if (n > 0.62) {
                o[3] = static_cast<float>((n - 0.62) * 1.6);
                o[0] = o[3] * 0.25f;
                o[1] = o[3] * 0.15f;
                o[2] = o[3] * 0.08f;
            }
        });
        for (double y : {370.0, 384.0}) {
            for (double x = 70; x < 150; x += 20) Lamp(cr, x, y, 2.4, C{1, 0.3, 0.2});
        }
        Glow(cr, 110, 596, 10, C{0.6, 0.8, 1.0}, 0.7);
    });
}

// Kind 15: a turning cross of four arms (4-fold, 11.25 degrees a frame).
Pic Kind15() {
    return MaskedSheet(kv::EnemySheet(15), [](cairo_t* cr, int f) {
        C gold = Hex(0xe0a828);
        cairo_save(cr);
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, Rad(f * 11.25));
        for (int k = 0; k < 4; ++k) {
            Poly(cr, {-3.5, -4, 3.5, -4, 4.5, -14, -4.5, -14});
            cairo_rotate(cr, kPi / 2);
        }
        cairo_restore(cr);
        FillLit(cr, gold, 2, 2, 30, 30, 0.8);
        cairo_save(cr);
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, Rad(f * 11.25));
        for (int k = 0; k < 4; ++k) {
            cairo_rectangle(cr, -1.2, -13.5, 2.4, 4);
            cairo_rotate(cr, kPi / 2);
        }
        cairo_restore(cr);
        Src(cr, C{0.15, 0.08, 0.02});
        cairo_fill(cr);
        Sphere(cr, 16, 16, 6.5, Hex(0x9098a8));
        Lamp(cr, 16, 16, 2.6, C{1, 0.4, 0.1});
    });
}

// Kind 16: a gun emplacement; its muzzle near (15, 19).
Pic Kind16() {
    return MaskedSheet(kv::EnemySheet(16), [](cairo_t* cr, int) {
        C green = Hex(0x3c7a44);
        auto base = [&] { Poly(cr, {6, 2, 26, 2, 30, 8, 30, 48, 24, 54, 8, 54, 2, 48, 2, 8}); };
        Bevel(cr, base, green, 2, 2, 30, 54, 1.2, 0.7);
        for (double y : {32.0, 40.0, 48.0}) PanelLine(cr, 5, y, 27, y, green);
        Hazard(cr, 6, 3.5, 20, 3, 2.5);
        Sphere(cr, 16, 15, 8, Hex(0x8c9aa0));
        Barrel(cr, 16, 16, 25, 2.2, kGun);
        Muzzle(cr, 16, 23.5, 2.2, kSteel);
        Lamp(cr, 16, 38, 2.5, C{0.5, 1, 0.4});
    });
}

// Kind 17: a tall side piece: frame 0 hangs on the carrier's left (joins it on
// its right edge), frame 1 on its right; the gun ports are in the lower part.
Pic Kind17() {
    return MaskedSheet(kv::EnemySheet(17), [](cairo_t* cr, int f) {
        C steel = Hex(0x828aa0), red = Hex(0xb83838);
        // drawn for the left piece; the right piece is its mirror in shape only
        auto X = [f](double x) { return f == 0 ? x : 52 - x; };
        auto outer = [&] {
            PolyV(cr, {X(14), 2, X(44), 6, X(50), 20, X(50), 170, X(42), 181, X(16), 181, X(4), 164, X(2), 40, X(8), 12});
        };
        Bevel(cr, outer, steel, 2, 2, 50, 181, 1.6, 0.7);
        // the joint towards the carrier
        for (double y : {24.0, 84.0, 150.0}) {
            cairo_rectangle(cr, f == 0 ? 42 : 2, y, 8, 14);
            FillLit(cr, Darken(steel, 0.3), 2, y, 50, y + 14, 0.8);
        }
        auto armour = [&] { PolyV(cr, {X(12), 30, X(36), 34, X(38), 90, X(12), 94}); };
        Bevel(cr, armour, red, 10, 30, 40, 94, 1.3, 0.8);
        for (double y = 40; y < 90; y += 10) PanelLine(cr, X(14), y, X(34), y, red);
        // the gun ports the bursts come from
        for (double y = 104; y < 168; y += 14) {
            RoundRect(cr, f == 0 ? 18 : 10, y, 24, 9, 3);
            FillLit(cr, Hex(0x202228), 10, y, 42, y + 9, 0.4);
            for (double x = 0; x < 3; ++x) Lamp(cr, (f == 0 ? 22 : 14) + x * 8, y + 4.5, 1.6, C{1, 0.55, 0.2});
        }
        Glow(cr, X(26), 5, 6, C{1, 0.6, 0.3}, 0.8);
        Lamp(cr, X(24), 20, 3, C{1, 0.85, 0.3});
    });
}

// Kind 18: a green ring ship with three pods, spinning in the plane (15 degrees a frame).
Pic Kind18() {
    return MaskedSheet(kv::EnemySheet(18), [](cairo_t* cr, int f) {
        C green = Hex(0x3caa48), pale = Hex(0xa8e890);
        cairo_arc(cr, 32, 32, 24, 0, 2 * kPi);
        cairo_arc_negative(cr, 32, 32, 15, 2 * kPi, 0);
        FillLit(cr, green, 8, 8, 56, 56, 0.8);
        cairo_arc(cr, 32, 32, 19.5, 0, 2 * kPi);
        Stroke(cr, Darken(green, 0.5), 0.8);
        for (int k = 0; k < 3; ++k) {
            double a = Rad(f * 15.0 + k * 120);
            double px = 32 + std::cos(a) * 24, py = 32 + std::sin(a) * 24;
            Sphere(cr, px, py, 6.5, pale);
            Lamp(cr, px, py, 2.2, C{1, 0.3, 0.2});
            double b = a + Rad(60);
            cairo_move_to(cr, 32 + std::cos(b) * 15, 32 + std::sin(b) * 15);
            cairo_line_to(cr, 32 + std::cos(b) * 24, 32 + std::sin(b) * 24);
            Stroke(cr, Darken(green, 0.55), 1.6);
        }
        for (int k = 0; k < 3; ++k) {
            double a = Rad(f * 15.0 + k * 120 + 60);
            cairo_move_to(cr, 32, 32);
            cairo_line_to(cr, 32 + std::cos(a) * 15, 32 + std::sin(a) * 15);
            Stroke(cr, kSteel, 2.2);
        }
        Sphere(cr, 32, 32, 7, Hex(0x9aa4b8));
        Lamp(cr, 32, 32, 3, C{0.6, 1, 0.5});
    });
}

// Kind 19: a violet gunship that warps in; wingtip cannons at (10, 115) and
// (162, 115), its aimed guns at (40, 80) and (132, 80).
Pic Kind19() {
    return MaskedSheet(kv::EnemySheet(19), [](cairo_t* cr, int) {
        C vio = Hex(0x7040b0), pale = Hex(0xb090e0);
        auto wing = [&] { MirrorPoly(cr, 86, {0, 30, 40, 34, 72, 72, 82, 100, 82, 116, 70, 112, 44, 96, 0, 100}); };
        Bevel(cr, wing, vio, 2, 30, 170, 116, 1.6, 0.75);
        auto body = [&] { MirrorPoly(cr, 86, {0, 2, 14, 8, 22, 40, 20, 100, 10, 124, 0, 127}); };
        Bevel(cr, body, pale, 64, 2, 108, 127, 1.6, 0.6);
        for (int s : {-1, 1}) {
            double gx = 86 + s * 46, tx = 86 + s * 76;
            Sphere(cr, gx, 76, 8, Hex(0x9aa2b6));
            Barrel(cr, gx, 76, 84, 1.8, kGun);
            Muzzle(cr, gx, 82, 1.8, kSteel);
            cairo_rectangle(cr, tx - 4, 96, 8, 16);
            FillLit(cr, Hex(0x9aa2b6), tx - 4, 96, tx + 4, 112, 0.9);
            Barrel(cr, tx, 104, 117, 2.2, kGun);
            Glow(cr, tx, 116, 3, C{1, 0.5, 1}, 0.9);
            PanelLine(cr, 86 + s * 24, 44, 86 + s * 60, 80, vio);
            PanelLine(cr, 86 + s * 24, 60, 86 + s * 50, 96, vio);
            Lamp(cr, 86 + s * 32, 42, 2, C{1, 0.85, 0.3});
        }
        RoundRect(cr, 78, 50, 16, 20, 5);
        FillLit(cr, Hex(0x70e0ff), 78, 50, 94, 70, 0.8);
        for (double x : {74.0, 98.0}) Glow(cr, x, 6, 6, C{0.9, 0.6, 1.0}, 0.9);
        Lamp(cr, 86, 100, 4, C{1, 0.4, 0.9});
    }, kBig);
}

} // namespace

void AddEnemiesB(std::vector<Pic>& out) {
    out.push_back(Kind10());
    out.push_back(Kind11());
    out.push_back(Kind12());
    out.push_back(Kind13());
    out.push_back(Kind14());
    out.push_back(Kind15());
    out.push_back(Kind16());
    out.push_back(Kind17());
    out.push_back(Kind18());
    out.push_back(Kind19());
}

} // namespace art
