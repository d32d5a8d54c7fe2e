// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/game_tap.h"

#include "base/seam/platform.h"

namespace kv {
namespace {
// Holds the one tap, not owned, and lets it answer or hear message boxes.
GameTap* tap = nullptr;
} // namespace

GameTap* Tap() { return tap; }
void SetTap(GameTap* t) { tap = t; }

Answer PlayBox(BoxKind kind, const std::string& text, const std::string& title) {
    Answer answer = DismissAnswer(kind);
    if (tap && tap->AnswerFor(answer)) return answer;
    // A tap that declined may have changed answer; the box's own answer replaces it.
    answer = Plat().Ask(kind, text, title);
    if (tap) tap->Answered(answer);
    return answer;
}

} // namespace kv
