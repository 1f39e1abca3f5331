// The control panel Control_Panel: the formula and every plot parameter,
// Start and Exit. Creating it creates and shows the view window
// (SetDraw3D).
#pragma once

#include <QWidget>
#include <memory>

#include "app/edit_fields.h"
#include "app/gui/message_presenter.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace graph3d {
class FloatingPointFault;
}

namespace persplot::gui {

class QtPlotHost;
class ViewWindow;

class TControl_Panel : public QWidget {
  Q_OBJECT

 public:
  // `presenter` shows every error box; null means real message boxes.
  explicit TControl_Panel(MessagePresenter* presenter = nullptr);
  ~TControl_Panel() override;

  ViewWindow* Draw3D() const { return draw3D_.get(); }
  // The texts of the edit fields as they stand.
  EditFields ReadEditFields() const;

 public slots:
  void Plocha();  // Start
  void Exit();
  void SetY2();   // leaving a field of the picture's window

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetDraw3D();
  void CreateControls();
  void SetTabOrder();
  void ShowFault(const graph3d::FloatingPointFault& fault);
  QLineEdit* Edit(const char* name) const;

  MessageBoxPresenter messageBoxes_;
  MessagePresenter& presenter_;
  std::unique_ptr<ViewWindow> draw3D_;
  std::unique_ptr<QtPlotHost> host_;
  QPushButton* startButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QCheckBox* checkBox1_ = nullptr;
  QLineEdit* editY2_ = nullptr;
  bool exiting_ = false;
};

}  // namespace persplot::gui
