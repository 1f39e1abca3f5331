// persplot: draws z = f(x, y) as a flat-shaded surface in linear
// perspective.
#include <QApplication>

#include "app/gui/control_panel.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("persplot"));
  persplot::gui::TControl_Panel Control_Panel;
  Control_Panel.show();
  return QApplication::exec();
}
