// SPDX-License-Identifier: GPL-3.0-or-later
// From full-colour art to the game's indexed sheets: supersampled rendering,
// nearest-colour mapping in a perceptual space, the dark rim and the masks.
#include "art.h"
#include "media/render/palette.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace art {
namespace {

// Turns paint callbacks into indexed pictures. Render draws at this many times the size in each
// direction and averages down to premultiplied floats, Place maps those to palette indices and
// writes them with an optional mask, and MaskedSheet and Opaque run the two for a sheet of frames
// or a single picture. Colours are matched by Nearest, which remembers answers from a full search
// of the palette in Lab. In masked pictures index 0 means transparent, so body and rim colours are
// searched without it. The cache has no lock, so calls must come from one thread at a time.
constexpr int kSuper = 4;

struct Lab {
    double l, a, b;
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double LabF(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

Lab ToLab(C c) {
    double r = Linear(std::clamp(c.r, 0.0, 1.0)), g = Linear(std::clamp(c.g, 0.0, 1.0)),
           b = Linear(std::clamp(c.b, 0.0, 1.0));
    // Linear RGB to XYZ, divided by the D65 white point, so that pure white gives x, y and z near
    // 1 and therefore l near 100 with a and b near 0.
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

struct PaletteLab {
    std::array<Lab, 256> lab;
    PaletteLab() {
        for (int i = 0; i < 256; ++i) lab[i] = ToLab(PaletteColour(static_cast<uint8_t>(i)));
    }
};
const PaletteLab& Pal() {
    // Built on first use, then shared by all searches.
    static PaletteLab p;
    return p;
}

uint8_t Search(C c, bool allowBlack) {
    Lab q = ToLab(c);
    const auto& pl = Pal().lab;
    double best = 1e300;
    int bi = allowBlack ? 0 : 1;
    for (int i = allowBlack ? 0 : 1; i < 256; ++i) {
        double dl = q.l - pl[i].l, da = q.a - pl[i].a, db = q.b - pl[i].b;
        // lightness matters a little more than hue at these sizes
        double d = 1.3 * dl * dl + da * da + db * db;
        // Strictly less, so the lowest index wins when palette entries tie.
        if (d < best) { best = d; bi = i; }
    }
    return static_cast<uint8_t>(bi);
}

const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

} // namespace

C PaletteColour(uint8_t i) {
    uint32_t v = kv::kPalette[i];
    return C{((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

uint8_t Nearest(C c, bool allowBlack) {
    static std::unordered_map<uint32_t, uint8_t> cache;
    auto q = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v * 255.0), 0L, 255L)); };
    // Bit 24 holds allowBlack, because the same colour can have a different answer when index 0 is
    // barred.
    uint32_t key = q(c.r) << 16 | q(c.g) << 8 | q(c.b) | (allowBlack ? 1u << 24 : 0u);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Searches the rounded colour, not c itself, so the cached answer does not depend on which of
    // several near-equal colours came first.
    C exact{((key >> 16) & 255) / 255.0, ((key >> 8) & 255) / 255.0, (key & 255) / 255.0};
    uint8_t i = Search(exact, allowBlack);
    cache.emplace(key, i);
    return i;
}

Rgba Render(int w, int h, const Paint& paint) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * kSuper, h * kSuper);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, kSuper, kSuper);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    Rgba out;
    out.w = w;
    out.h = h;
    out.p.assign(static_cast<size_t>(w) * h * 4, 0.f);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Sixteen full samples add up to 4080, which this brings to 1; a pixel with eight of them
    // covered gets alpha 0.5. Averaging premultiplied values keeps empty samples from tinting the
    // edge.
    const float k = 1.f / (255.f * kSuper * kSuper);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSuper; ++sy) {
                const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (y * kSuper + sy) * stride);
                for (int sx = 0; sx < kSuper; ++sx) {
                    uint32_t v = row[x * kSuper + sx];
                    acc[0] += (v >> 16) & 255;
                    acc[1] += (v >> 8) & 255;
                    acc[2] += v & 255;
                    acc[3] += v >> 24;
                }
            }
            float* o = out.At(x, y);
            for (int c = 0; c < 4; ++c) o[c] = acc[c] * k;
        }
    cairo_surface_destroy(s);
    return out;
}

