// What the desktop program remembers between runs: the classic or modern
// picture and the modern window's place and size. Never the fields, which
// always start at their initial texts.
#pragma once

#include <QByteArray>

#include "gui/render_request.h"

namespace persplot::gui {

Renderer RememberedRenderer();
void RememberRenderer(Renderer renderer);

// Empty when none was remembered yet.
QByteArray RememberedModernGeometry();
void RememberModernGeometry(const QByteArray& geometry);

}  // namespace persplot::gui
