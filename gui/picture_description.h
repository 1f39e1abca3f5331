// What the view's picture shows, in words, for screen readers: the
// formula, the classic or modern picture, the eye's and the light's angles
// and, in the modern picture, its axes and colouring.
#pragma once

#include <QString>

#include "gui/render_request.h"

namespace persplot::gui {

// The picture `request` asks for, described from its fields as typed.
QString DescribePicture(const RenderRequest& request);

// The modern picture left empty because the request could not be drawn,
// for the reason `why`.
QString DescribeEmptyPicture(const QString& why);

}  // namespace persplot::gui
