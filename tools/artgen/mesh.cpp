// SPDX-License-Identifier: GPL-3.0-or-later
#include "mesh.h"

#include <algorithm>
#include <numeric>

namespace art {

V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A vector of almost no length yields (0, 0, 1) and not a division by zero. In DrawMesh a facet
// without area is thus lit as if it faced the viewer.
V3 Unit(V3 a) {
    double l = std::sqrt(Dot(a, a));
    return l > 1e-12 ? a * (1 / l) : V3{0, 0, 1};
}

// Entries are stored row by row. With column vectors the product applies o first and this matrix
// second.
M3 M3::operator*(const M3& o) const {
    M3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
    return r;
}

// With column vectors, positive angles carry +y away from the viewer here and +x away from the
// viewer in RotY, since larger z is nearer. RotZ carries +x towards +y, which is clockwise on a
// screen where y grows downwards.
M3 RotX(double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return M3{{1, 0, 0, 0, c, s, 0, -s, c}};
}
M3 RotY(double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return M3{{c, 0, s, 0, 1, 0, -s, 0, c}};
}
M3 RotZ(double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return M3{{c, -s, 0, s, c, 0, 0, 0, 1}};
}

Mesh Mesh::Moved(V3 d) const {
    Mesh o = *this;
    for (auto& fc : o.f)
        for (auto& p : fc.p) p = p + d;
    return o;
}
// The turn is about the origin, so a part must be turned before Moved if it is to pivot on its own
// root. The source mesh is left as it was.
Mesh Mesh::Transformed(const M3& r) const {
    Mesh o = *this;
    for (auto& fc : o.f)
        for (auto& p : fc.p) p = r * p;
    return o;
}
Mesh Mesh::Mirrored() const {
    Mesh o = *this;
    for (auto& fc : o.f) {
        for (auto& p : fc.p) p.x = -p.x;
        // Negating x flips the winding of a facet; reversing its points restores it.
        std::reverse(fc.p.begin(), fc.p.end());
    }
    return o;
}

// Each station is a diamond of ridge, right, keel and left point, and each neighbouring pair is
// joined by four quads. The list must hold at least one station, as front() and back() are read
// without a check.
Mesh Hull(const std::vector<Station>& st, C col, C keelCol, double shine) {
    Mesh m;
    auto T = [&](const Station& s) { return V3{0, s.y, s.top}; };
    auto R = [&](const Station& s) { return V3{s.w, s.y, 0}; };
    auto L = [&](const Station& s) { return V3{-s.w, s.y, 0}; };
    auto K = [&](const Station& s) { return V3{0, s.y, -s.keel}; };
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        const Station &a = st[i], &b = st[i + 1];
        m.Add({T(a), R(a), R(b), T(b)}, col, shine);
        m.Add({T(a), T(b), L(b), L(a)}, col, shine);
        m.Add({K(a), K(b), R(b), R(a)}, keelCol, shine * 0.5);
        m.Add({K(a), L(a), L(b), K(b)}, keelCol, shine * 0.5);
    }
    for (const Station* s : {&st.front(), &st.back()})
        if (s->w > 0.01) m.Add({T(*s), R(*s), K(*s), L(*s)}, Darken(col, 0.2), shine);
    return m;
}

// An outline of n points gives n + 2 facets: two faces and one side per edge, so a four-cornered
// arm has six. The underside is darker than the top, which tells the two apart when the plate
// rolls.
Mesh Plate(const std::vector<std::pair<double, double>>& pts, double z, double t, C col, double shine) {
    Mesh m;
    std::vector<V3> top, bot;
    for (auto& p : pts) {
        top.push_back({p.first, p.second, z + t / 2});
        bot.push_back({p.first, p.second, z - t / 2});
    }
    m.Add(top, col, shine);
    std::vector<V3> rb(bot.rbegin(), bot.rend());
    m.Add(rb, Darken(col, 0.35), shine * 0.5);
    for (size_t i = 0; i < pts.size(); ++i) {
        size_t j = (i + 1) % pts.size();
        m.Add({top[i], bot[i], bot[j], top[j]}, Darken(col, 0.15), shine * 0.6);
    }
    return m;
}

Mesh Box(V3 c, V3 h, C col, double shine) {
    Mesh m;
    auto P = [&](int sx, int sy, int sz) { return V3{c.x + sx * h.x, c.y + sy * h.y, c.z + sz * h.z}; };
    m.Add({P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)}, col, shine);
    m.Add({P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1)}, col, shine);
    m.Add({P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)}, col, shine);
    m.Add({P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1)}, col, shine);
    m.Add({P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1)}, col, shine);
    m.Add({P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)}, col, shine);
    return m;
}

