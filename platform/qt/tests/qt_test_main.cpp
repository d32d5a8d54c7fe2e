// SPDX-License-Identifier: GPL-3.0-or-later
// One QApplication on the offscreen platform for every Qt test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/qt/app_setup.h"
#include "qt_fixture.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A test may run itself again as a child for one job (see ChildMain).
    if (int rc = kv::test::ChildMain(argc, argv); rc >= 0) return rc;
    QApplication app(argc, argv);
    kv::SetUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
