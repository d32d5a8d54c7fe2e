// SPDX-License-Identifier: GPL-3.0-or-later
// The six bosses: large, detailed, every gun where the boss fires from.
#include "art.h"

namespace art {
namespace {

// Paints each boss as vector shapes in picture pixels and hands the painting to MaskedSheet, which
// turns it into a palette sheet with a mask row. Each painter works from back to front, so later
// parts hide the roots of earlier ones, and most parts are mirrored about the boss's centre line.
// The frame number is ignored, so all frames of a boss look alike. Gun positions are the fixed
// points of each design: hull shapes may change around them, but a barrel or muzzle that moves no
// longer matches where the shots appear.
const C kAmber = C{1, 0.8, 0.25};
// the bosses' barrels catch more light at the mouth
const double kMouth = 0.25;

void Vents(cairo_t* cr, double x, double y, double w, double h, int n, C base) {
    for (int i = 0; i < n; ++i) {
        // Each slot fills 55 % of its share of the height and leaves the rest as a gap: h 24 with
        // n 4 gives a slot 3.3 high every 6 pixels.
        double yy = y + i * h / n;
        cairo_rectangle(cr, x, yy, w, h / n * 0.55);
        FillLit(cr, Darken(base, 0.55), x, yy, x + w, yy + h / n, 0.5);
    }
}

void Rivets(cairo_t* cr, double x0, double y0, double x1, double y1, int n, C base) {
    for (int i = 0; i < n; ++i) {
        // The rivets include both end points, hence n - 1 steps; a single rivet goes to the
        // middle, which also avoids dividing by zero. Six rivets from (118, 10) to (158, 40) stand
        // 8 across and 6 down from each other.
        double t = n == 1 ? 0.5 : double(i) / (n - 1);
        double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        // A larger dark dot shifted down and right, then a smaller light one shifted up and left,
        // leaves a shadow on the lower right, in keeping with light from the top-left.
        Src(cr, Darken(base, 0.5));
        cairo_arc(cr, x + 0.3, y + 0.3, 0.9, 0, 2 * kPi);
        cairo_fill(cr);
        Src(cr, Lighten(base, 0.5));
        cairo_arc(cr, x - 0.2, y - 0.2, 0.6, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Boss 0: a red crab fortress. Claw guns at (20, 150) and (156, 150), the fan
// gun at (87, 130), shoulder guns at (35, 60) and (141, 60), the stream at (87, 63).
Pic Boss0() {
    return MaskedSheet(kv::BossSheet(0), [](cairo_t* cr, int) {
        C red = Hex(0xb02a22), bronze = Hex(0xb08850), dark = Hex(0x4a2a28);
        // claws reaching down to the corner guns
        for (int s : {-1, 1}) {
            // Turns a distance from the centre line into a picture x, to the left for s = -1 and
            // to the right for s = 1: X(68) is 20 or 156, the two claw guns.
            auto X = [&](double d) { return 88 + s * d; };
            auto arm = [&] { PolyV(cr, {X(40), 70, X(74), 92, X(84), 120, X(76), 148, X(62), 146, X(64), 118, X(40), 100}); };
            Bevel(cr, arm, bronze, 4, 70, 172, 150, 1.5, 0.75);
            for (double y : {100.0, 112.0, 124.0}) PanelLine(cr, X(58), y, X(78), y + 4, bronze);
            Sphere(cr, X(68), 146, 7, kSteel);
            Barrel(cr, X(68), 146, 157, 2.2, kGun, kMouth);
            Muzzle(cr, X(68), 154, 2, kSteel);
        }
        // the shell
        auto shell = [&] {
            // The x values are distances from the centre line and the y values are picture rows.
            // The widest, 84, puts the edges at 4 and 172, which must agree with the box given to
            // Bevel for the light to span the whole shell. Painted after the claws, the shell
            // hides their upper ends.
            MirrorPoly(cr, 88, {0, 4, 30, 6, 60, 20, 80, 46, 84, 70, 70, 96, 44, 112, 20, 126, 0, 128});
        };
        Bevel(cr, shell, red, 4, 4, 172, 128, 2, 0.75);
        auto plate = [&] { MirrorPoly(cr, 88, {0, 14, 26, 16, 50, 28, 62, 48, 60, 70, 40, 92, 0, 104}); };
        Bevel(cr, plate, Lighten(red, 0.12), 26, 14, 150, 104, 1.5, 0.6);
        for (double y : {36.0, 84.0}) PanelLine(cr, 44, y, 132, y, red);
        for (int s : {-1, 1}) {
            PanelLine(cr, 88 + s * 14, 18, 88 + s * 30, 100, red);
            // The 6 is half the vent's width, so the vents are centred 66 pixels either side of
            // the middle.
            Vents(cr, 88 + s * 66 - 6, 32, 12, 24, 4, red);
            Rivets(cr, 88 + s * 30, 10, 88 + s * 70, 40, 6, red);
            // kBig has glow off, so faint light that spills past the hull onto black is not kept;
            // these lights show on the hull itself.
            Glow(cr, 88 + s * 18, 6, 6, C{1, 0.6, 0.3}, 0.9);
        }
        // shoulder turrets
        for (double x : {35.0, 141.0}) {
            cairo_arc(cr, x, 58, 12, 0, 2 * kPi);
            FillLit(cr, dark, x - 12, 46, x + 12, 70, 0.8);
            Sphere(cr, x, 57, 9, kSteel);
            // Twin barrels 3 pixels either side of the gun's x, so the single firing point lies
            // between them.
            Barrel(cr, x - 3, 57, 68, 1.6, kGun, kMouth);
            Barrel(cr, x + 3, 57, 68, 1.6, kGun, kMouth);
            Lamp(cr, x, 54, 2.5, kAmber);
        }
        // the core eye where the stream comes from
        cairo_arc(cr, 88, 63, 17, 0, 2 * kPi);
        FillLit(cr, dark, 71, 46, 105, 80, 0.8);
        Glow(cr, 88, 63, 16, C{1, 0.4, 0.1}, 0.8);
        Sphere(cr, 88, 63, 10, C{1, 0.35, 0.1});
        // The hot spot is shifted 3 pixels up and left of the eye's centre, the side the other
        // parts are lit from.
        Glow(cr, 85, 60, 4, C{1, 1, 0.8}, 1);
        // the chin cannon of the fan
        auto chin = [&] { MirrorPoly(cr, 88, {0, 104, 12, 106, 14, 126, 8, 134, 0, 135}); };
        Bevel(cr, chin, kSteel, 74, 104, 102, 135, 1.2, 0.7);
        // Half a pixel left of the centre line, between the hull's middle at 88 and the fan's
        // firing point at 87.
        Muzzle(cr, 87.5, 130, 4, kSteel);
        for (double x : {64.0, 112.0}) Lamp(cr, x, 100, 2.2, C{1, 0.9, 0.3});
    }, kBig);
}

// Boss 1: a tall walking tower. Beam emitter at (80, 190), leg cannons at
// (6, 220) and (154, 220), the head gun at (80, 43), side guns at (30, 90) and (130, 90).
Pic Boss1() {
    return MaskedSheet(kv::BossSheet(1), [](cairo_t* cr, int) {
        C steel = Hex(0x707a90), dark = Hex(0x3c4252), amber = Hex(0xe0a020);
        // legs down to the cannons
        for (int s : {-1, 1}) {
            auto X = [&](double d) { return 80 + s * d; };
            auto leg = [&] { PolyV(cr, {X(46), 100, X(66), 120, X(78), 190, X(78), 214, X(66), 214, X(60), 190, X(40), 130}); };
            Bevel(cr, leg, steel, 2, 100, 158, 214, 1.5, 0.75);
            // A rectangle needs its left edge, and mirroring swaps which end that is: the left leg
            // has X(60) = 20 and X(70) = 10, the right leg 140 and 150, so the smaller one is
            // taken.
            Vents(cr, std::min(X(60), X(70)), 150, 10, 30, 5, steel);
            cairo_rectangle(cr, X(74) - 5, 206, 10, 10);
            FillLit(cr, dark, X(74) - 5, 206, X(74) + 5, 216, 0.8);
            // X(74) is 6 or 154, and the barrel passes through the firing point at y 220 and ends
            // 9 pixels below it.
            Barrel(cr, X(74), 208, 229, 3, kGun, kMouth);
            Glow(cr, X(74), 227, 4, C{1, 0.7, 0.3}, 0.9);
        }
        // the spine down to the emitter
        auto spine = [&] { MirrorPoly(cr, 80, {0, 110, 18, 112, 26, 150, 26, 176, 16, 200, 0, 204}); };
        // The spine starts at y 110, behind the body painted later, which reaches down to 128 and
        // covers the joint.
        Bevel(cr, spine, dark, 54, 110, 106, 204, 1.5, 0.7);
        for (double y : {124.0, 138.0, 152.0, 166.0}) PanelLine(cr, 58, y, 102, y, dark);
        cairo_arc(cr, 80, 190, 15, 0, 2 * kPi);
        FillLit(cr, kSteel, 65, 175, 95, 205, 0.8);
        // A dark disc inside the steel one leaves a ring 4 pixels wide, and the glow then fills
        // the dark bore.
        cairo_arc(cr, 80, 190, 11, 0, 2 * kPi);
        Src(cr, Hex(0x201808));
        cairo_fill(cr);
        Glow(cr, 80, 190, 11, C{1, 0.9, 0.3}, 1);
        Glow(cr, 78, 188, 4, C{1, 1, 0.9}, 1);
        // the body
        auto body = [&] { MirrorPoly(cr, 80, {0, 20, 28, 24, 58, 50, 70, 84, 64, 112, 40, 124, 0, 128}); };
        Bevel(cr, body, steel, 10, 20, 150, 128, 2, 0.7);
        auto chest = [&] { MirrorPoly(cr, 80, {0, 34, 20, 38, 40, 58, 44, 86, 34, 104, 0, 110}); };
        Bevel(cr, chest, Lighten(steel, 0.15), 36, 34, 124, 110, 1.5, 0.6);
        Hazard(cr, 56, 112, 48, 6, 4);
        for (int s : {-1, 1}) {
            // Gives 30 and 130, the side guns' x; their barrels run from 86 to 97 and so pass the
            // firing point at 90.
            double gx = 80 + s * 50;
            Sphere(cr, gx, 86, 9, kSteel);
            Barrel(cr, gx, 86, 97, 2, kGun, kMouth);
            Muzzle(cr, gx, 94, 2, kSteel);
            PanelLine(cr, 80 + s * 22, 40, 80 + s * 42, 102, steel);
            Rivets(cr, 80 + s * 30, 30, 80 + s * 60, 56, 6, steel);
            cairo_rectangle(cr, 80 + s * 30 - 6, 62, 12, 14);
            FillLit(cr, amber, 80 + s * 30 - 6, 62, 80 + s * 30 + 6, 76, 0.8);
        }
        Sphere(cr, 80, 64, 12, Hex(0x9aa4bc));
        Lamp(cr, 80, 64, 5, C{1, 0.3, 0.2});
        // the head and its gun
        auto head = [&] { MirrorPoly(cr, 80, {0, 2, 12, 4, 20, 16, 20, 36, 12, 46, 0, 48}); };
        // The head is painted after the body because the two overlap from y 20 to 48 and the head
        // has to lie on top.
        Bevel(cr, head, dark, 60, 2, 100, 48, 1.5, 0.7);
        RoundRect(cr, 70, 12, 20, 10, 3);
        FillLit(cr, Hex(0xffb020), 70, 12, 90, 22, 0.7);
        Barrel(cr, 80, 30, 46, 2.6, kGun, kMouth);
        Muzzle(cr, 80, 43, 2.4, kSteel);
        for (double x : {66.0, 94.0}) Glow(cr, x, 4, 4, C{1, 0.7, 0.3}, 0.9);
    }, kBig);
}

// Boss 2: a wide green battleship. Its prow gun at (100, 180), fan gun at
// (100, 90), cross guns at (70, 90) and (130, 90), edge guns at (0, 96) and (199, 96).
Pic Boss2() {
    return MaskedSheet(kv::BossSheet(2), [](cairo_t* cr, int) {
        C green = Hex(0x2c8a36), pale = Hex(0x8ccc70), dark = Hex(0x1c4a22);
        auto prow = [&] { MirrorPoly(cr, 100, {0, 110, 16, 114, 18, 170, 10, 186, 0, 190}); };
        // The prow goes first so that the hull, which reaches y 126 on the centre line, covers its
        // upper end.
        Bevel(cr, prow, pale, 82, 110, 118, 190, 1.5, 0.7);
        for (double y : {130.0, 146.0, 162.0}) PanelLine(cr, 86, y, 114, y, pale);
        Barrel(cr, 100, 172, 186, 3.5, kGun, kMouth);
        Muzzle(cr, 100, 182, 3, kSteel);
        auto hull = [&] {
            MirrorPoly(cr, 100, {0, 4, 40, 8, 80, 26, 98, 60, 98, 120, 82, 138, 50, 140, 30, 128, 0, 126});
        };
        Bevel(cr, hull, green, 2, 4, 198, 140, 2, 0.75);
        auto deck = [&] { MirrorPoly(cr, 100, {0, 16, 34, 20, 60, 36, 66, 66, 56, 104, 30, 116, 0, 116}); };
        Bevel(cr, deck, Lighten(green, 0.15), 34, 16, 166, 116, 1.6, 0.6);
        for (int s : {-1, 1}) {
            auto X = [&](double d) { return 100 + s * d; };
            // Takes the smaller x as the left edge, 12 on the left side and 172 on the right, and
            // the width of 16 then spans X(72) to X(88) on both.
            Vents(cr, std::min(X(72), X(88)), 60, 16, 50, 6, green);
            Rivets(cr, X(40), 12, X(90), 34, 8, green);
            PanelLine(cr, X(30), 24, X(58), 110, green);
            // the edge guns
            cairo_rectangle(cr, s < 0 ? 0 : 188, 88, 12, 16);
            FillLit(cr, kSteel, s < 0 ? 0 : 188, 88, s < 0 ? 12 : 200, 104, 0.8);
            Lamp(cr, s < 0 ? 4 : 196, 96, 2.5, C{1, 0.4, 0.2});
            // cross guns
            Sphere(cr, X(30), 90, 9, kSteel);
            Lamp(cr, X(30), 90, 3, C{1, 0.55, 0.2});
            Glow(cr, X(44), 6, 6, C{0.6, 1, 0.6}, 0.9);
            Glow(cr, X(76), 20, 5, C{0.6, 1, 0.6}, 0.8);
        }
        // the fan gun in its raised mount, and the bridge
        cairo_arc(cr, 100, 90, 16, 0, 2 * kPi);
        // The mount spans x 84 to 116, while the cross guns end at 79 and begin again at 121, so 5
        // pixels of deck stay visible on each side.
        FillLit(cr, dark, 84, 74, 116, 106, 0.8);
        Sphere(cr, 100, 90, 11, Hex(0x9aa8a0));
        Lamp(cr, 100, 90, 4.5, C{1, 0.9, 0.3});
        RoundRect(cr, 88, 36, 24, 22, 5);
        FillLit(cr, Hex(0x60d8f0), 88, 36, 112, 58, 0.8);
        Hazard(cr, 70, 118, 60, 6, 4);
    }, kBig);
}

// Boss 3: a violet mothership with wide wings. Lasers leave from (128, 50),
// the aimed gun runs from (128, 100) to (128, 135), wing guns at (64, 160) and (191, 160).
Pic Boss3() {
    return MaskedSheet(kv::BossSheet(3), [](cairo_t* cr, int) {
        C vio = Hex(0x6a3aa8), pale = Hex(0xb894e8), dark = Hex(0x30204a);
        for (int s : {-1, 1}) {
            auto X = [&](double d) { return 128 + s * d; };
            auto wing = [&] { PolyV(cr, {X(40), 30, X(100), 60, X(126), 110, X(120), 132, X(80), 150, X(66), 166, X(56), 150, X(40), 120}); };
            Bevel(cr, wing, vio, 2, 30, 254, 166, 1.8, 0.75);
            // The wing's front edge falls 30 rows over the 60 columns from X(40) to X(100). The
            // factor 0.5 follows that slope, so each line starts 10 pixels below the edge, at y
            // 50, 60 and 70.
            for (double d : {60.0, 80.0, 100.0}) PanelLine(cr, X(d), 50 + (d - 60) * 0.5, X(d + 6), 130, vio);
            // crystal fins
            auto fin = [&] { PolyV(cr, {X(92), 76, X(118), 102, X(110), 110, X(88), 96}); };
            Bevel(cr, fin, Hex(0xe0b0ff), 88, 76, 168, 110, 1.0, 0.9);
            Sphere(cr, X(63), 154, 8, kSteel);
            // X(63) is 65 or 191, within a pixel of the firing points at 64 and 191.
            Barrel(cr, X(63), 154, 167, 2.2, kGun, kMouth);
            Muzzle(cr, X(63), 164, 2, kSteel);
            Lamp(cr, X(110), 118, 2, kAmber);
            Glow(cr, X(52), 34, 6, C{0.9, 0.6, 1}, 0.9);
        }
        auto body = [&] { MirrorPoly(cr, 128, {0, 4, 26, 10, 46, 40, 44, 120, 28, 148, 0, 156}); };
        // The body is painted over the inner ends of the wings, so their straight roots do not
        // show as a seam.
        Bevel(cr, body, pale, 82, 4, 174, 156, 2, 0.65);
        auto keel = [&] { MirrorPoly(cr, 128, {0, 20, 16, 26, 26, 60, 24, 116, 12, 140, 0, 144}); };
        Bevel(cr, keel, vio, 102, 20, 154, 144, 1.4, 0.7);
        // the laser crown
        cairo_arc(cr, 128, 50, 15, 0, 2 * kPi);
        FillLit(cr, dark, 113, 35, 143, 65, 0.8);
        Glow(cr, 128, 50, 14, C{1, 0.9, 0.4}, 0.9);
        Sphere(cr, 128, 50, 7, C{1, 0.95, 0.6});
        // the aimed gun's slot
        RoundRect(cr, 122, 92, 12, 48, 5);
        FillLit(cr, dark, 122, 92, 134, 140, 0.5);
        // Five lamps, at 100, 108.5, 117, 125.5 and 134, mark the stretch the aimed gun travels.
        // Steps of 8.5 add up exactly in a double, so the last one does meet the <= bound.
        for (double y = 100; y <= 134; y += 8.5) Lamp(cr, 128, y, 2.4, C{1, 0.5, 0.9});
        for (double y : {76.0, 146.0}) PanelLine(cr, 108, y, 148, y, pale);
        for (double x : {112.0, 144.0}) Glow(cr, x, 6, 6, C{0.9, 0.6, 1}, 0.9);
    }, kBig);
}

// Boss 4: a fortress wall. Its turrets at (60, 120) and (196, 120); the climbing
// guns ride on rails at x 100 and 156.
Pic Boss4() {
    return MaskedSheet(kv::BossSheet(4), [](cairo_t* cr, int) {
        C stone = Hex(0x6a6e7c), dark = Hex(0x363844), rust = Hex(0x8a5a32);
        // Unlike the mirrored hulls this outline is written out in full, so a change to one side
        // needs its counterpart at 256 - x on the other.
        auto wall = [&] { Poly(cr, {2, 2, 254, 2, 254, 150, 236, 170, 200, 170, 190, 196, 66, 196, 56, 170, 20, 170, 2, 150}); };
        Bevel(cr, wall, stone, 2, 2, 254, 196, 2, 0.7);
        // battlements
        for (double x = 8; x < 250; x += 24) {
            auto b = [&] { cairo_rectangle(cr, x, 4, 16, 14); };
            Bevel(cr, b, Lighten(stone, 0.15), x, 4, x + 16, 18, 1.2, 0.6);
        }
        for (double y : {34.0, 66.0, 98.0, 140.0}) PanelLine(cr, 6, y, 250, y, stone);
        for (double x : {32.0, 224.0}) PanelLine(cr, x, 20, x, 160, stone);
        // the rail channel the climbing guns run in
        auto channel = [&] { cairo_rectangle(cr, 88, 40, 80, 150); };
        // The channel is centred on x 128 and reaches 12 pixels beyond each rail's middle line, so
        // both rails at 100 and 156 lie inside it.
        Bevel(cr, channel, dark, 88, 40, 168, 190, 1.5, 0.6);
        for (double x : {100.0, 156.0}) {
            cairo_rectangle(cr, x - 3, 44, 6, 142);
            FillLit(cr, kSteel, x - 3, 44, x + 3, 186, 0.8);
            for (double y = 52; y < 186; y += 12) Lamp(cr, x, y, 1.3, C{1, 0.4, 0.2});
        }
        Hazard(cr, 110, 42, 36, 8, 4);
        // The vents fill x 114 to 142, between the rails, whose inner edges are at 103 and 153.
        Vents(cr, 114, 60, 28, 110, 10, dark);
        // hangars and rust
        for (double x : {14.0, 206.0}) {
            RoundRect(cr, x, 28, 36, 40, 4);
            FillLit(cr, Hex(0x15161c), x, 28, x + 36, 68, 0.3);
            for (double xx = x + 6; xx < x + 34; xx += 8) Lamp(cr, xx, 32, 1.2, C{0.5, 0.9, 1});
            cairo_rectangle(cr, x, 150, 36, 12);
            FillLit(cr, rust, x, 150, x + 36, 162, 0.7);
        }
        // the two turrets
        for (double x : {60.0, 196.0}) {
            cairo_arc(cr, x, 116, 18, 0, 2 * kPi);
            FillLit(cr, dark, x - 18, 98, x + 18, 134, 0.8);
            Sphere(cr, x, 115, 13, Hex(0x9aa2b6));
            Barrel(cr, x - 4, 115, 128, 2, kGun, kMouth);
            Barrel(cr, x + 4, 115, 128, 2, kGun, kMouth);
            Lamp(cr, x, 110, 3.5, C{1, 0.3, 0.2});
        }
        Rivets(cr, 8, 26, 248, 26, 30, stone);
        Rivets(cr, 8, 144, 248, 144, 30, stone);
        Field(cr, 256, 200, [](double x, double y, float o[4]) {
            // The scale of 0.06 spreads one step of the noise over about 17 pixels, and the fixed
            // seed gives the same stains on every run.
            double n = Fbm(x * 0.06, y * 0.06, 77, 4);
            if (n > 0.64 && y > 2 && y < 196 && x > 2 && x < 254) {
                // Opacity grows from 0 at the threshold, so the patches have soft edges: noise of
                // 0.74 gives 0.15, and even 1 gives only 0.54. Field expects premultiplied colour,
                // hence each component is multiplied by the opacity.
                o[3] = static_cast<float>((n - 0.64) * 1.5);
                o[0] = o[3] * 0.2f;
                o[1] = o[3] * 0.12f;
                o[2] = o[3] * 0.06f;
            }
        });
    }, kBig);
}

// Boss 5: the last fortress; its core sits in the socket at (64, 58) to (96, 102),
// lasers and rings leave from (80, 80), side guns near x 24 and 136.
Pic Boss5() {
    return MaskedSheet(kv::BossSheet(5), [](cairo_t* cr, int) {
        C dark = Hex(0x3a3a4c), steel = Hex(0x646a80), red = Hex(0x9a1c24);
        // spikes
        for (int k = 0; k < 8; ++k) {
            double a = Rad(k * 45 + 22.5);
            double cx = 80 + std::cos(a) * 60, cy = 80 + std::sin(a) * 60;
            double nx = 80 + std::cos(a) * 78, ny = 80 + std::sin(a) * 78;
            // A vector 9 long at right angles to the spike's direction; adding and subtracting it
            // gives the two corners of the base.
            double px = -std::sin(a) * 9, py = std::cos(a) * 9;
            Poly(cr, {cx + px, cy + py, nx, ny, cx - px, cy - py});
            // All spikes share one box the size of the whole boss, so they are lit as parts of one
            // body and not each on its own.
            FillLit(cr, steel, 2, 2, 158, 158, 0.8);
        }
        auto ring = [&] {
            cairo_new_sub_path(cr);
            for (int k = 0; k < 8; ++k) {
                // The corners lie at multiples of 45 degrees, so the flat sides face the spikes. A
                // side's middle is 66 * cos(22.5°), about 61, from the centre, just beyond the
                // spike bases at 60, so the ring hides them.
                double a = Rad(k * 45);
                if (k == 0) cairo_move_to(cr, 80 + std::cos(a) * 66, 80 + std::sin(a) * 66);
                else cairo_line_to(cr, 80 + std::cos(a) * 66, 80 + std::sin(a) * 66);
            }
            cairo_close_path(cr);
        };
        Bevel(cr, ring, dark, 14, 14, 146, 146, 2, 0.75);
        // glowing conduits between the outer ring and the inner shell
        for (int k = 0; k < 8; ++k) {
            double a = Rad(k * 45 + 22.5);
            cairo_move_to(cr, 80 + std::cos(a) * 44, 80 + std::sin(a) * 44);
            cairo_line_to(cr, 80 + std::cos(a) * 64, 80 + std::sin(a) * 64);
            // The same line is laid twice: a wide dark red stroke first, then a narrow bright one
            // over it, which reads as a glowing core.
            Stroke(cr, C{0.5, 0.02, 0.04}, 4.5);
            cairo_move_to(cr, 80 + std::cos(a) * 44, 80 + std::sin(a) * 44);
            cairo_line_to(cr, 80 + std::cos(a) * 64, 80 + std::sin(a) * 64);
            Stroke(cr, C{1, 0.3, 0.2}, 1.6);
        }
        // the inner shell in eight armoured segments
        for (int k = 0; k < 8; ++k) {
            // Each segment covers 41 of its 45 degrees, which leaves a gap of 4 degrees to the
            // next.
            double a0 = Rad(k * 45 + 2), a1 = Rad(k * 45 + 43);
            auto seg = [&] {
                // Starts a fresh path, since cairo_arc would otherwise draw a line from any
                // current point. The inner arc runs backwards from a1 to a0, so the outline goes
                // round the segment once without crossing itself.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 80, 80, 50, a0, a1);
                cairo_arc_negative(cr, 80, 80, 30, a1, a0);
                cairo_close_path(cr);
            };
            // Neighbouring segments alternate between two shades so that they stand apart. They
            // also cover the conduits' inner ends, from radius 44 to 50.
            Bevel(cr, seg, k % 2 ? steel : Lighten(steel, 0.1), 30, 30, 130, 130, 1.3, 0.7);
            double am = (a0 + a1) / 2;
            Rivets(cr, 80 + std::cos(a0 + 0.1) * 46, 80 + std::sin(a0 + 0.1) * 46, 80 + std::cos(a1 - 0.1) * 46,
                   80 + std::sin(a1 - 0.1) * 46, 4, steel);
            // The middle angle is k * 45 + 22.5, the same as the conduit's, so each lamp sits on a
            // conduit at radius 58, outside the segment.
            Lamp(cr, 80 + std::cos(am) * 58, 80 + std::sin(am) * 58, 2.2, C{1, 0.25, 0.2});
        }
        // Fills the hole the segments leave, as their inner radius is also 30.
        cairo_arc(cr, 80, 80, 30, 0, 2 * kPi);
        FillLit(cr, dark, 50, 50, 110, 110, 0.7);
        // the side guns
        for (double x : {24.0, 136.0}) {
            RoundRect(cr, x - 9, 62, 18, 36, 5);
            FillLit(cr, red, x - 9, 62, x + 9, 98, 0.8);
            for (double y : {70.0, 80.0, 90.0}) Muzzle(cr, x, y, 2.8, kSteel);
        }
        // the socket the core turns in
        RoundRect(cr, 60, 54, 40, 52, 10);
        FillLit(cr, Hex(0x141218), 60, 54, 100, 106, 0.4);
        // FillLit does not keep the path, so the outline is laid again for the rim.
        RoundRect(cr, 60, 54, 40, 52, 10);
        Stroke(cr, Hex(0xb0b8cc), 1.2);
        Glow(cr, 80, 80, 20, C{0.8, 0.1, 0.1}, 0.8);
        for (double y : {40.0, 120.0}) {
            cairo_rectangle(cr, 70, y - 4, 20, 8);
            FillLit(cr, red, 70, y - 4, 90, y + 4, 0.8);
        }
        Rivets(cr, 40, 36, 120, 36, 9, steel);
        Rivets(cr, 40, 124, 120, 124, 9, steel);
    }, kBig);
}

} // namespace

// Appends the sheets in boss number order; pictures already in out stay where they are.
void AddBosses(std::vector<Pic>& out) {
    out.push_back(Boss0());
    out.push_back(Boss1());
    out.push_back(Boss2());
    out.push_back(Boss3());
    out.push_back(Boss4());
    out.push_back(Boss5());
}

} // namespace art
