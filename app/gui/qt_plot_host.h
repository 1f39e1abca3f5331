// The plot driver's front end in the desktop program.
#pragma once

#include <string>

#include "app/plot_host.h"

class QAbstractButton;
class QWidget;

namespace persplot::gui {

class MessagePresenter;
class ViewWindow;

class QtPlotHost : public PlotHost {
 public:
  // `messageParent` is the window the formula messages appear over.
  QtPlotHost(ViewWindow& view, const QAbstractButton& showEdges,
             MessagePresenter& presenter, QWidget& messageParent);

  void ShowView() override;
  void RepaintImage() override;
  void ProcessPendingEvents() override;
  bool ShowEdges() override;
  void ShowError(const std::string& message) override;
  bool QuitRequested() override { return quitRequested_; }

  // From now on every running plot stops after its event pass.
  void RequestQuit() { quitRequested_ = true; }

 private:
  ViewWindow& view_;
  const QAbstractButton& showEdges_;
  MessagePresenter& presenter_;
  QWidget& messageParent_;
  bool quitRequested_ = false;
};

}  // namespace persplot::gui
