// Placeholder until this part is built.
#include "core/screens.h"
#include "platform/platform.h"
namespace kv {
void DrawGameOverScreen() {}
void DrawLogoZoom() {}
void DrawTitleScreen() {}
void DrawStageIntro() {}
void DrawResultsScreen() {}
// Returns the message box's answer as it comes; the flags make the second button, No, the default,
// so accepting the default declines.
int DigestPrompt() { return Plat().MsgBox("digest", vbYesNo | vbQuestion | vbDefaultButton2, "Korvane(仮)"); }
void DrawFinalGlow(int16_t) {}
void DrawFinalFlash(int16_t) {}
void MoveDebris() {}
void DrawEnding(int16_t) {}
} // namespace kv
