/*
 * Offers contour and mesh counts as exclusive menu items and converts between the checked items
 * and a SurfaceLines value. SetLines() checks the matching items and Lines() reads them back. A
 * value the menus do not list is kept in given_ and represented by a normally hidden "As Given"
 * item, so it survives the round trip.
 */
#include "gui/line_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace persplot::gui {
namespace {

constexpr int kContourCounts[] = {5, 10, 20};
constexpr int kMeshCounts[] = {10, 20};

// A group of radio items, "None" (0) and one for each count, the count in
// each item's data.
template <std::size_t N>
QActionGroup* CountItems(QMenu* menu, const int (&counts)[N], QObject* parent) {
  auto* group = new QActionGroup(parent);
  QAction* none = new QAction(QObject::tr("&None"), group);
  none->setData(0);
  for (const int count : counts) {
    QAction* item = new QAction(QString::number(count), group);
    item->setData(count);
  }
  for (QAction* item : group->actions()) item->setCheckable(true);
  // One item must be checked from the start, since Lines() dereferences checkedAction(); the
  // exclusive group then keeps it so.
  none->setChecked(true);
  menu->addActions(group->actions());
  return group;
}

QAction* GivenItem(QMenu* menu, QActionGroup* group) {
  QAction* item = new QAction(QObject::tr("As &Given"), group);
  item->setCheckable(true);
  // Matches none of the listed counts; Lines() takes the value from given_ when this item is
  // checked.
  item->setData(-1);
  item->setVisible(false);
  menu->addAction(item);
  return item;
}

// Checks the item of `count`; false when there is none.
bool CheckCount(QActionGroup* group, int count) {
  for (QAction* item : group->actions()) {
    if (item->data().toInt() == count) {
      item->setChecked(true);
      return true;
    }
  }
  return false;
}

}  // namespace

LineMenus::LineMenus(QMenu* view, QObject* parent) : QObject(parent) {
  contourMenu_ = view->addMenu(tr("&Contour Lines"));
  contours_ = CountItems(contourMenu_, kContourCounts, this);
  givenContours_ = GivenItem(contourMenu_, contours_);
  baseAction_ = view->addAction(tr("Contours on the &Floor"));
  baseAction_->setCheckable(true);
  meshMenu_ = view->addMenu(tr("&Mesh Lines"));
  mesh_ = CountItems(meshMenu_, kMeshCounts, this);
  givenMesh_ = GivenItem(meshMenu_, mesh_);
  // This fires for the user's choices but not for setChecked(), so SetLines() updates the floor
  // item itself.
  connect(contours_, &QActionGroup::triggered, this,
          [this] { UpdateFloorItem(); });
  UpdateFloorItem();
}

void LineMenus::UpdateFloorItem() {
  // The floor shows the contours' projection: without contours there is
  // nothing to put there. The item keeps its check for when they return.
  const SurfaceLines lines = Lines();
  const bool contours = lines.contourCount > 0 || !lines.contourLevels.empty();
  baseAction_->setEnabled(enabled_ && contours);
}

SurfaceLines LineMenus::Lines() const {
  SurfaceLines lines;
  if (givenContours_->isChecked()) {
    lines.contourCount = given_.contourCount;
    lines.contourLevels = given_.contourLevels;
  } else {
    lines.contourCount = contours_->checkedAction()->data().toInt();
  }
  lines.contourBase = baseAction_->isChecked();
  lines.mesh = givenMesh_->isChecked() ? given_.mesh
                                       : mesh_->checkedAction()->data().toInt();
  return lines;
}

void LineMenus::SetLines(const SurfaceLines& lines) {
  given_ = lines;
  // Explicit levels go to "As Given" whatever the count. Without levels, a count of 10 checks its
  // own item, while 7 finds none, so "As Given" appears and Lines() returns 7 again.
  const bool offered =
      lines.contourLevels.empty() && CheckCount(contours_, lines.contourCount);
  givenContours_->setVisible(!offered);
  if (!offered) givenContours_->setChecked(true);
  baseAction_->setChecked(lines.contourBase);
  const bool meshOffered = CheckCount(mesh_, lines.mesh);
  givenMesh_->setVisible(!meshOffered);
  if (!meshOffered) givenMesh_->setChecked(true);
  UpdateFloorItem();
}

void LineMenus::SetEnabled(bool enabled) {
  enabled_ = enabled;
  contourMenu_->setEnabled(enabled);
  meshMenu_->setEnabled(enabled);
  // The floor item also depends on there being contours, so it is not simply switched along with
  // the menus.
  UpdateFloorItem();
}

QList<QAction*> LineMenus::SubmenuActions() const {
  // Includes the "As Given" items even while hidden, as they belong to the groups.
  return contours_->actions() + mesh_->actions();
}

}  // namespace persplot::gui
