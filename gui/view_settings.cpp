#include "gui/view_settings.h"

#include <QSettings>
#include <QString>

namespace persplot::gui {
namespace {

const QString kRendererKey = QStringLiteral("view/picture");
const QString kModernGeometryKey = QStringLiteral("view/modernGeometry");
const QString kModern = QStringLiteral("modern");

// $XDG_CONFIG_HOME/persplot/persplot.conf on Linux.
QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope,
                   QStringLiteral("persplot"), QStringLiteral("persplot"));
}

}  // namespace

Renderer RememberedRenderer() {
  return Settings().value(kRendererKey).toString() == kModern
             ? Renderer::kModern
             : Renderer::kClassic;
}

void RememberRenderer(Renderer renderer) {
  Settings().setValue(kRendererKey, renderer == Renderer::kModern
                                        ? kModern
                                        : QStringLiteral("classic"));
}

QByteArray RememberedModernGeometry() {
  return Settings().value(kModernGeometryKey).toByteArray();
}

void RememberModernGeometry(const QByteArray& geometry) {
  Settings().setValue(kModernGeometryKey, geometry);
}

}  // namespace persplot::gui
