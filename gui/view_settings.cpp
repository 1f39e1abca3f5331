/*
 * Keeps the desktop program's choices in an INI file under fixed keys. Each Remember function
 * writes, and its Remembered partner reads, through a QSettings object made for that call, so
 * nothing has to be kept open between calls. Reading is tolerant, because the file may be missing
 * or edited by hand: a look setting that is absent or not understood falls back to a default, and
 * numbers are checked before they enter the look.
 */
#include "gui/view_settings.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <cmath>

#include "app/modern/palette.h"

namespace persplot::gui {
namespace {

// These strings are the file's format: after renaming one, the value stored under the old name is
// no longer read.
const QString kRendererKey = QStringLiteral("view/picture");
const QString kModernGeometryKey = QStringLiteral("view/modernGeometry");
const QString kModernDocksKey = QStringLiteral("view/modernDocks");
const QString kAxesKey = QStringLiteral("view/axes");
const QString kColouringKey = QStringLiteral("view/colouring");
const QString kPaletteKey = QStringLiteral("view/palette");
const QString kShadingKey = QStringLiteral("view/shading");
const QString kHeadLightKey = QStringLiteral("view/headLight");
const QString kBackgroundKey = QStringLiteral("view/background");
const QString kContoursKey = QStringLiteral("view/contours");
const QString kContourLevelsKey = QStringLiteral("view/contourLevels");
const QString kContoursBaseKey = QStringLiteral("view/contoursBase");
const QString kMeshKey = QStringLiteral("view/mesh");
const QString kRecentFilesKey = QStringLiteral("file/recent");
const QString kModern = QStringLiteral("modern");
const QString kByHeight = QStringLiteral("height");

// $XDG_CONFIG_HOME/persplot/persplot.ini on Linux.
QSettings Settings() {
  // Returned without a copy, which QSettings does not allow; its destructor writes pending changes
  // out.
  return QSettings(QSettings::IniFormat, QSettings::UserScope,
                   QStringLiteral("persplot"), QStringLiteral("persplot"));
}

}  // namespace

Renderer RememberedRenderer() {
  // Any text but "modern", a missing one included, gives the classic picture.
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

QByteArray RememberedModernDocks() {
  return Settings().value(kModernDocksKey).toByteArray();
}

void RememberModernDocks(const QByteArray& state) {
  Settings().setValue(kModernDocksKey, state);
}

ModernLook RememberedLook() {
  const QSettings settings = Settings();
  ModernLook look;
  // An INI file gives simple values back as text, so they go through conversions such as toBool.
  look.axes = settings.value(kAxesKey, false).toBool();
  // Only the word for colouring by height is tested; any other text keeps what a default
  // ModernLook has.
  if (settings.value(kColouringKey).toString() == kByHeight) {
    look.colouring = Colouring::kHeight;
  }
  const std::optional<Palette> palette = PaletteNamed(
      settings.value(kPaletteKey).toString().toStdString());
  if (palette) look.palette = *palette;
  const QString shading = settings.value(kShadingKey).toString();
  if (shading == QStringLiteral("flat")) look.shading = Shading::kFlat;
  look.headLight = settings.value(kHeadLightKey, false).toBool();
  const std::optional<Background> background = BackgroundNamed(
      settings.value(kBackgroundKey).toString().toStdString());
  // A transparent background is not taken over, so the look keeps its default one.
  if (background && !background->transparent) look.background = *background;
  // Counts as the command line takes them; anything else is none.
  auto count = [&](const QString& key) {
    // 0 to 1000 pass; 1001, -5 and text that is no number all give 0.
    const int value = settings.value(key, 0).toInt();
    return value >= 0 && value <= 1000 ? value : 0;
  };
  look.lines.contourCount = count(kContoursKey);
  for (const QVariant& level : settings.value(kContourLevelsKey).toList()) {
    bool isNumber = false;
    const double value = level.toDouble(&isNumber);
    if (isNumber && std::isfinite(value)) look.lines.contourLevels.push_back(value);
  }
  // Explicit levels win over a count: a stored count of 12 with levels 1 and 2 gives count 0 and
  // the two levels.
  if (!look.lines.contourLevels.empty()) look.lines.contourCount = 0;
  look.lines.contourBase = settings.value(kContoursBaseKey, false).toBool();
  look.lines.mesh = count(kMeshKey);
  return look;
}

void RememberLook(const ModernLook& look) {
  // One object serves all the keys and writes them out when it goes out of scope, at the latest.
  QSettings settings = Settings();
  settings.setValue(kAxesKey, look.axes);
  settings.setValue(kColouringKey, look.colouring == Colouring::kHeight
                                       ? kByHeight
                                       : QStringLiteral("two-colours"));
  settings.setValue(kPaletteKey, QString::fromUtf8(PaletteName(look.palette)));
  settings.setValue(kShadingKey, look.shading == Shading::kFlat
                                     ? QStringLiteral("flat")
                                     : QStringLiteral("smooth"));
  settings.setValue(kHeadLightKey, look.headLight);
  settings.setValue(kBackgroundKey,
                    QString::fromStdString(BackgroundName(look.background)));
  settings.setValue(kContoursKey, look.lines.contourCount);
  // An empty list is stored too, so that levels the user has removed do not come back from an
  // earlier run.
  QVariantList levels;
  for (const double level : look.lines.contourLevels) levels.push_back(level);
  settings.setValue(kContourLevelsKey, levels);
  settings.setValue(kContoursBaseKey, look.lines.contourBase);
  settings.setValue(kMeshKey, look.lines.mesh);
}

QStringList RememberedRecentFiles() {
  return Settings().value(kRecentFilesKey).toStringList();
}

void RememberRecentFiles(const QStringList& paths) {
  QSettings settings = Settings();
  settings.setValue(kRecentFilesKey, paths);
}

}  // namespace persplot::gui
