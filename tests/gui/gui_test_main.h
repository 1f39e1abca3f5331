// One program holds every test class of the desktop program; its first
// argument names the one a run tests (`gui_tests look`), the rest are Qt
// Test's. A class is named by the line that ends its file, in place of
// QTEST_MAIN: PERSPLOT_GUI_TEST(look, LookTest).
#pragma once

#include <QObject>
#include <memory>

namespace persplot::gui::testing {

struct TestClass {
  const char* name;
  // QApplication (windows) or QCoreApplication, as QTEST_MAIN and
  // QTEST_GUILESS_MAIN choose.
  bool widgets;
  std::unique_ptr<QObject> (*make)();
};

// Adds the class to those the program runs; true, for a static to hold.
bool AddTestClass(const TestClass& test);

}  // namespace persplot::gui::testing

#define PERSPLOT_GUI_TEST_CLASS(name, Class, widgets)                  \
  static const bool name##_added = persplot::gui::testing::AddTestClass( \
      {#name, widgets, [] { return std::unique_ptr<QObject>(new Class); }});
#define PERSPLOT_GUI_TEST(name, Class) PERSPLOT_GUI_TEST_CLASS(name, Class, true)
#define PERSPLOT_GUI_TEST_GUILESS(name, Class) \
  PERSPLOT_GUI_TEST_CLASS(name, Class, false)
