// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy kinds 0 to 9.
#include "mesh.h"

namespace art {

// A round pod along y with n fins, for the rolling kinds.
Mesh FinnedPod(double len, double r, int fins, double finSpan, C body, C fin, C nose) {
    Mesh m;
    int sides = 8;
    std::vector<double> prof = {0.35, 0.8, 1.0, 1.0, 0.9, 0.6};
    for (size_t i = 0; i + 1 < prof.size(); ++i) {
        double y0 = -len / 2 + len * i / (prof.size() - 1), y1 = -len / 2 + len * (i + 1) / (prof.size() - 1);
        for (int s = 0; s < sides; ++s) {
            double a0 = 2 * kPi * s / sides, a1 = 2 * kPi * (s + 1) / sides;
            auto P = [&](double y, double k, double a) { return V3{std::cos(a) * r * k, y, std::sin(a) * r * k}; };
            C c = (i == prof.size() - 2) ? nose : body;
            m.Add({P(y0, prof[i], a0), P(y0, prof[i], a1), P(y1, prof[i + 1], a1), P(y1, prof[i + 1], a0)}, c, 0.7);
        }
    }
    for (int k = 0; k < fins; ++k) {
        double a = 2 * kPi * k / fins;
        V3 dir{std::cos(a), 0, std::sin(a)}, side{-std::sin(a) * 0.6, 0, std::cos(a) * 0.6};
        auto P = [&](double out, double y, double t) { return dir * out + side * t + V3{0, y, 0}; };
        m.Add({P(r * 0.9, -len * 0.45, 0.6), P(r + finSpan, -len * 0.42, 0.6), P(r + finSpan * 0.8, -len * 0.1, 0.6),
               P(r * 0.9, len * 0.1, 0.6)},
              fin, 0.5);
        m.Add({P(r * 0.9, -len * 0.45, -0.6), P(r * 0.9, len * 0.1, -0.6), P(r + finSpan * 0.8, -len * 0.1, -0.6),
               P(r + finSpan, -len * 0.42, -0.6)},
              fin, 0.5);
    }
    return m;
}

// A small fighter with its nose towards +y, for kinds 1 and 22.
Mesh SmallFighter(C body, C wing, C glass) {
    Mesh m;
    m.Append(Hull({{-12, 1.8, 1.4, 1.0}, {-6, 3.0, 2.6, 1.6}, {4, 2.8, 2.4, 1.5}, {13, 0, 0, 0}}, body,
                  Darken(body, 0.4), 0.7));
    m.Append(Hull({{0, 0, 2.4, 0}, {3, 1.4, 3.4, 0}, {7, 0.8, 2.6, 0}, {9, 0, 1.6, 0}}, glass, glass, 1.0));
    std::vector<std::pair<double, double>> w = {{2.4, 6}, {13.5, -4}, {14, -8}, {10.5, -8.5}, {2.6, -6}};
    Mesh wm = Plate(w, 0, 1.0, wing, 0.5);
    m.Append(wm);
    m.Append(wm.Mirrored());
    // tail fin, so that the head-on frames still read as a plane
    m.Add({{0, -12.5, 1.0}, {0, -5, 2.2}, {0, -9, 6.5}, {0, -12.5, 7}}, Darken(body, 0.1), 0.5);
    for (int s : {-1, 1}) m.AddLit({{s * 1.0, -12.2, 0.8}, {s * 2.2, -12.2, 0.8}, {s * 2.2, -12.2, -0.6}, {s * 1.0, -12.2, -0.6}},
                                   C{1, 0.7, 0.3});
    return m;
}

namespace {

const C kDark = Hex(0x3a3c48);

// Kind 0: a three-bladed drone; spins in the plane (3-fold, so 15 degrees a frame loops in 8).
Pic Kind0() {
    return MaskedSheet(kv::EnemySheet(0), [](cairo_t* cr, int f) {
        C body = Hex(0xf07a18);
        cairo_save(cr);
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, Rad(f * 15.0));
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, -3.2, -2);
            cairo_curve_to(cr, -4.5, -8, -2, -13.5, 3.5, -14.2);
            cairo_curve_to(cr, 1.5, -10, 2.5, -6, 3.2, -1.5);
            cairo_close_path(cr);
            cairo_rotate(cr, 2 * kPi / 3);
        }
        cairo_restore(cr);
        FillLit(cr, body, 2, 2, 30, 30, 0.8);
        Sphere(cr, 16, 16, 6.2, kSteel);
        Lamp(cr, 16, 16, 2.6, C{1, 0.25, 0.15});
    });
}

