// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "mml.h"

namespace {

// Checks mml::Compile from the outside: short sources go in, and the tests look either at the
// error text or at the bytes of the finished file. Decode walks those bytes back into events with
// absolute ticks, and Notes compiles a source, requires an empty error and keeps just the note
// events. The pitch, gate and repeat tests compare those notes with tables, while the tempo test
// searches the raw events. The error test never decodes, because a failed compile must leave the
// file empty.
struct Ev {
    // Chunk index in the file: 0 holds the tempo map, and the lettered tracks follow from 1.
    int track;
    int64_t tick;
    // Status byte and data, without the delta time before them.
    std::vector<uint8_t> bytes;
};

// MIDI files store numbers high byte first. at() throws past the end, so a file cut short fails
// the test instead of reading stray memory. The result holds at most four bytes.
uint32_t BE(const std::vector<uint8_t>& d, size_t at, int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 8) | d.at(at + k);
    return v;
}

// Reads the file back the way a player does: every event with its absolute tick.
std::vector<Ev> Decode(const std::vector<uint8_t>& d) {
    std::vector<Ev> out;
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "MThd");
    EXPECT_EQ(BE(d, 8, 2), 1u);
    EXPECT_EQ(BE(d, 12, 2), uint32_t(mml::kPpq));
    int tracks = int(BE(d, 10, 2));
    // The header chunk is 14 bytes: a 4-byte tag, a 4-byte length and three 2-byte fields.
    size_t p = 14;
    for (int t = 0; t < tracks; ++t) {
        EXPECT_EQ(std::string(d.begin() + p, d.begin() + p + 4), "MTrk");
        size_t end = p + 8 + BE(d, p + 4, 4);
        p += 8;
        int64_t tick = 0;
        bool sawEnd = false;
        while (p < end) {
            uint32_t dt = 0;
            uint8_t b;
            do {
                b = d.at(p++);
                // Delta times carry seven bits a byte, high group first, and a set top bit means
                // another byte follows. So 0x83 0x60 gives 3 * 128 + 96 = 480.
                dt = (dt << 7) | (b & 0x7F);
            } while (b & 0x80);
            tick += dt;
            // Every event must carry its own status byte; running status isn't understood here.
            uint8_t st = d.at(p);
            size_t n;
            if (st == 0xFF) {
                size_t len = d.at(p + 2);   // short metas only in these files
                // The three bytes are 0xFF, the type and the length, so a tempo event with 3 data
                // bytes takes 6.
                n = 3 + len;
                if (d.at(p + 1) == 0x2F) sawEnd = true;
            } else {
                // A program change has one data byte; the other channel events are read as having
                // two.
                n = (st & 0xF0) == 0xC0 ? 2 : 3;
            }
            out.push_back({t, tick, std::vector<uint8_t>(d.begin() + p, d.begin() + p + n)});
            p += n;
        }
        // The events must fill the chunk exactly, which ties the stored track length to its
        // content.
        EXPECT_EQ(p, end);
        EXPECT_TRUE(sawEnd);
    }
    return out;
}

