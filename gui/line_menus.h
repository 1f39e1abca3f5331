// The View menu's entries for lines on the modern surface: contour lines
// (none, 5, 10 or 20 levels) and their projection on the floor, and mesh
// lines (none, 10 or 20 each way).
#pragma once

#include <QList>
#include <QObject>

#include "app/modern/surface_lines.h"

class QAction;
class QActionGroup;
class QMenu;

namespace persplot::gui {

class LineMenus : public QObject {
 public:
  // Adds the two submenus and the floor's item to `view`.
  LineMenus(QMenu* view, QObject* parent);

  // The lines checked. Lines set that no item offers (a plot file's
  // levels) stay as they were set while their item, "As Given", is
  // checked.
  SurfaceLines Lines() const;
  void SetLines(const SurfaceLines& lines);
  void SetEnabled(bool enabled);

  // The submenus' items (the floor's is the View menu's own), for the
  // window to hear of the user's choices.
  QList<QAction*> SubmenuActions() const;
  QMenu* ContourMenu() const { return contourMenu_; }
  QMenu* MeshMenu() const { return meshMenu_; }
  QAction* ContourBaseAction() const { return baseAction_; }

 private:
  QMenu* contourMenu_;
  QMenu* meshMenu_;
  QActionGroup* contours_;
  QActionGroup* mesh_;
  QAction* baseAction_;
  QAction* givenContours_;  // "As Given", shown only then
  QAction* givenMesh_;
  SurfaceLines given_;
  bool enabled_ = true;

  // The floor's item is enabled only with contours to project.
  void UpdateFloorItem();
};

}  // namespace persplot::gui