// Kind 1: dives (frame 0, nose down, top towards us), pulls up over the top
// (nose towards the viewer) and climbs away (frame 8, nose up, belly showing).
Pic Kind1() {
    Mesh m = SmallFighter(Hex(0x3fb050), Hex(0x1f7a3a), Hex(0xffd040));
    return MaskedSheet(kv::EnemySheet(1), [m](cairo_t* cr, int f) { DrawMesh(cr, m, RotX(-22.5 * f), 16, 16); });
}

// Kind 2: a violet torpedo rolling about its long axis, nose down.
Pic Kind2() {
    Mesh m = FinnedPod(40, 6.5, 3, 7, Hex(0x8a50d8), Hex(0x5a2ea0), Hex(0xe0c8ff));
    return MaskedSheet(kv::EnemySheet(2), [m](cairo_t* cr, int f) {
        M3 rot = RotY(f * 15.0) * RotY(10);
        DrawMesh(cr, m, rot, 16, 23);
        Glow(cr, 16, 4, 3.2, C{1, 0.5, 0.9}, 0.9);
    });
}

// Kind 3: a heavy armoured pod with four fins, rolling.
Pic Kind3() {
    Mesh m = FinnedPod(58, 12, 4, 12, Hex(0xb02828), kSteel, Hex(0xd8d8e0));
    m.Append(Tube({0, 20, 0}, {0, 33, 0}, 3.2, 6, kDark, 0.8));
    return MaskedSheet(kv::EnemySheet(3), [m](cairo_t* cr, int f) {
        DrawMesh(cr, m, RotY(f * 11.25 + 20), 28, 32);
        Glow(cr, 28, 3.5, 4.0, C{1, 0.6, 0.3}, 0.9);
    });
}

// Kind 4: a wide gunship, its gun turret at (63, 60) below the hull.
Pic Kind4() {
    return MaskedSheet(kv::EnemySheet(4), [](cairo_t* cr, int) {
        C olive = Hex(0x8a8a3a), khaki = Hex(0xc8c07a);
        Mesh m;
        m.Append(Hull({{-34, 6, 4, 3}, {-24, 12, 8, 5}, {6, 13, 8, 5}, {22, 9, 6, 4}, {30, 3, 3, 2}}, olive,
                      Darken(olive, 0.4), 0.6));
        std::vector<std::pair<double, double>> wing = {{10, -18}, {58, -6}, {62, 2}, {60, 8}, {12, 12}};
        Mesh w = Plate(wing, 0, 3, khaki, 0.45);
        m.Append(w);
        m.Append(w.Mirrored());
        for (int s : {-1, 1}) {
            m.Append(Tube({s * 34.0, -24, 0}, {s * 34.0, 12, 0}, 5, 8, olive, 0.6));
            m.Append(Tube({s * 56.0, -8, 0}, {s * 56.0, 10, 0}, 3, 6, Hex(0x6a6a30), 0.6));
        }
        DrawMesh(cr, m, M3{}, 64, 36);
        // engine glow at the rear (top), the turret under the nose
        for (double x : {30.0, 98.0}) Glow(cr, x, 11, 4.5, C{1, 0.6, 0.25}, 0.9);
        Sphere(cr, 63.5, 54, 7, kSteel);
        Src(cr, kDark);
        RoundRect(cr, 61.5, 55, 4, 10, 1);
        cairo_fill(cr);
        Muzzle(cr, 63.5, 63, 2.4, kSteel);
        for (double x : {40.0, 52.0, 76.0, 88.0}) Lamp(cr, x, 26, 1.3, C{0.4, 1, 0.4});
    }, kBig);
}

