/*
 * Builds one English text from the request's fields, which are quoted as typed and not parsed, so
 * that unreadable input is described as well. The classic picture ends after the eye and the
 * light; the modern one goes on with its axes and colouring.
 */
#include "gui/picture_description.h"

#include "app/modern/palette.h"

namespace persplot::gui {
namespace {

QString Field(const std::string& text) {
  return QString::fromStdString(text).trimmed();
}

}  // namespace

QString DescribePicture(const RenderRequest& request) {
  const EditFields& fields = request.fields;
  const bool modern = request.renderer == Renderer::kModern;
  // All seven texts go into a single arg call, which replaces the markers in one pass; with
  // chained calls a %2 typed in the formula would itself be replaced.
  QString text =
      QStringLiteral("%1 picture of z = %2. Eye at horizontal angle %3, "
                     "vertical angle %4, distance %5; light at horizontal "
                     "angle %6, vertical angle %7.")
          .arg(modern ? QStringLiteral("Modern") : QStringLiteral("Classic"),
               Field(fields.EditRov), Field(fields.EditAlfa),
               Field(fields.EditBeta), Field(fields.EditD),
               Field(fields.EditAlfaLight), Field(fields.EditBetaLight));
  if (!modern) return text;
  text += request.look.axes ? QStringLiteral(" With axes,")
                            : QStringLiteral(" Without axes,");
  if (request.look.colouring == Colouring::kHeight) {
    text += QStringLiteral(" coloured by height (%1) with a colour bar.")
                .arg(QString::fromUtf8(PaletteName(request.look.palette)));
  } else {
    text += QStringLiteral(" in two colours.");
  }
  return text;
}

QString DescribeEmptyPicture(const QString& why) {
  return QStringLiteral("Modern picture, empty: %1").arg(why);
}

}  // namespace persplot::gui
