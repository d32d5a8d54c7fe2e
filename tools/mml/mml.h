// SPDX-License-Identifier: GPL-3.0-or-later
// A compact music notation compiled to Standard MIDI Files (format 1, 480
// ticks per quarter note).
//
// A file is lines of:
//   ; comment                  (anywhere, to the end of the line)
//   #title TEXT                (the sequence name)
//   $name BODY                 a section; repeating the name appends to it
//   A BODY                     a track: letters A..P are MIDI channels 1..16
//                              (J is channel 10, the drums); repeating appends
//   <whitespace> BODY          continues the line above
//
// BODY:
//   c d e f g a b   a note; + or # sharpens, - flattens; then an optional
//                   length (1 2 4 8 16 32, 3 6 12 24 48 for triplets, %N
//                   for N ticks), dots, ^LEN ties, ' accents (+20 velocity),
//                   & slurs into the next note (no gap)
//   r               a rest, lengths as for notes
//   (ceg)4          a chord: the notes sound together; < > inside move
//                   the octave of the notes that follow within the chord
//   o4 < >          octave (o4 holds middle C), down, up
//   l8              default length;  v100  velocity;  q7  gate in eighths
//   K-2             transpose in semitones from here on
//   X2              a key change: a further shift on top of K (sections that
//                   set K themselves move with it)
//   T150            tempo in beats per minute (any track; one tempo map)
//   @81             GM program, 0..127;  V100 volume;  P64 pan
//   Y91,40          any control change
//   [ ... | ... ]3  repeat three times; what follows | is skipped the last time
//   $name           plays a section in place
//   /               a bar line: it must fall on the start of a 4/4 bar
// On channel 10 the note letters are drums instead: k kick, s snare,
// x clap, h closed hat, p pedal hat, o open hat, c crash, z second crash,
// y ride, t high tom, m mid tom, u low tom, f floor tom, i side stick.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mml {

inline constexpr int kPpq = 480;

struct Result {
    std::vector<uint8_t> smf;   // the whole file; empty on error
    std::string error;          // "LINE:COL: message"
    double seconds = 0;         // playing time by the tempo map
    std::vector<std::pair<char, int64_t>> tracks;   // each track's letter and length in ticks
};

Result Compile(const std::string& source);

} // namespace mml