// Kind 5: a long gold carrier with four side pods, rolling; its muzzle is at (23, 90).
Pic Kind5() {
    Mesh m = FinnedPod(80, 8, 4, 4, Hex(0xd0a020), Hex(0x9a7a20), kSteel);
    for (int k = 0; k < 4; ++k) {
        double a = 2 * kPi * k / 4 + kPi / 4;
        V3 d{std::cos(a) * 13, 0, std::sin(a) * 13};
        m.Append(Tube(d + V3{0, -26, 0}, d + V3{0, 6, 0}, 3.5, 6, Hex(0xe8c860), 0.7));
    }
    m.Append(Tube({0, 36, 0}, {0, 44.5, 0}, 3, 6, kDark, 0.8));
    return MaskedSheet(kv::EnemySheet(5), [m](cairo_t* cr, int f) {
        DrawMesh(cr, m, RotY(f * 11.25), 24, 45);
        Glow(cr, 24, 3.5, 4, C{1, 0.8, 0.3}, 0.9);
        Glow(cr, 23.5, 89.5, 2.0, C{1, 0.5, 0.2}, 1);
    });
}

// Kind 6: a magenta dart; frame 0 points down, each next 22.5 degrees anticlockwise.
Pic Kind6() {
    Mesh m;
    C mag = Hex(0xe040a0);
    m.Append(Hull({{-11, 0, 0, 0}, {-4, 2.2, 2.2, 1.4}, {5, 2.6, 2.4, 1.6}, {12, 0, 0, 0}}, mag, Darken(mag, 0.4), 0.7));
    std::vector<std::pair<double, double>> w = {{1.6, 6}, {12, -7}, {10, -9.5}, {2, -4}};
    Mesh wm = Plate(w, 0, 1, Hex(0x8a2070), 0.5);
    m.Append(wm);
    m.Append(wm.Mirrored());
    // nose along +y: turn so that the nose points along the heading
    return MaskedSheet(kv::EnemySheet(6), [m](cairo_t* cr, int f) {
        double heading = 90 - 22.5 * f;        // screen degrees, 0 right, 90 down
        M3 rot = RotZ(heading - 90);           // model nose (+y) is heading 90
        V3 tail = Project({0, -11.5, 0}, rot, 16, 16);
        Glow(cr, tail.x, tail.y, 3.2, C{1, 0.5, 0.9}, 0.9);
        DrawMesh(cr, m, rot, 16, 16);
    });
}

// Kind 7: a twin-gun fortress, guns at (32, 40) and (96, 40).
Pic Kind7() {
    return MaskedSheet(kv::EnemySheet(7), [](cairo_t* cr, int) {
        C steel = Hex(0x7c8294), trim = Hex(0xe07020);
        // the armoured octagon
        Poly(cr, {22, 2, 106, 2, 126, 22, 126, 112, 104, 140, 24, 140, 2, 112, 2, 22});
        FillLit(cr, steel, 2, 2, 126, 140, 0.7);
        Poly(cr, {30, 12, 98, 12, 114, 28, 114, 106, 98, 128, 30, 128, 14, 106, 14, 28});
        FillLit(cr, Lighten(steel, 0.15), 14, 12, 114, 128, 0.6);
        for (double y : {52.0, 76.0, 100.0}) PanelLine(cr, 16, y, 112, y, steel);
        PanelLine(cr, 64, 52, 64, 126, steel);
        // orange bands and intakes
        Hazard(cr, 36, 116, 56, 7, 4);
        for (double x : {20.0, 100.0}) {
            RoundRect(cr, x, 60, 8, 40, 3);
            FillLit(cr, trim, x, 60, x + 8, 100, 0.8);
            for (double y = 64; y < 98; y += 5) PanelLine(cr, x + 1, y, x + 7, y, trim);
        }
        // the command dome
        Sphere(cr, 64, 86, 14, Hex(0x9aa4bc));
        Lamp(cr, 64, 86, 5, C{1, 0.3, 0.2});
        // the two turrets with their barrels pointing down at the guns
        for (double x : {32.0, 96.0}) {
            Sphere(cr, x, 30, 14, Lighten(steel, 0.1));
            Src(cr, Hex(0x30323c));
            cairo_rectangle(cr, x - 5, 30, 3.5, 12);
            cairo_rectangle(cr, x + 1.5, 30, 3.5, 12);
            cairo_fill(cr);
            Muzzle(cr, x - 3.2, 40, 2.4, steel);
            Muzzle(cr, x + 3.2, 40, 2.4, steel);
            Lamp(cr, x, 24, 3, trim);
        }
        for (double x : {10.0, 118.0}) Lamp(cr, x, 30, 2, C{1, 0.8, 0.2});
    }, kBig);
}

