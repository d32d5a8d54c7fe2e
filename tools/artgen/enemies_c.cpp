// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy kinds 20 to 29: the heaviest pieces, the gate and the core.
#include "mesh.h"

namespace art {

namespace {

// Kind 20: a teal sweeper with two wings, rolling (2-fold, 22.5 degrees a frame); muzzle at (28, 52).
Pic Kind20() {
    C teal = Hex(0x20a0a0), pale = Hex(0x9ae0d8);
    Mesh m = FinnedPod(52, 8, 2, 2, teal, Darken(teal, 0.3), pale);
    // The outline is the right wing only, 6 to 26 units from the roll axis at x = 0. The mirrored
    // copy appended below supplies the left wing, so a change here reaches both sides.
    Mesh w = Plate({{6, -20}, {26, -4}, {26, 6}, {6, 8}}, 0, 2, pale, 0.5);
    m.Append(w);
    m.Append(w.Mirrored());
    // The barrel runs along y, the axis that RotY turns about, so its end stays at x = 28, y = 26
    // + 27 = 53 in every frame while the wings roll round it.
    m.Append(Tube({0, 18, 0}, {0, 27, 0}, 2.6, 6, kGun, 0.8));
    return MaskedSheet(kv::EnemySheet(20), [m](cairo_t* cr, int f) {
        Glow(cr, 28, 5, 4, C{0.5, 1, 0.9}, 0.8);
        // The extra 10 degrees keep the flat wings from being seen exactly edge-on, where only
        // their thickness of 2 would show: frame 3 stands at 77.5 degrees and frame 4 at 100, and
        // no frame hits 90.
        DrawMesh(cr, m, RotY(f * 22.5 + 10), 28, 26);
    });
}

// Kind 21: a scout that unfolds from a closed ball (frame 7) to four open arms (frame 0).
Pic Kind21() {
    C orange = Hex(0xf0a030), dark = Hex(0x8a4a10);
    Mesh arm = Plate({{3, -3.5}, {14, -2.5}, {14.5, 2.5}, {3, 3.5}}, 0, 1.6, orange, 0.6);
    return MaskedSheet(kv::EnemySheet(21), [=](cairo_t* cr, int f) {
        // Frame 0 gives 0 degrees and frame 7 gives 80. The divisor must stay floating point, as
        // integer division would leave frames 0 to 6 all at 0.
        double fold = f / 7.0 * 80;
        Mesh m;
        for (int k = 0; k < 4; ++k) {
            // The order matters: the arm folds about its own root, then the root moves 3.5 out
            // from the centre, and only then is the arm turned to its diagonal. Open, the tip is
            // 14.5 + 3.5 = 18 from the centre; at 80 degrees it draws in to about 6.
            Mesh a = arm.Transformed(RotY(-fold)).Moved({3.5, 0, 0}).Transformed(RotZ(45 + k * 90));
            m.Append(a);
        }
        DrawMesh(cr, m, M3{}, 16, 16);
        // Painted after the arms, so the ball covers their roots. It shrinks from 7.05 at frame 0
        // to 6 at frame 7.
        Sphere(cr, 16, 16, 6 + (7 - f) * 0.15, dark);
        Lamp(cr, 16, 16, 2.8, C{1, 0.95, 0.4});
    });
}

// Kind 22: a red banker: frame 0 banks full left, 3 is level, 6 full right.
Pic Kind22() {
    Mesh m = SmallFighter(Hex(0xd83a30), Hex(0x9a2020), Hex(0xffe060));
    return MaskedSheet(kv::EnemySheet(22), [m](cairo_t* cr, int f) {
        // Frame 3 gives no turn, and each step away from it adds 20 degrees, up to 60 either way
        // at frames 0 and 6.
        M3 rot = RotY((f - 3) * 20.0);
        cairo_save(cr);
        cairo_translate(cr, 20, 19);
        cairo_scale(cr, 1.25, 1.25);
        // The mesh is drawn at the origin because the translation above already puts it at (20,
        // 19); the scale then enlarges it about its own centre. An offset passed here would be
        // scaled by 1.25 too.
        DrawMesh(cr, m, rot, 0, 0);
        cairo_restore(cr);
    });
}

// Kind 23: an armoured escort; its ring gun at (36, 38).
Pic Kind23() {
    return MaskedSheet(kv::EnemySheet(23), [](cairo_t* cr, int) {
        C green = Hex(0x5a7a50), pale = Hex(0x9ab488);
        // The numbers are pairs of half-width and y about the axis x = 36, so the widest pair, 34,
        // spans 2 to 70. The box given to Bevel below follows these limits and has to change with
        // them.
        auto hull = [&] { MirrorPoly(cr, 36, {0, 2, 16, 4, 34, 22, 34, 48, 22, 66, 10, 74, 0, 75}); };
        Bevel(cr, hull, green, 2, 2, 70, 75, 1.5, 0.75);
        auto deck = [&] { MirrorPoly(cr, 36, {0, 8, 12, 10, 24, 24, 24, 46, 14, 60, 0, 64}); };
        Bevel(cr, deck, pale, 12, 8, 60, 64, 1.2, 0.6);
        for (int s : {-1, 1}) {
            cairo_rectangle(cr, 36 + s * 30 - 3, 24, 6, 22);
            FillLit(cr, kSteel, 36 + s * 30 - 3, 24, 36 + s * 30 + 3, 46, 0.8);
            Glow(cr, 36 + s * 14, 5, 4, C{1, 0.7, 0.3}, 0.8);
        }
        Sphere(cr, 36, 38, 10, Hex(0x9aa4b0));
        Lamp(cr, 36, 38, 4, C{1, 0.4, 0.2});
        for (double y : {52.0, 58.0}) PanelLine(cr, 26, y, 46, y, pale);
        Lamp(cr, 36, 68, 2, C{1, 0.9, 0.3});
    }, kBig);
}

// Kind 24: a wide gunship (it unfolds by being stretched); guns at (20, 80) and (92, 80), fan at (56, 30).
Pic Kind24() {
    return MaskedSheet(kv::EnemySheet(24), [](cairo_t* cr, int) {
        C gold = Hex(0xc8a030), olive = Hex(0x7a7a3a);
        // Wing first, body second: the body is painted over the inner ends of the wing, which
        // therefore need no exact joint.
        auto wing = [&] { MirrorPoly(cr, 56, {0, 14, 30, 16, 54, 50, 54, 70, 44, 76, 20, 64, 0, 70}); };
        Bevel(cr, wing, olive, 2, 14, 110, 76, 1.5, 0.75);
        auto body = [&] { MirrorPoly(cr, 56, {0, 2, 12, 6, 18, 30, 16, 72, 8, 88, 0, 90}); };
        Bevel(cr, body, gold, 38, 2, 74, 90, 1.5, 0.65);
        for (int s : {-1, 1}) {
            // The offset of 36 from the axis puts the guns at x = 20 and x = 92. Block, barrel and
            // muzzle all hang on gx, so they move together.
            double gx = 56 + s * 36;
            cairo_rectangle(cr, gx - 5, 58, 10, 18);
            FillLit(cr, kSteel, gx - 5, 58, gx + 5, 76, 0.8);
            Barrel(cr, gx, 70, 84, 2.0, kGun);
            Muzzle(cr, gx, 81, 2.0, kSteel);
            PanelLine(cr, 56 + s * 20, 28, 56 + s * 48, 56, olive);
            Lamp(cr, 56 + s * 46, 56, 1.8, C{1, 0.3, 0.2});
        }
        Sphere(cr, 56, 30, 8, Hex(0x9aa4b0));
        Lamp(cr, 56, 30, 3, C{1, 0.9, 0.3});
        RoundRect(cr, 50, 50, 12, 14, 4);
        FillLit(cr, Hex(0x60d0f0), 50, 50, 62, 64, 0.8);
    }, kBig);
}

// Kind 25: a laser turret; the lens at (20, 56).
Pic Kind25() {
    return MaskedSheet(kv::EnemySheet(25), [](cairo_t* cr, int) {
        C red = Hex(0xa83040);
        auto tower = [&] { Poly(cr, {8, 2, 32, 2, 38, 10, 38, 40, 28, 52, 12, 52, 2, 40, 2, 10}); };
        Bevel(cr, tower, kSteel, 2, 2, 38, 52, 1.3, 0.7);
        auto band = [&] { Poly(cr, {6, 14, 34, 14, 34, 30, 6, 30}); };
        Bevel(cr, band, red, 6, 14, 34, 30, 1.0, 0.8);
        for (double x : {11.0, 20.0, 29.0}) Lamp(cr, x, 22, 2, C{1, 0.6, 0.3});
        // This stub starts at y = 44 inside the tower, which ends at 52, so no gap shows. Its
        // lower end at 56 is then covered by the lens mount, whose circle is centred on that row.
        cairo_rectangle(cr, 14, 44, 12, 12);
        FillLit(cr, kGun, 14, 44, 26, 56, 0.9);
        cairo_arc(cr, 20, 56, 5, 0, 2 * kPi);
        FillLit(cr, kSteel, 15, 51, 25, 61, 0.8);
        Glow(cr, 20, 56, 4.5, C{1, 1, 0.4}, 1);
        Lamp(cr, 20, 8, 2, C{1, 0.9, 0.3});
    });
}

// Kind 26: a flapping bomber; its wings beat once over the eight frames.
Pic Kind26() {
    C vio = Hex(0xa03c90), pale = Hex(0xe08ad0);
    Mesh body = Hull({{-24, 4, 3, 2}, {-12, 9, 7, 5}, {6, 9, 7, 5}, {20, 5, 4, 3}, {26, 1, 1, 1}}, vio, Darken(vio, 0.4), 0.7);
    Mesh wing = Plate({{0, -10}, {18, -14}, {38, -6}, {42, 4}, {30, 2}, {20, 10}, {0, 10}}, 0, 2, pale, 0.5);
    return MaskedSheet(kv::EnemySheet(26), [=](cairo_t* cr, int f) {
        // The cosine gives 50, 35.4, 0, -35.4 and -50 for frames 0 to 4 and then runs back, so
        // frame 7 matches frame 1 and the step from 7 to 0 is as smooth as the others.
        double flap = 50 * std::cos(2 * kPi * f / 8.0);   // up, level, down, level
        Mesh m = body;
        // The wing turns about its root at x = 0 before it moves out by 8; moving it first would
        // swing the root round the body's axis. At 50 degrees the tip at 42 reaches 42 * cos 50 +
        // 8, about 35 from the centre.
        Mesh r = wing.Transformed(RotY(-flap)).Moved({8, 0, 0});
        m.Append(r);
        // Mirroring the finished right wing, and not the flat plate, keeps both wings in the same
        // phase of the beat.
        m.Append(r.Mirrored());
        DrawMesh(cr, m, M3{}, 48, 27);
        Lamp(cr, 48, 38, 2.4, C{1, 0.9, 0.3});
        for (double x : {44.0, 52.0}) Glow(cr, x, 4, 3, C{1, 0.6, 1}, 0.8);
    });
}

// Kind 27: the gate before the last boss; the left half (0..165) and the right
// half (167..332) slide apart. Copied whole, black included.
Pic Kind27() {
    return Opaque(kv::EnemySheet(27), [](cairo_t* cr) {
        C steel = Hex(0x6a7086), dark = Hex(0x3a3e4c), red = Hex(0xb02830);
        for (int side = 0; side < 2; ++side) {
            // The halves cover 0 to 166 and 167 to 333 as edges, 166 columns each. Column 166 lies
            // between them and belongs to neither.
            double x0 = side == 0 ? 0 : 167, x1 = side == 0 ? 166 : 333;
            double inner = side == 0 ? x1 : x0;   // the meeting edge
            // Lamps and panel lines are placed through this, so both doors mirror each other: d =
            // 40 is x = 126 on the left and 207 on the right.
            auto X = [&](double d) { return side == 0 ? x1 - d : x0 + d; };   // distance from the seam
            auto door = [&] { cairo_rectangle(cr, x0, 0, x1 - x0, 185); };
            Bevel(cr, door, steel, x0, 0, x1, 185, 2.0, 0.6);
            // heavy ribs
            for (double y : {16.0, 150.0}) {
                auto rib = [&] { cairo_rectangle(cr, x0 + 4, y, x1 - x0 - 8, 18); };
                Bevel(cr, rib, dark, x0, y, x1, y + 18, 1.5, 0.7);
                for (double d = 14; d < 160; d += 22) Lamp(cr, X(d), y + 9, 2, C{1, 0.8, 0.3});
            }
            for (double d = 40; d < 166; d += 40) PanelLine(cr, X(d), 36, X(d), 148, steel);
            for (double y : {60.0, 100.0, 128.0}) PanelLine(cr, x0 + 4, y, x1 - 4, y, steel);
            // hazard strip along the seam
            Hazard(cr, side == 0 ? inner - 12 : inner, 0, 12, 185, 6);
            // half of the emblem: a ring split by the seam
            cairo_save(cr);
            // The discs and the letter are drawn whole for each door, and this clip keeps only the
            // part on that door. The save and restore around it are needed because a cairo clip
            // can only shrink until the state is restored.
            cairo_rectangle(cr, x0, 0, x1 - x0, 185);
            cairo_clip(cr);
            // The centre is 167 for the left door and 166 for the right, so each door's edge lies
            // exactly one unit short of its own centre and the two halves of the ring match.
            double cx = side == 0 ? 166.5 + 0.5 : 166.5 - 0.5;
            cairo_arc(cr, cx, 92, 56, 0, 2 * kPi);
            FillLit(cr, dark, cx - 56, 36, cx + 56, 148, 0.8);
            cairo_arc(cr, cx, 92, 46, 0, 2 * kPi);
            FillLit(cr, red, cx - 46, 46, cx + 46, 138, 0.8);
            cairo_arc(cr, cx, 92, 30, 0, 2 * kPi);
            FillLit(cr, dark, cx - 30, 62, cx + 30, 122, 0.8);
            Src(cr, Hex(0xe8c020));
            TextFit(cr, Face::Sans, cx - 22, 78, 44, 28, "K");
            cairo_fill(cr);
            cairo_restore(cr);
            // the locking bolts across the seam
            for (double y : {56.0, 128.0}) {
                // Each door carries its own 30 units of the bolt, 136 to 166 and 167 to 197, so
                // the bolt parts when the doors slide.
                cairo_rectangle(cr, side == 0 ? inner - 30 : inner, y - 5, 30, 10);
                FillLit(cr, Hex(0xa0a8bc), inner - 30, y - 5, inner + 30, y + 5, 0.8);
            }
        }
        Src(cr, C{0, 0, 0});
        // Painted last, so nothing from either door is left in the dividing column.
        cairo_rectangle(cr, 166, 0, 1, 185);
        cairo_fill(cr);
    }, Look{false, false, true});
}

// Kind 28: a pulsing core in its cage (also the last boss's heart).
Pic Kind28() {
    return MaskedSheet(kv::EnemySheet(28), [](cairo_t* cr, int f) {
        double p = 0.5 + 0.5 * std::cos(2 * kPi * f / 8.0);   // 1 at frame 0, 0 at frame 4
        C hot = Mix(C{0.85, 0.1, 0.1}, C{1, 0.85, 0.4}, p);
        // the cage behind
        auto cage = [&] { RoundRect(cr, 3, 2, 26, 40, 8); };
        Bevel(cr, cage, Hex(0x505668), 3, 2, 29, 42, 1.2, 0.7);
        // The dark opening has to come before the glow and the core, which are painted onto it.
        cairo_arc(cr, 16, 22, 10.5, 0, 2 * kPi);
        Src(cr, Hex(0x100808));
        cairo_fill(cr);
        Glow(cr, 16, 22, 10 + 2 * p, Mix(C{0.7, 0.05, 0.05}, C{1, 0.5, 0.1}, p), 1);
        // The radius swings from 7.5 at frame 0 to 6 at frame 4, staying inside the opening of
        // 10.5.
        Sphere(cr, 16, 22, 6 + 1.5 * p, hot);
        Glow(cr, 14.5, 20.5, 2.5 + 1.5 * p, C{1, 1, 0.85}, 1);
        // the bars in front
        for (double x : {9.0, 16.0, 23.0}) {
            // The bars run from y = 10 to 34, just past the opening's 11.5 to 32.5, so their ends
            // rest on the cage. Drawn after the core, they stay in front of it at every size.
            cairo_rectangle(cr, x - 1, 10, 2, 24);
            FillLit(cr, Hex(0x8890a4), x - 1, 10, x + 1, 34, 0.8);
        }
        for (double y : {4.5, 39.5}) Lamp(cr, 16, y, 1.6, Mix(C{1, 0.2, 0.1}, C{1, 0.9, 0.4}, p));
    });
}

// Kind 29: a twin-beam cruiser; its hit box is the upper 100 rows, below hang
// the beam cannon with their mouths at (46, 148) and (126, 148); guns at (8, 60) and (164, 60).
Pic Kind29() {
    return MaskedSheet(kv::EnemySheet(29), [](cairo_t* cr, int) {
        C hull = Hex(0x5e6478), crim = Hex(0xc8641e);
        // The cannon are painted before the hull, which then hides the tops of their housings;
        // drawn later they would lie on the deck.
        for (double x : {46.0, 126.0}) {
            auto housing = [&] { RoundRect(cr, x - 13, 80, 26, 44, 6); };
            Bevel(cr, housing, hull, x - 13, 80, x + 13, 124, 1.5, 0.7);
            cairo_rectangle(cr, x - 8, 118, 16, 30.5);
            FillLit(cr, kGun, x - 8, 118, x + 8, 130, 1.0);
            // Bands start at 122, 129, 136 and 143. The last one falls under the mouth ring
            // painted next, which starts on the same row and has the same width.
            for (double y = 122; y < 144; y += 7) {
                cairo_rectangle(cr, x - 9, y, 18, 3);
                FillLit(cr, kSteel, x - 9, y, x + 9, y + 3, 0.8);
            }
            cairo_rectangle(cr, x - 9, 143, 18, 5);
            FillLit(cr, Lighten(kSteel, 0.2), x - 9, 143, x + 9, 148, 0.8);
            Glow(cr, x, 147, 5, C{1, 1, 0.5}, 0.9);
        }
        auto body = [&] { MirrorPoly(cr, 86, {0, 2, 40, 6, 70, 30, 84, 54, 84, 72, 64, 92, 30, 100, 0, 102}); };
        Bevel(cr, body, hull, 2, 2, 170, 102, 1.8, 0.7);
        auto deck = [&] { MirrorPoly(cr, 86, {0, 10, 30, 14, 54, 34, 54, 70, 30, 88, 0, 92}); };
        Bevel(cr, deck, crim, 32, 10, 140, 92, 1.4, 0.75);
        for (double y : {30.0, 50.0, 72.0}) PanelLine(cr, 40, y, 132, y, crim);
        Sphere(cr, 86, 64, 12, Hex(0x9aa2b6));
        Lamp(cr, 86, 64, 5, C{1, 0.85, 0.3});
        for (double x : {8.0, 164.0}) {
            Sphere(cr, x, 58, 6, kSteel);
            Lamp(cr, x, 58, 2, C{1, 0.4, 0.2});
        }
        RoundRect(cr, 78, 20, 16, 16, 4);
        FillLit(cr, Hex(0x5ad0f0), 78, 20, 94, 36, 0.8);
        for (double x : {56.0, 86.0, 116.0}) Glow(cr, x, 5, 5, C{1, 0.6, 0.4}, 0.9);
    }, kBig);
}

} // namespace

// The order of the calls fixes each picture's place in the vector: kind 20 goes to the size that
// out had on entry, and kind 29 nine places after it. Existing entries are kept.
void AddEnemiesC(std::vector<Pic>& out) {
    out.push_back(Kind20());
    out.push_back(Kind21());
    out.push_back(Kind22());
    out.push_back(Kind23());
    out.push_back(Kind24());
    out.push_back(Kind25());
    out.push_back(Kind26());
    out.push_back(Kind27());
    out.push_back(Kind28());
    out.push_back(Kind29());
}

} // namespace art
