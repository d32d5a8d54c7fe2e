/*
 * Lets an attached tap answer a message box in the platform's place; otherwise the box is shown
 * and the tap hears the answer.
 */
#include "core/game_tap.h"

#include "platform/platform.h"

namespace kv {
namespace {
GameTap* tap = nullptr;
} // namespace

GameTap* Tap() { return tap; }
void SetTap(GameTap* t) { tap = t; }

int PlayBox(const std::string& text, int style, const std::string& title) {
    int answer = 0;
    if (tap && tap->AnswerFor(answer)) return answer;
    answer = Plat().MsgBox(text, style, title);
    if (tap) tap->Answered(answer);
    return answer;
}

} // namespace kv