// Kind 8: a saucer whose rim lights turn (4-fold, 11.25 degrees a frame).
Pic Kind8() {
    return MaskedSheet(kv::EnemySheet(8), [](cairo_t* cr, int f) {
        C body = Hex(0xe0a020);
        cairo_arc(cr, 16, 16, 14, 0, 2 * kPi);
        FillLit(cr, body, 2, 2, 30, 30, 0.8);
        cairo_arc(cr, 16, 16, 10, 0, 2 * kPi);
        Stroke(cr, Darken(body, 0.5), 0.8);
        for (int k = 0; k < 4; ++k) {
            double a = Rad(f * 11.25 + k * 90);
            Lamp(cr, 16 + std::cos(a) * 12, 16 + std::sin(a) * 12, 1.7, C{1, 0.25, 0.15});
            double b = a + Rad(45);
            cairo_move_to(cr, 16 + std::cos(b) * 6.5, 16 + std::sin(b) * 6.5);
            cairo_line_to(cr, 16 + std::cos(b) * 13, 16 + std::sin(b) * 13);
            Stroke(cr, Darken(body, 0.45), 1.1);
        }
        Sphere(cr, 16, 16, 6.5, Hex(0x70c8e0));
    });
}

// Kind 9: a teal riser whose four blades open from closed (frame 7) to open (frame 0);
// its muzzle is at (20, 28).
Pic Kind9() {
    C teal = Hex(0x18a8a0), pale = Hex(0x90e0d0);
    Mesh body;
    body.Append(Hull({{-20, 2, 2, 2}, {-12, 6, 5, 4}, {4, 6.5, 5, 4}, {12, 4, 3, 3}, {18, 1.5, 1.5, 1.5}}, teal,
                     Darken(teal, 0.4), 0.7));
    std::vector<std::pair<double, double>> blade = {{0, -13}, {12, -8}, {13, 3}, {0, 7}};
    std::vector<std::pair<double, double>> aft = {{0, 6}, {9, 10}, {8, 17}, {0, 14}};
    Mesh b1 = Plate(blade, 0, 1.2, pale, 0.5), b2 = Plate(aft, 0, 1.2, teal, 0.5);
    return MaskedSheet(kv::EnemySheet(9), [=](cairo_t* cr, int f) {
        double fold = f / 7.0 * 82;   // 0 open flat, 82 folded up against the body
        Mesh m = body;
        for (int s : {-1, 1}) {
            for (const Mesh* b : {&b1, &b2}) {
                Mesh w = b->Transformed(RotY(-fold));
                if (s < 0) w = w.Mirrored();
                m.Append(w.Moved({s * 5.5, 0, 0}));
            }
        }
        DrawMesh(cr, m, M3{}, 20, 22);
        Lamp(cr, 20, 28, 2.2, C{1, 0.9, 0.3});
    });
}

} // namespace

void AddEnemiesA(std::vector<Pic>& out) {
    out.push_back(Kind0());
    out.push_back(Kind1());
    out.push_back(Kind2());
    out.push_back(Kind3());
    out.push_back(Kind4());
    out.push_back(Kind5());
    out.push_back(Kind6());
    out.push_back(Kind7());
    out.push_back(Kind8());
    out.push_back(Kind9());
}

} // namespace art
