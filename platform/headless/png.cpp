// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG writer with stored (uncompressed) deflate blocks: no zlib needed.
#include "platform/headless/png.h"

#include <vector>

#include "base/seam/host.h"

namespace kv {
namespace {
// Builds a whole PNG in memory and writes it out in one call. WritePng puts a filter byte before
// each row, wraps the rows in a zlib stream that ends with an Adler-32 sum, and has Chunk frame
// the header, the data and the end mark. Crc is the bitwise CRC-32 that PNG uses; it starts from
// all ones but leaves the final inversion to its caller.
uint32_t Crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c;
}
void Be32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24)); v.push_back(uint8_t(x >> 16)); v.push_back(uint8_t(x >> 8)); v.push_back(uint8_t(x));
}
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Be32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length.
    std::vector<uint8_t> td(type, type + 4);
    td.insert(td.end(), data.begin(), data.end());
    out.insert(out.end(), td.begin(), td.end());
    Be32(out, Crc(td.data(), td.size()) ^ 0xFFFFFFFFu);
}
} // namespace

bool WritePng(const std::string& path, int w, int h, const uint8_t* rgb) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
    for (int y = 0; y < h; ++y) {
        // Filter type 0: the row follows unchanged.
        raw.push_back(0);
        raw.insert(raw.end(), rgb + static_cast<size_t>(y) * w * 3, rgb + static_cast<size_t>(y + 1) * w * 3);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // Runs once even when there are no rows, because the stream needs a block marked as final.
    do {
        // A stored block has a 16-bit length, so longer data is split. A 200 by 200 image has 200
        // * 601 = 120200 raw bytes: one block of 65535, then a final one of 54665.
        size_t n = raw.size() - pos > 65535 ? 65535 : raw.size() - pos;
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(uint8_t(n)); z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n)); z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) { a = (a + c) % 65521; b = (b + a) % 65521; }
    Be32(z, (b << 16) | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Be32(ihdr, static_cast<uint32_t>(w)); Be32(ihdr, static_cast<uint32_t>(h));
    // Bit depth 8, colour type 2 (RGB), standard compression and filtering, no interlace.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    // Through the host: a pipe nobody reads is refused, not waited on.
    auto f = TheHost().OpenWrite(path);
    return f && f->Write(reinterpret_cast<const char*>(out.data()), out.size());
}
} // namespace kv