// Note-ons as (tick, channel, key, velocity); note-offs as (tick, channel, key, 0).
struct Note {
    int64_t tick;
    int ch, key, vel;
    bool operator==(const Note&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Note's namespace for
// failures to print readable values.
void PrintTo(const Note& n, std::ostream* os) { *os << "{" << n.tick << "," << n.ch << "," << n.key << "," << n.vel << "}"; }
std::vector<Note> Notes(const std::string& src, bool offs = false) {
    mml::Result r = mml::Compile(src);
    EXPECT_EQ(r.error, "");
    std::vector<Note> out;
    // Notes come out in file order, one track after another, not merged by time.
    for (const Ev& e : Decode(r.smf)) {
        int kind = e.bytes[0] & 0xF0;
        if (kind == 0x90) out.push_back({e.tick, e.bytes[0] & 15, e.bytes[1], e.bytes[2]});
        if (kind == 0x80 && offs) out.push_back({e.tick, e.bytes[0] & 15, e.bytes[1], 0});
    }
    return out;
}

// Case one adds up as c 480, d8. 240 + 120, e16^16 120 + 120, a rest of 480 and f%120, which puts
// g at 1680. K replaces the earlier K, so K-12 after K2 gives 48, while X2 adds to whatever K the
// section sets. Accents stop at 127, and octave moves inside a chord end with it: d after the
// chord is still 62.
TEST(Mml, NotesLengthsAndPitches) {
    struct Case {
        const char* src;
        std::vector<Note> want;
    } cases[] = {
        {"A c d8. e16^16 r f%120 g", {{0, 0, 60, 100}, {480, 0, 62, 100}, {840, 0, 64, 100},
                                      {1560, 0, 65, 100}, {1680, 0, 67, 100}}},
        {"A o3 l8 c > c < < c", {{0, 0, 48, 100}, {240, 0, 60, 100}, {480, 0, 36, 100}}},
        {"A c+ d- e# b-- K2 c K-12 c", {{0, 0, 61, 100}, {480, 0, 61, 100}, {960, 0, 65, 100},
                                        {1440, 0, 69, 100}, {1920, 0, 62, 100}, {2400, 0, 48, 100}}},
        {"$s K0 c K5 c\nA $s X2 $s K0 c X0 c", {{0, 0, 60, 100}, {480, 0, 65, 100}, {960, 0, 62, 100},
                                             {1440, 0, 67, 100}, {1920, 0, 62, 100}, {2400, 0, 60, 100}}},
        {"A l12 ccc l4. c c2.", {{0, 0, 60, 100}, {160, 0, 60, 100}, {320, 0, 60, 100},
                                 {480, 0, 60, 100}, {1200, 0, 60, 100}}},
        {"A v90 c c' v120 c''", {{0, 0, 60, 90}, {480, 0, 60, 110}, {960, 0, 60, 127}}},
        {"A (ce<g>>c)2 d", {{0, 0, 60, 100}, {0, 0, 64, 100}, {0, 0, 55, 100}, {0, 0, 72, 100},
                            {960, 0, 62, 100}}},
        {"J k8 (sh)8 o x", {{0, 9, 36, 100}, {240, 9, 38, 100}, {240, 9, 42, 100},
                            {480, 9, 46, 100}, {960, 9, 39, 100}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Notes(c.src), c.want) << c.src;
}

TEST(Mml, GateAndSlur) {
    // q8 holds the whole length, q4 half of it; & holds it whatever the gate.
    std::vector<Note> want = {{0, 0, 60, 100}, {480, 0, 60, 0}, {480, 0, 62, 100}, {720, 0, 62, 0},
                              {960, 0, 64, 100}, {1440, 0, 64, 0}, {1440, 0, 65, 100}, {1680, 0, 65, 0}};
    // The vectors compare in order, so at ticks 480 and 1440 the note-off must also precede the
    // next note-on.
    EXPECT_EQ(Notes("A q8 c q4 d e& f", true), want);
}

// [c | d]3 drops d on the last pass only, and an inner repeat starts afresh on each outer pass. K1
// before $x shifts the section's notes, since $x sets no K itself.
TEST(Mml, RepeatsAndSections) {
    struct Case {
        const char* src;
        std::vector<int> keys;
    } cases[] = {
        {"A [c d]3", {60, 62, 60, 62, 60, 62}},
        {"A [c | d]3 e", {60, 62, 60, 62, 60, 64}},
        {"A [[c]2 d]2", {60, 60, 62, 60, 60, 62}},
        {"$x c d\n$y e $x\nA $y K1 $x", {64, 60, 62, 61, 63}},
        {"$x c\n$x d\nA $x\n  e", {60, 62, 64}},   // a section and a track each grow by repetition and continuation
    };
    for (const Case& c : cases) {
        std::vector<int> keys;
        for (const Note& n : Notes(c.src)) keys.push_back(n.key);
        EXPECT_EQ(keys, c.keys) << c.src;
    }
}

TEST(Mml, TracksTempoAndLength) {
    mml::Result r = mml::Compile("#title Test\nA T120 @81 V90 P40 Y91,30 c1 T60 c1\nJ r1 k1 r1\n");
    // ASSERT stops the test on an error, since there would be no file to decode.
    ASSERT_EQ(r.error, "");
    // A whole note is four beats: 2 s at T120, then 4 s at T60. The drums run 3 * 1920 = 5760
    // ticks, and their last 1920 still play at T60, adding 4 s.
    EXPECT_DOUBLE_EQ(r.seconds, 2 + 4 + 4);   // the drums' last rest lengthens the song
    std::vector<Ev> ev = Decode(r.smf);
    auto has = [&](int track, int64_t tick, std::vector<uint8_t> b) {
        for (const Ev& e : ev)
            if (e.track == track && e.tick == tick && e.bytes == b) return true;
        return false;
    };
    // 60,000,000 / 120 = 500,000, or 0x07A120. The tempo belongs on track 0 although T stands on
    // line A.
    EXPECT_TRUE(has(0, 0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}));    // 500000 us a beat
    EXPECT_TRUE(has(0, 1920, {0xFF, 0x51, 3, 0x0F, 0x42, 0x40})); // 1000000
    EXPECT_TRUE(has(1, 0, {0xC0, 81}));
    EXPECT_TRUE(has(1, 0, {0xB0, 7, 90}));
    EXPECT_TRUE(has(1, 0, {0xB0, 10, 40}));
    EXPECT_TRUE(has(1, 0, {0xB0, 91, 30}));
    // Channel 10 is 9 in the low half of the status byte, hence 0x99.
    EXPECT_TRUE(has(2, 1920, {0x99, 36, 100}));
    // Every track ends together, at the end of the longest.
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(has(t, 5760, {0xFF, 0x2F, 0})) << t;
}

// Lines and columns count from 1, and an unclosed bracket is reported where it opens. In the bar
// line case c1 fills a bar, then 960 + 720 leaves 1680 ticks. o9 b would be key 131, past 127, and
// 1920 / 7 is not whole. Sections that play each other are stopped by the nesting depth.
TEST(Mml, ErrorsNameTheirPlace) {
    struct Case {
        const char* src;
        const char* want;
    } cases[] = {
        {"A c d w", "1:7: unexpected 'w'"},
        {"A c\n  d ]", "2:5: ] without ["},
        {"A [c d", "1:3: [ without ]"},
        {"A c | d", "1:5: | outside a repeat"},
        {"A c1 / c2 c4. / c", "1:15: bar line 1680 ticks into a bar"},
        {"A $nope", "1:3: no section $nope"},
        {"$a $b\n$b $a\nA $a", "sections nested too deep"},
        {"A o9 b", "1:6: note outside the MIDI range"},
        {"A c7", "1:4: note value 1/7 is not a whole number of ticks"},
        {"A k", "1:3: unexpected 'k'"},           // drum letters only on channel 10
        {"J d", "1:3: unexpected 'd'"},
        {"A Y91 c", "1:6: Y needs a controller"},
        {"A v200", "1:4: number out of range 1..127"},
        {"A (ce", "1:3: ( without )"},
        {"Q c", "1:1: a line starts with"},
        {"  c", "1:1: continuation with nothing"},
        {"; nothing but a comment", "no tracks"},
    };
    for (const Case& c : cases) {
        mml::Result r = mml::Compile(c.src);
        // Matching a part of the text lets entries leave out the position or the end of a message.
        EXPECT_NE(r.error.find(c.want), std::string::npos) << c.src << " gave: " << r.error;
        EXPECT_TRUE(r.smf.empty()) << c.src;
    }
}

} // namespace
