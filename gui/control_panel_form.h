// The control panel's form as data: every control with its place, size,
// caption and font, and the Tab order. Which field of EditFields an edit
// control holds is the field table's (app/intake/field_table.h).
#pragma once

#include <array>

namespace persplot::gui {

enum class ControlKind { kButton, kStaticText, kEdit, kCheckBox };

struct ControlLayout {
  const char* name;
  ControlKind kind;
  int left;
  int top;
  int width;
  int height;
  const char* caption;  // buttons, static texts and the check box
  int fontPixelSize;    // static texts; the others use the form's font
};

inline constexpr const char* kPanelCaption =
    "Linear Perspective - Control Panel";
inline constexpr int kPanelLeft = 194;
inline constexpr int kPanelTop = 110;
// The form's outer 345 x 264 less a classic window frame.
inline constexpr int kPanelClientWidth = 337;
inline constexpr int kPanelClientHeight = 230;
inline constexpr int kFormFontPixelSize = 10;

// In the order in which the form declares them.
inline constexpr std::array<ControlLayout, 34> kPanelControls{{
    {"Start_Button", ControlKind::kButton, 276, 162, 40, 20, "Start", 0},
    {"StaticText10", ControlKind::kStaticText, 26, 33, 76, 20, "Perspective", 15},
    {"StaticText14", ControlKind::kStaticText, 159, 33, 39, 20, "Scale", 15},
    {"StaticText15", ControlKind::kStaticText, 159, 59, 20, 20, "x =", 15},
    {"StaticText16", ControlKind::kStaticText, 159, 85, 21, 20, "y =", 15},
    {"EditX1", ControlKind::kEdit, 185, 59, 40, 21, nullptr, 0},
    {"EditX2", ControlKind::kEdit, 231, 59, 39, 21, nullptr, 0},
    {"EditY1", ControlKind::kEdit, 185, 85, 40, 21, nullptr, 0},
    {"EditY2", ControlKind::kEdit, 231, 85, 39, 21, nullptr, 0},
    {"Exit_Button", ControlKind::kButton, 276, 188, 40, 20, "Exit", 0},
    {"StaticText1", ControlKind::kStaticText, 172, 143, 91, 20, "Function Limits", 15},
    {"EditBoundX1", ControlKind::kEdit, 185, 162, 40, 21, nullptr, 0},
    {"EditBoundX2", ControlKind::kEdit, 231, 162, 39, 21, nullptr, 0},
    {"EditBoundY1", ControlKind::kEdit, 185, 188, 40, 21, nullptr, 0},
    {"EditBoundY2", ControlKind::kEdit, 231, 188, 39, 21, nullptr, 0},
    {"StaticText2", ControlKind::kStaticText, 159, 162, 20, 20, "x =", 15},
    {"StaticText3", ControlKind::kStaticText, 159, 188, 21, 20, "y =", 15},
    {"EditRov", ControlKind::kEdit, 59, 7, 241, 21, nullptr, 0},
    {"StaticText4", ControlKind::kStaticText, 13, 7, 38, 20, "f(x,y)=", 15},
    {"StaticText5", ControlKind::kStaticText, 7, 59, 93, 20, "Horizont. angle", 15},
    {"StaticText6", ControlKind::kStaticText, 7, 85, 86, 20, "Vertical angle", 15},
    {"EditAlfa", ControlKind::kEdit, 106, 59, 39, 21, nullptr, 0},
    {"EditBeta", ControlKind::kEdit, 106, 85, 39, 21, nullptr, 0},
    {"StaticText7", ControlKind::kStaticText, 7, 111, 72, 20, "Center Dist.", 15},
    {"EditD", ControlKind::kEdit, 106, 111, 39, 21, nullptr, 0},
    {"StaticText8", ControlKind::kStaticText, 218, 33, 106, 20, "No. of Segments.", 15},
    {"EditSegmX", ControlKind::kEdit, 276, 59, 40, 21, nullptr, 0},
    {"EditSegmY", ControlKind::kEdit, 276, 85, 40, 21, nullptr, 0},
    {"StaticText12", ControlKind::kStaticText, 8, 136, 32, 20, "Light", 13},
    {"EditAlfaLight", ControlKind::kEdit, 106, 162, 41, 21, nullptr, 0},
    {"EditBetaLight", ControlKind::kEdit, 106, 188, 41, 21, nullptr, 0},
    {"StaticText13", ControlKind::kStaticText, 7, 163, 93, 20, "Horizont. angle", 15},
    {"StaticText17", ControlKind::kStaticText, 7, 189, 86, 20, "Vertical angle", 15},
    {"CheckBox1", ControlKind::kCheckBox, 184, 120, 97, 17, "Show Edges", 0},
}};

// What a screen reader says of each control that is not a static text (a
// static text says its caption): a name of its own, and what it does. An
// edit field's name is its caption in the field table ("Scale x (from)"):
// its label ("x =") names three more.
struct AccessibleText {
  const char* name;
  const char* accessibleName;  // nullptr for an edit field
  const char* description;
};

inline constexpr std::array<AccessibleText, 19> kAccessibleTexts{{
    {"Start_Button", "Start", "Draws the surface of the fields as they stand"},
    {"Exit_Button", "Exit", "Ends the program"},
    {"CheckBox1", "Show Edges", "Draws the edges of the cells"},
    {"EditRov", nullptr, "The formula of z in x and y"},
    {"EditX1", nullptr, "Scale: the picture window's x, from"},
    {"EditX2", nullptr, "Scale: the picture window's x, to"},
    {"EditY1", nullptr, "Scale: the picture window's y, from"},
    {"EditY2", nullptr,
     "Scale: the picture window's y, to; set from the other three"},
    {"EditSegmX", nullptr, "Segments along x"},
    {"EditSegmY", nullptr, "Segments along y"},
    {"EditBoundX1", nullptr, "Function Limits: x, from"},
    {"EditBoundX2", nullptr, "Function Limits: x, to"},
    {"EditBoundY1", nullptr, "Function Limits: y, from"},
    {"EditBoundY2", nullptr, "Function Limits: y, to"},
    {"EditAlfa", nullptr,
     "Perspective: the horizontal angle of the eye, in degrees"},
    {"EditBeta", nullptr,
     "Perspective: the vertical angle of the eye, in degrees"},
    {"EditD", nullptr,
     "Perspective: the eye's distance from the origin"},
    {"EditAlfaLight", nullptr,
     "Light: the horizontal angle of the light, in degrees"},
    {"EditBetaLight", nullptr,
     "Light: the vertical angle of the light, in degrees"},
}};

// The Tab key's order; EditY2 is passed over while it is disabled.
inline constexpr std::array<const char*, 19> kTabOrder{{
    "Start_Button", "EditX1", "EditX2", "EditY1", "EditY2", "Exit_Button",
    "EditBoundX1", "EditBoundX2", "EditBoundY1", "EditBoundY2", "EditRov",
    "EditAlfa", "EditBeta", "EditD", "EditSegmX", "EditSegmY",
    "EditAlfaLight", "EditBetaLight", "CheckBox1",
}};

// Leaving one of these runs SetY2.
inline constexpr std::array<const char*, 4> kSetY2Fields{{
    "EditX1", "EditX2", "EditY1", "EditBoundX1",
}};

}  // namespace persplot::gui