// The target must have room for h rows from oy, or 2h with a mask, since nothing here checks the
// bounds.
void Place(Pic& dst, const Rgba& img, int ox, int oy, bool withMask, const Look& look) {
    const int w = img.w, h = img.h;
    // 0 transparent, 1 glow (lit but not body), 2 body
    std::vector<uint8_t> kind(static_cast<size_t>(w) * h, 0);
    std::vector<uint8_t> idx(static_cast<size_t>(w) * h, 0);
    // Offsets run from about -0.033 to +0.033 and average zero. The pattern counts from the
    // image's own corner, so it sits alike in each frame.
    auto dith = [&](int x, int y) { return look.dither ? (kBayer[y & 3][x & 3] - 7.5) / 16.0 * 0.07 : 0.0; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* p = img.At(x, y);
            size_t i = static_cast<size_t>(y) * w + x;
            double d = dith(x, y);
            if (!withMask) {
                // over black, black allowed; where nothing was painted the
                // dither adds no light, so the ground stays the playfield's black
                const bool nothing = p[0] <= 0.0f && p[1] <= 0.0f && p[2] <= 0.0f;
                idx[i] = nothing ? 0 : Nearest(C{p[0] + d, p[1] + d, p[2] + d}, true);
                kind[i] = idx[i] ? 2 : 0;
            } else if (p[3] >= 0.5f) {
                // Divides alpha back out to get the true colour: 0.3 at alpha 0.6 becomes 0.5.
                // Alpha is at least 0.5 here, so the division holds, and barring black prevents
                // holes in the body.
                idx[i] = Nearest(C{p[0] / p[3] + d, p[1] / p[3] + d, p[2] / p[3] + d}, false);
                kind[i] = 2;
            } else if (look.glow && std::max({p[0], p[1], p[2]}) >= look.glowCut) {
                // Faint pixels keep their premultiplied colour, which is how they look over black.
                // One that maps to index 0 counts as transparent.
                idx[i] = Nearest(C{p[0], p[1], p[2]}, true);
                kind[i] = idx[i] ? 1 : 0;
            }
        }
    if (withMask && look.outline) {
        std::vector<uint8_t> rim = idx;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                // Glow pixels are passed over as well, so the rim never replaces light.
                if (kind[i] != 0) continue;
                C sum{0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int qx = x + dx, qy = y + dy;
                        // Neighbours stop at the frame's edge, so a body touching it gets no rim
                        // beyond and adjoining frames do not mix.
                        if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                        size_t j = static_cast<size_t>(qy) * w + qx;
                        // Only body pixels count, which keeps the rim one pixel wide and leaves
                        // glow without one.
                        if (kind[j] != 2) continue;
                        sum = Add(sum, PaletteColour(idx[j]));
                        ++n;
                    }
                if (n == 0) continue;
                C avg = Mul(sum, 1.0 / n);
                // A dark tint of the neighbours' mean: white gives (0.21, 0.21, 0.24). Black is
                // barred because index 0 would be masked out.
                rim[i] = Nearest(Add(Mul(avg, 0.18), C{0.03, 0.03, 0.06}), false);
            }
        idx.swap(rim);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t v = idx[static_cast<size_t>(y) * w + x];
            dst.px[static_cast<size_t>(oy + y) * dst.w + ox + x] = v;
            // The mask lies h rows below the picture: 0 where something is drawn, 255 where the
            // background shows.
            if (withMask) dst.px[static_cast<size_t>(oy + h + y) * dst.w + ox + x] = v ? 0 : 255;
        }
}

Pic MaskedSheet(kv::PicId id, const FramePaint& paint, Look look) {
    const kv::PictureSpec& layout = kv::PictureRow(id);
    const int fw = layout.frameW, fh = layout.frameH, n = layout.frames;
    Pic pic;
    pic.name = layout.name;
    pic.w = fw * n;
    // Frames stand side by side in the top half with their masks in the bottom half, so frame f
    // starts at x = f * fw in both.
    pic.h = fh * 2;
    pic.masked = true;
    pic.frameW = fw;
    pic.px.assign(static_cast<size_t>(pic.w) * pic.h, 255);
    for (int f = 0; f < n; ++f) {
        Rgba img = Render(fw, fh, [&](cairo_t* cr) { paint(cr, f); });
        Place(pic, img, f * fw, 0, true, look);
    }
    return pic;
}

Pic Opaque(kv::PicId id, const Paint& paint, Look look) {
    const kv::PictureSpec& layout = kv::PictureRow(id);
    const int w = layout.w, h = layout.h;
    Pic pic;
    pic.name = layout.name;
    pic.w = w;
    pic.h = h;
    pic.px.assign(static_cast<size_t>(w) * h, 0);
    Rgba img = Render(w, h, paint);
    // Without a mask, black is an ordinary colour, no rim is drawn and the picture keeps its
    // single height.
    Place(pic, img, 0, 0, false, look);
    return pic;
}

} // namespace art
