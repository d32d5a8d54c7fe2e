// SPDX-License-Identifier: GPL-3.0-or-later
// A tiny faceted 3-D model, projected straight down onto the screen, for the
// sprites that roll, bank, pitch or turn: the lighting stays fixed (top-left,
// towards the viewer) while the model turns, as in pre-rendered sprites.
// Model axes: x right, y down the screen, z out of the screen.
#pragma once
#include "art.h"

namespace art {

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
V3 Cross(V3 a, V3 b);
double Dot(V3 a, V3 b);
V3 Unit(V3 a);

struct M3 {
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    V3 operator*(V3 v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    M3 operator*(const M3& o) const;
};
M3 RotX(double deg);   // pitch: nose (-y) towards the viewer for positive angles
M3 RotY(double deg);   // roll about the long axis: right side (+x) down for positive angles
M3 RotZ(double deg);   // turn on screen: positive is clockwise on screen (y is down)

struct Facet {
    std::vector<V3> p;
    C col;
    double shine = 0.5;
    double glowAmount = 0;   // self-lit (lamps, engines): shown at full colour
};

struct Mesh {
    std::vector<Facet> f;
    void Add(std::vector<V3> p, C col, double shine = 0.5) { f.push_back({std::move(p), col, shine, 0}); }
    void AddLit(std::vector<V3> p, C col) { f.push_back({std::move(p), col, 0, 1}); }
    void Append(const Mesh& o) { f.insert(f.end(), o.f.begin(), o.f.end()); }
    Mesh Moved(V3 d) const;
    Mesh Transformed(const M3& r) const;
    Mesh Mirrored() const;  // x -> -x
};

// A hull with a diamond cross-section: stations along y, each with half-width w,
// top ridge height top and keel depth keel (all in pixels).
struct Station {
    double y, w, top, keel;
};
Mesh Hull(const std::vector<Station>& st, C col, C keelCol, double shine = 0.6);
// A flat plate (wing, fin) of the outline pts (x, y) at height z, thickness t.
Mesh Plate(const std::vector<std::pair<double, double>>& pts, double z, double t, C col, double shine = 0.4);
// A box centred at c with half-sizes h.
Mesh Box(V3 c, V3 h, C col, double shine = 0.4);
// A cylinder along the axis from a to b, radius r, n sides.
Mesh Tube(V3 a, V3 b, double r, int n, C col, double shine = 0.6);
// A ball of radius r, faceted.
Mesh Ball(V3 c, double r, int rings, int segs, C col, double shine = 0.8);

// A round pod along y (nose at +y) with fins round its tail, for the rolling kinds.
Mesh FinnedPod(double len, double r, int fins, double finSpan, C body, C fin, C nose);

// A small fighter with its nose towards +y, for kinds 1 and 22.
Mesh SmallFighter(C body, C wing, C glass);

// Draws the mesh turned by rot, then moved to (cx, cy) on the frame.
void DrawMesh(cairo_t* cr, const Mesh& m, const M3& rot, double cx, double cy);
// Where a model point lands on the frame.
V3 Project(V3 p, const M3& rot, double cx, double cy);

} // namespace art