Mesh Tube(V3 a, V3 b, double r, int n, C col, double shine) {
    Mesh m;
    V3 ax = Unit(b - a);
    // The helper axis must not be parallel to the tube, or the cross product would vanish. A tube
    // along y uses z and gets u = (1, 0, 0); one within about 26 degrees of z uses x instead.
    V3 u = Unit(Cross(ax, std::fabs(ax.z) < 0.9 ? V3{0, 0, 1} : V3{1, 0, 0}));
    V3 v = Cross(ax, u);
    std::vector<V3> ca, cb;
    for (int i = 0; i < n; ++i) {
        double t = 2 * kPi * i / n;
        V3 d = u * (std::cos(t) * r) + v * (std::sin(t) * r);
        ca.push_back(a + d);
        cb.push_back(b + d);
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        m.Add({ca[i], ca[j], cb[j], cb[i]}, col, shine);
    }
    m.Add(ca, Darken(col, 0.3), shine);
    m.Add(cb, Darken(col, 0.1), shine);
    return m;
}

Mesh Ball(V3 c, double r, int rings, int segs, C col, double shine) {
    Mesh m;
    // At both poles sin(th) is zero, so two corners of the quad meet and it shrinks to a triangle.
    // Column segs comes round to the angle of column 0, which closes the ball without a modulo.
    auto P = [&](int i, int j) {
        double th = kPi * i / rings, ph = 2 * kPi * j / segs;
        return V3{c.x + r * std::sin(th) * std::cos(ph), c.y + r * std::sin(th) * std::sin(ph), c.z + r * std::cos(th)};
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) m.Add({P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1)}, col, shine);
    return m;
}

// Same mapping as in DrawMesh, so a detail placed with it lands on the drawn mesh. There is no
// perspective; z is returned only as depth.
V3 Project(V3 p, const M3& rot, double cx, double cy) {
    V3 q = rot * p;
    return {q.x + cx, q.y + cy, q.z};
}

// Works without a depth buffer: every facet is rotated, lit with one flat colour, sorted by its
// mean z and painted from back to front. Facets are never split, so the order is decided for each
// as a whole.
void DrawMesh(cairo_t* cr, const Mesh& m, const M3& rot, double cx, double cy) {
    // The light is fixed to the screen, from the upper left and in front, so shading changes as
    // the mesh turns. kHalf lies midway between it and the view direction and places the
    // highlight.
    static const V3 kLight = Unit({-0.55, -0.7, 0.95});
    static const V3 kHalf = Unit(kLight + V3{0, 0, 1});
    struct Item {
        std::vector<V3> p;
        C col;
        double depth;
    };
    std::vector<Item> items;
    items.reserve(m.f.size());
    for (const Facet& fc : m.f) {
        // Also keeps the division by the point count and the later access to p[0] valid.
        if (fc.p.size() < 3) continue;
        Item it;
        it.depth = 0;
        for (const V3& p : fc.p) {
            V3 q = rot * p;
            it.p.push_back({q.x + cx, q.y + cy, q.z});
            it.depth += q.z;
        }
        it.depth /= fc.p.size();
        // Newell's normal, turned towards the viewer (both sides lit alike)
        V3 n{0, 0, 0};
        for (size_t i = 0; i < it.p.size(); ++i) {
            const V3 &a = it.p[i], &b = it.p[(i + 1) % it.p.size()];
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
        }
        n = Unit(n);
        if (n.z < 0) n = n * -1;
        if (fc.glowAmount > 0) {
            it.col = fc.col;
        } else {
            double diff = std::max(0.0, Dot(n, kLight));
            double specular = fc.shine * std::pow(std::max(0.0, Dot(n, kHalf)), 22);
            // Brightness runs from 0.32 when turned away from the light to 1.12 when facing it; a
            // facet flat to the screen gets 0.32 + 0.8 * 0.73, about 0.90.
            double k = 0.32 + 0.8 * diff;
            it.col = Add(Mul(fc.col, k), C{specular * 0.7, specular * 0.7, specular * 0.7});
        }
        items.push_back(std::move(it));
    }
    // Smaller z is farther away and goes first. The stable sort keeps facets of equal depth in the
    // order they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.35);
    for (const Item& it : items) {
        cairo_move_to(cr, it.p[0].x, it.p[0].y);
        for (size_t i = 1; i < it.p.size(); ++i) cairo_line_to(cr, it.p[i].x, it.p[i].y);
        cairo_close_path(cr);
        Src(cr, it.col);
        // The path is kept for a thin stroke in the same colour, which closes the hairline gaps
        // that antialiasing leaves between neighbouring facets.
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace art
