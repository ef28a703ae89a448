// Runs the page tests in a QApplication of their own, offscreen unless a display is asked for.
#include <QApplication>

#include <gtest/gtest.h>

#include "look.h"

int main(int argc, char* argv[]) {
  // Test discovery runs this program at build time without the tests' environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InstallFontSubstitutions();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
