// SPDX-License-Identifier: GPL-3.0-or-later
// The screens before and between stages: the game-over display, the maker's
// logo, the title, the stage intro, the stage results and the digest prompt.
#include "game/screens.h"
#include "play/game_tap.h"

#include <cstdio>
#include <string>

#include "base/arith.h"
#include "base/game_texts.h"
#include "base/playfield.h"
#include "base/seam/platform.h"
#include "base/world.h"
#include "game/score.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"

namespace kv {
namespace {

// Left edge of digit n (1..6) in picNumber. Other stage numbers never reach
// these screens; they are held to the sheet so nothing is read beside it.
int DigitX(int16_t n) {
    // departs: stage-digit-clamped
    if (n < 1) n = 1;
    if (n > 6) n = 6;
    return 32 * (n - 1);
}

// The still "STAGE n" caption shared by the intro and the results.
void DrawStageCaption() {
    BitBlt(Ksmap, 208, 158, 32, 48, Pic(PicId::picNumber), DigitX(world.StageNo), 0, SRCCOPY);
    BitBlt(Ksmap, 93, 174, 115, 32, Pic(PicId::picStage), 0, 0, SRCCOPY);
}

// Width of the maker's logo in frame t of its zoom: it grows for 18 frames.
int16_t LogoWidth(int16_t t) {
    if (t > 18) return 172;
    return Wrap16(CInt((t + 1) * (t + 1) * 0.425));
}

} // namespace

void DrawGameOverScreen() {
    World& w = world;
    int16_t a = w.ModeTimer;
    int16_t& y = w.FrameStatics.TitleY;
    if (a == -240) y = kFieldH;
    if (a >= -239) {
        if (y > 286) y = Wrap16(y - 3);
        PrintHighScores(y);
    }
    BitBlt(Ksmap, 102, 198, 128, 64, Pic(PicId::picOver), 0, 0, SRCCOPY);
}

void DrawLogoZoom() {
    int16_t wd = LogoWidth(world.ModeTimer);
    PaintPicture(Ksmap, Pic(PicId::picOrlen), IDiv(kFieldW - wd, 2), 214, wd, 32, 0, 0, 172, 32, SRCPAINT);
}

void DrawTitleScreen() {
    World& w = world;
    // The loop has already counted this frame; the title runs on the count it started with.
    int16_t a = Wrap16(w.ModeTimer - 1);
    int16_t& y = w.FrameStatics.TitleY;
    if (a >= 70 && a <= 78) y = Wrap16(y - 5);
    BitBlt(Ksmap, 38, y, 256, 128, Pic(PicId::picTitle), 0, 0, SRCPAINT);
    if (a >= 70) PrintHighScores(Wrap16(y * 4 - 224));
}

void DrawStageIntro() {
    int16_t t = world.ModeTimer;
    int16_t n = world.StageNo;
    if (t < 2) return;
    if (t <= 7) {
        // Each caption grows about its final centre.
        int32_t h = IDiv(t * t, 2);
        PaintPicture(Ksmap, Pic(PicId::picStage), 93, 190 - IDiv(h, 2), 115, h, 0, 0, 115, 32, SRCCOPY);
        h = IDiv(3 * t * t, 4);
        PaintPicture(Ksmap, Pic(PicId::picNumber), 208, 182 - IDiv(h, 2), 32, h, DigitX(n), 0, 32, 48, SRCCOPY);
        int32_t wd = IDiv(3 * t * t, 2);
        PaintPicture(Ksmap, Pic(PicId::picReady), 166 - IDiv(wd, 2), 214, wd, 32, 0, 0, 96, 32, SRCCOPY);
        return;
    }
    DrawStageCaption();
    BitBlt(Ksmap, 118, 214, 96, 32, Pic(PicId::picReady), 0, 0, SRCCOPY);
}

void DrawResultsScreen() {
    const FrameStaticsBlock& f = world.FrameStatics;
    DrawStageCaption();
    BitBlt(Ksmap, 72, 220, 188, 48, Pic(PicId::picClear), 0, 0, SRCCOPY);
    // Plain decimal: a ratio above 100 (kills of uncounted kinds) shows as it is.
    // Formatted on the stack: the screen is drawn anew every frame.
    char line[48];
    int n = std::snprintf(line, sizeof line, "Shooting Ratio:%d%%", static_cast<int>(f.HitRatio));
    PrintAt(70, 270, std::string_view(line, static_cast<size_t>(n)));
    n = std::snprintf(line, sizeof line, "Shooting Bonus:%d", static_cast<int>(f.ShotBonus));
    PrintAt(70, 290, std::string_view(line, static_cast<size_t>(n)));
    n = std::snprintf(line, sizeof line, " SHIELD Bonus:%d", static_cast<int>(f.ShieldBonus));
    PrintAt(70, 320, std::string_view(line, static_cast<size_t>(n)));
}

Answer DigestPrompt() {
    return PlayBox(BoxKind::Question, TextOf(Text::DigestQuestion), TextOf(Text::DigestTitle));
}

} // namespace kv
