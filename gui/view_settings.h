// What the desktop program remembers between runs: the classic or modern
// picture, the modern window's place and size and where its control panel
// is docked, the modern picture's look (axes, colouring, palette, shading,
// head light, background), the recent plot files. Never the fields,
// which always start at their initial texts (a plot file keeps them).
#pragma once

#include <QByteArray>
#include <QStringList>

#include "app/modern/look.h"
#include "app/renderer.h"

namespace persplot::gui {

Renderer RememberedRenderer();
void RememberRenderer(Renderer renderer);

// Empty when none was remembered yet.
QByteArray RememberedModernGeometry();
void RememberModernGeometry(const QByteArray& geometry);

// The modern window's docks (QMainWindow::saveState); empty when none was
// remembered yet.
QByteArray RememberedModernDocks();
void RememberModernDocks(const QByteArray& state);

// The axes, the colouring, the palette, the shading, the head light and
// the background; the rest of the look as a default ModernLook has it. The default look when none was remembered or
// a setting is not understood.
ModernLook RememberedLook();
void RememberLook(const ModernLook& look);

// The plot files opened or saved last, the newest first.
QStringList RememberedRecentFiles();
void RememberRecentFiles(const QStringList& paths);

}  // namespace persplot::gui
