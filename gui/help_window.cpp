/*
 * Fills a text browser from HelpHtml() once, at construction; browser and layout are children of
 * the dialog, which deletes them with itself.
 */
#include "gui/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "gui/help_text.h"

namespace persplot::gui {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Help"));
  setWindowTitle(tr("persplot Help"));
  auto* text = new QTextBrowser(this);
  text->setObjectName(QStringLiteral("HelpText"));
  text->setHtml(HelpHtml());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  resize(560, 600);
}

}  // namespace persplot::gui
