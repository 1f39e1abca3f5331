// The control panel's list of surfaces for the modern picture: the formula
// field's surface first, then any added, explicit (f(x,y)) or parametric
// (X ; Y ; Z in u and v), each shown or hidden, with the ranges of u and v.
// With the field's surface alone and shown, the picture is the one-surface
// picture as before.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/intake/surface_list.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace persplot::gui {

class SurfaceListPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SurfaceListPanel(QWidget* parent = nullptr);

  // The surfaces to draw together, the field's first (its formula
  // `fieldFormula`); empty when the field's surface is the only one and
  // shown.
  std::vector<SurfaceTexts> Surfaces(const std::string& fieldFormula) const;
  std::string U() const;
  std::string V() const;

  // Shows a plot file's list: the first surface, when explicit, is the
  // field's (its formula goes to the field, which the caller sets from
  // FieldFormula); the rest become rows. Ranges as given.
  void SetSurfaces(const std::vector<SurfaceTexts>& surfaces,
                   const std::string& u, const std::string& v);
  // The field's formula after SetSurfaces, when the list named one.
  const std::string& FieldFormula() const { return fieldFormula_; }

  // Adds a row of this kind with this formula; its own domain, colour and
  // label ride along unseen.
  void AddSurface(const SurfaceTexts& surface);
  void RemoveSelected();
  // Mirrors the formula field in the first row.
  void ShowFieldFormula(const QString& formula);

  QTableWidget* Table() const { return table_; }

 signals:
  // A surface was added, removed, shown, hidden or edited.
  void changed();

 private:
  SurfaceTexts RowSurface(int row) const;

  QTableWidget* table_ = nullptr;
  QLineEdit* u_ = nullptr;
  QLineEdit* v_ = nullptr;
  // What each row carries beyond its cells, by row.
  std::vector<SurfaceTexts> rows_;
  std::string fieldFormula_;
};

}  // namespace persplot::gui
