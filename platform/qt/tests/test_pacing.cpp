// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's frame clock: the pacing sleep never wakes before its tick,
// and the paused loop's wait sleeps until its deadline or the next event,
// whichever comes first, without turning into a spin.
#include <QTimer>

#include "qt_fixture.h"

namespace kv::test {

int ChildMain(int, char**) { return -1; }

namespace {

using PacingTest = QtGameTest;

int32_t TicksPast(QtPlatform& p, uint32_t deadline) { return static_cast<int32_t>(p.Ticks() - deadline); }

TEST_F(PacingTest, TheSleepNeverEndsBeforeTheDeadlinesTick) {
    // Past deadlines return at once; the rest wake on their tick or just after.
    for (int32_t ahead : {-20, 0, 1, 2, 7, 51}) {
        SCOPED_TRACE(ahead);
        const uint32_t deadline = plat->Ticks() + static_cast<uint32_t>(ahead);
        plat->WaitUntil(deadline);
        EXPECT_GE(TicksPast(*plat, deadline), 0);
    }
}

TEST_F(PacingTest, AnEventEndsThePausedWaitAndIsHandled) {
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    // A deadline far off: only the event can end the wait.
    const uint32_t deadline = plat->Ticks() + 60000;
    plat->WaitForEvents(deadline);
    EXPECT_TRUE(handled);
    EXPECT_LT(TicksPast(*plat, deadline), 0);
}

TEST_F(PacingTest, WithNoEventThePausedWaitSleepsToItsDeadline) {
    // Twice: the second wait must not be woken by the first one's timer.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const uint32_t deadline = plat->Ticks() + 100;
        int returns = 0;
        while (TicksPast(*plat, deadline) < 0) {
            plat->WaitForEvents(deadline);
            ++returns;
        }
        // Stray window events may end a wait early, but a wait that does
        // not sleep returns thousands of times in 100 ms.
        EXPECT_LT(returns, 20);
        EXPECT_GE(TicksPast(*plat, deadline), 0);
    }
    // A deadline already past returns at once.
    plat->WaitForEvents(plat->Ticks() - 5);
}

} // namespace
} // namespace kv::test
