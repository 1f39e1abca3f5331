// The help window (F1): the formula language, the mouse and the keys.
#pragma once

#include <QDialog>

namespace persplot::gui {

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent);
};

}  // namespace persplot::gui
