// The control panel's edit fields as texts, with their initial texts. Both
// front ends fill one of these and hand it to the plot driver.
#pragma once

#include <string>

namespace persplot {

struct EditFields {
  std::string EditRov = "-4*exp(-x^2-y^2)";  // the formula
  std::string EditX1 = "-3.5";  // the picture's window in plane coordinates
  std::string EditX2 = "3";
  std::string EditY1 = "-4";
  std::string EditY2 = "2.25";
  std::string EditSegmX = "30";
  std::string EditSegmY = "30";
  std::string EditBoundX1 = "-2";  // the plotted domain
  std::string EditBoundX2 = "2";
  std::string EditBoundY1 = "-2";
  std::string EditBoundY2 = "2";
  std::string EditAlfa = "20";  // the eye: angles in degrees and distance
  std::string EditBeta = "30";
  std::string EditD = "7";
  std::string EditAlfaLight = "60";  // the light's angles
  std::string EditBetaLight = "30";
};

}  // namespace persplot
