// What QTEST_MAIN would do, for the test class the first argument names.
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/gui/gui_test_main.h"

namespace persplot::gui::testing {
namespace {

// The vector lives inside the function because the statics of the test files fill it before main,
// in no fixed order between files; a namespace-scope vector might not be constructed yet.
std::vector<TestClass>& TestClasses() {
  static std::vector<TestClass> classes;
  return classes;
}

}  // namespace

bool AddTestClass(const TestClass& test) {
  TestClasses().push_back(test);
  return true;
}

}  // namespace persplot::gui::testing

int main(int argc, char** argv) {
  using persplot::gui::testing::TestClass;
  using persplot::gui::testing::TestClasses;
  const TestClass* chosen = nullptr;
  for (const TestClass& test : TestClasses()) {
    if (argc > 1 && std::strcmp(argv[1], test.name) == 0) chosen = &test;
  }
  if (chosen == nullptr) {
    std::fprintf(stderr, "usage: %s TEST [Qt Test options]\nTEST is one of:",
                 argv[0]);
    for (const TestClass& test : TestClasses()) {
      std::fprintf(stderr, " %s", test.name);
    }
    std::fprintf(stderr, "\n");
    return 2;
  }
  // Qt Test sees the program's name and its own options only.
  std::vector<char*> arguments{argv[0]};
  // A chosen class implies argc > 1, so argv + 2 is at most the end. `gui_tests look -v2` has argc
  // 3 and leaves the program's name and -v2, with count 2; the closing null is not counted.
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  int count = argc - 1;
  arguments.push_back(nullptr);
  if (chosen->widgets) {
    // Made before the test object and destroyed after it; it takes count by reference and may
    // remove options of its own.
    QApplication application(count, arguments.data());
    application.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> test = chosen->make();
    return QTest::qExec(test.get(), count, arguments.data());
  }
  QCoreApplication application(count, arguments.data());
  const std::unique_ptr<QObject> test = chosen->make();
  return QTest::qExec(test.get(), count, arguments.data());
}
