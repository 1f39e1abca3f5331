/*
 * Tells Qt's accessibility layer which child widgets of the program's two windows a screen reader
 * can reach. The factory recognises the two classes by name and wraps the widget in an interface
 * that counts, fetches and finds children through one filtered list. That list is built anew for
 * every query, so it follows docking and hiding without being told.
 */
#include "gui/window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QMenu>
#include <QString>
#include <QWidget>

#include "gui/control_panel.h"
#include "gui/view_window.h"

namespace persplot::gui {
namespace {

class ShownChildrenAccessible : public QAccessibleWidget {
 public:
  explicit ShownChildrenAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Window) {}

  QAccessible::Role role() const override {
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Pane;
  }

  int childCount() const override {
    return static_cast<int>(ShownChildren().size());
  }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> shown = ShownChildren();
    if (index < 0 || index >= shown.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(shown.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // A child that is no widget casts to null, which the list never holds, so the answer is -1.
    return static_cast<int>(
        ShownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  // Hidden ones stay out, whether the window is on screen yet or not.
  QList<QWidget*> ShownChildren() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child && !child->isWindow() && !child->isHidden() &&
          !qobject_cast<QMenu*>(child)) {
        shown.append(child);
      }
    }
    return shown;
  }
};

QAccessibleInterface* WindowInterface(const QString& key, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  // For other class names the null return lets Qt try its other factories.
  if (key == QLatin1String(TControl_Panel::staticMetaObject.className()) ||
      key == QLatin1String(ViewWindow::staticMetaObject.className())) {
    return new ShownChildrenAccessible(widget);
  }
  return nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
  // The static's initialiser runs once, so a second call does not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(WindowInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace persplot::gui
