// persplot: draws z = f(x, y) as a flat-shaded surface in linear
// perspective.
#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

#include "gui/control_panel.h"
#include "gui/plot_document.h"

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that it needs no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("persplot %s\n", PERSPLOT_VERSION);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      std::perror("persplot: cannot write standard output");
      return 74;
    }
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("persplot"));
  persplot::gui::TControl_Panel Control_Panel;
  Control_Panel.show();
  // persplot FILE.toml: the plot file opened.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() == 2) Control_Panel.Document()->Open(arguments[1]);
  return QApplication::exec();
}
