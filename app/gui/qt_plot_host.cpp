#include "app/gui/qt_plot_host.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include "app/gui/message_presenter.h"
#include "app/gui/view_window.h"

namespace persplot::gui {

QtPlotHost::QtPlotHost(ViewWindow& view, const QAbstractButton& showEdges,
                       MessagePresenter& presenter, QWidget& messageParent)
    : view_(view),
      showEdges_(showEdges),
      presenter_(presenter),
      messageParent_(messageParent) {}

void QtPlotHost::ShowView() { view_.show(); }

void QtPlotHost::RepaintImage() { view_.RepaintImage(); }

// One pass only: the user can click, type and even start a new plot in
// here, and the walk goes on with the next row after it.
void QtPlotHost::ProcessPendingEvents() { QCoreApplication::processEvents(); }

bool QtPlotHost::ShowEdges() { return showEdges_.isChecked(); }

void QtPlotHost::ShowError(const std::string& message) {
  presenter_.ShowError(&messageParent_, QStringLiteral("Error"),
                       QString::fromStdString(message));
}

}  // namespace persplot::gui
