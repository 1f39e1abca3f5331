/*
 * Converts the fields for a classic plot, storing the view state in `draw` and returning the rest.
 * Faults pass through to the caller, and the fields are assigned one by one, so after a fault
 * `draw` holds new values up to the failing field and old ones beyond it.
 */
#include "app/intake/read_parameters.h"

#include "app/intake/number_text.h"
#include "app/intake/real48.h"
#include "graph3d/draw3d.h"
#include "graph3d/fault.h"

namespace persplot {
namespace {

constexpr double kLightDistance = 1000.0;

double ReadReal48(const std::string& text) {
  return RoundToReal48(TextToNumber(text));
}

}  // namespace

PlotInputs ReadParameters(const EditFields& fields, graph3d::TDraw3D& draw) {
  PlotInputs inputs;
  DomainLimits& domain = inputs.domain;
  draw.WinX1 = ReadReal48(fields.EditX1);
  draw.WinX2 = ReadReal48(fields.EditX2);
  draw.WinY1 = ReadReal48(fields.EditY1);
  draw.WinY2 = ReadReal48(fields.EditY2);

  // Rounding comes before truncation, so "2.9" gives 2 segments, while "2.9999999999999" is first
  // rounded to 3 and stays 3.
  inputs.SegmX = graph3d::TruncToInt32(ReadReal48(fields.EditSegmX));
  inputs.SegmY = graph3d::TruncToInt32(ReadReal48(fields.EditSegmY));

  domain.DomainX1 = ReadReal48(fields.EditBoundX1);
  domain.DomainX2 = ReadReal48(fields.EditBoundX2);
  domain.DomainY1 = ReadReal48(fields.EditBoundY1);
  domain.DomainY2 = ReadReal48(fields.EditBoundY2);

  draw.ViewAlpha = TextToNumber(fields.EditAlfa);
  draw.ViewBeta = TextToNumber(fields.EditBeta);
  draw.LightAlpha = TextToNumber(fields.EditAlfaLight);
  draw.LightBeta = TextToNumber(fields.EditBetaLight);
  draw.ViewDistance = TextToNumber(fields.EditD);

  draw.LightDistance = kLightDistance;
  inputs.formula = fields.EditRov;
  return inputs;
}

}  // namespace persplot
