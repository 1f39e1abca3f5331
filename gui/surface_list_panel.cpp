/*
 * Holds the list of surfaces as a table and turns it into the texts the modern picture is made
 * from. Each table row has a partner at the same index in `rows_`, which keeps what the cells do
 * not show; reading a row lays the cells over that partner. Row 0 belongs to the formula field,
 * and the panel's own methods never remove it. User edits reach `changed` through the table and
 * the line edits, while code that fills cells blocks the table's signals and leaves the report to
 * its end or its caller.
 */
#include "gui/surface_list_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace persplot::gui {
namespace {

enum Column { kShown, kKind, kFormula, kColumns };

const char* KindText(SurfaceKind kind) {
  return kind == SurfaceKind::kParametric ? "X ; Y ; Z" : "f(x,y)";
}

// A torus to start from: a tube of radius 0.4 runs round a circle of radius 1, so the distance
// from the z axis goes from 0.6 at v = pi to 1.4 at v = 0.
constexpr const char* kNewParametric =
    "(1+0.4*cos(v))*cos(u) ; (1+0.4*cos(v))*sin(u) ; 0.4*sin(v)";

}  // namespace

SurfaceListPanel::SurfaceListPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SurfaceList"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(7, 4, 7, 4);
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("SurfaceTable"));
  table_->setHorizontalHeaderLabels(
      {tr("Shown"), tr("Kind"), tr("Formula")});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setMinimumHeight(90);
  auto* addExplicit = new QPushButton(tr("Add f(x,y)"), this);
  addExplicit->setObjectName(QStringLiteral("AddSurface"));
  auto* addParametric = new QPushButton(tr("Add X ; Y ; Z"), this);
  addParametric->setObjectName(QStringLiteral("AddParametric"));
  auto* remove = new QPushButton(tr("Remove"), this);
  remove->setObjectName(QStringLiteral("RemoveSurface"));
  u_ = new QLineEdit(QString::fromUtf8(kDefaultParameterRange), this);
  u_->setObjectName(QStringLiteral("EditU"));
  v_ = new QLineEdit(QString::fromUtf8(kDefaultParameterRange), this);
  v_->setObjectName(QStringLiteral("EditV"));
  u_->setAccessibleName(tr("u ="));
  u_->setAccessibleDescription(tr("The range of u of parametric surfaces, A:B"));
  v_->setAccessibleName(tr("v ="));
  v_->setAccessibleDescription(tr("The range of v of parametric surfaces, A:B"));
  grid->addWidget(table_, 0, 0, 1, 6);
  grid->addWidget(addExplicit, 1, 0);
  grid->addWidget(addParametric, 1, 1);
  grid->addWidget(remove, 1, 2);
  grid->addWidget(new QLabel(tr("u ="), this), 2, 0);
  grid->addWidget(u_, 2, 1);
  grid->addWidget(new QLabel(tr("v ="), this), 2, 2);
  grid->addWidget(v_, 2, 3, 1, 3);

  // The field's own surface, its formula typed in the field.
  SurfaceTexts field;
  // Row 0 is made before the connections below; the other methods read its cells without a null
  // check.
  AddSurface(field);
  // Enabled alone leaves the cell neither editable nor selectable, since its text comes from
  // ShowFieldFormula or SetSurfaces.
  table_->item(0, kFormula)->setFlags(Qt::ItemIsEnabled);
  table_->item(0, kKind)->setToolTip(tr("The formula field's surface"));

  connect(addExplicit, &QPushButton::clicked, this, [this] {
    SurfaceTexts surface;
    surface.formula = "0";
    AddSurface(surface);
    emit changed();
  });
  connect(addParametric, &QPushButton::clicked, this, [this] {
    SurfaceTexts surface;
    surface.kind = SurfaceKind::kParametric;
    surface.formula = kNewParametric;
    AddSurface(surface);
    emit changed();
  });
  connect(remove, &QPushButton::clicked, this,
          &SurfaceListPanel::RemoveSelected);
  connect(table_, &QTableWidget::itemChanged, this, [this] { emit changed(); });
  connect(u_, &QLineEdit::textChanged, this, [this] { emit changed(); });
  connect(v_, &QLineEdit::textChanged, this, [this] { emit changed(); });
}

void SurfaceListPanel::AddSurface(const SurfaceTexts& surface) {
  // Without the blocker, setItem could emit `changed` while the row still lacks cells and its
  // entry in `rows_`, and a listener calling Surfaces would read both.
  const QSignalBlocker quiet(table_);
  const int row = table_->rowCount();
  table_->insertRow(row);
  auto* shown = new QTableWidgetItem;
  shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  shown->setCheckState(surface.shown ? Qt::Checked : Qt::Unchecked);
  table_->setItem(row, kShown, shown);
  auto* kind = new QTableWidgetItem(QString::fromUtf8(KindText(surface.kind)));
  kind->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  table_->setItem(row, kKind, kind);
  table_->setItem(row, kFormula,
                  new QTableWidgetItem(QString::fromStdString(surface.formula)));
  rows_.push_back(surface);
}

void SurfaceListPanel::RemoveSelected() {
  const int row = table_->currentRow();
  // currentRow is -1 when there is no current cell, so this covers that case as well.
  if (row <= 0) return;  // the field's surface stays; hide it instead
  table_->removeRow(row);
  // The same index leaves both lists, so the rows below keep their own domain, colour and label.
  rows_.erase(rows_.begin() + row);
  emit changed();
}

void SurfaceListPanel::ShowFieldFormula(const QString& formula) {
  const QSignalBlocker quiet(table_);
  table_->item(0, kFormula)->setText(formula);
}

// The cells win for the shown flag and the formula, which the user may have edited since; the kind
// and the rest come from `rows_`.
SurfaceTexts SurfaceListPanel::RowSurface(int row) const {
  SurfaceTexts surface = rows_[static_cast<std::size_t>(row)];
  surface.shown = table_->item(row, kShown)->checkState() == Qt::Checked;
  surface.formula = table_->item(row, kFormula)->text().toStdString();
  return surface;
}

std::vector<SurfaceTexts> SurfaceListPanel::Surfaces(
    const std::string& fieldFormula) const {
  std::vector<SurfaceTexts> surfaces;
  for (int row = 0; row < table_->rowCount(); ++row) {
    surfaces.push_back(RowSurface(row));
  }
  // Row 0 is always there, so front() is valid; the text passed in replaces whatever its cell
  // shows.
  surfaces.front().formula = fieldFormula;
  if (!NeedsMesh(surfaces)) return {};
  return surfaces;
}

std::string SurfaceListPanel::U() const { return u_->text().toStdString(); }
std::string SurfaceListPanel::V() const { return v_->text().toStdString(); }

void SurfaceListPanel::SetSurfaces(const std::vector<SurfaceTexts>& surfaces,
                                   const std::string& u, const std::string& v) {
  {
    // Blocked for the whole rebuild, so that listeners get one `changed` at the end and not one
    // per cell of a half-built list.
    const QSignalBlocker quiet(table_);
    while (table_->rowCount() > 1) table_->removeRow(1);
    rows_.resize(1);
    rows_.front() = SurfaceTexts{};
    fieldFormula_.clear();
    // Index of the first surface that becomes an added row. A list starting with an explicit
    // surface gives that one to row 0 and goes on at 1; a list of one parametric surface stays at
    // 0, so row 0 is unticked and the surface lands in row 1. An empty list leaves row 0 alone and
    // shown.
    std::size_t first = 0;
    const bool fieldSurface =
        !surfaces.empty() && surfaces.front().kind == SurfaceKind::kExplicit;
    if (fieldSurface) {
      rows_.front() = surfaces.front();
      fieldFormula_ = surfaces.front().formula;
      table_->item(0, kFormula)->setText(QString::fromStdString(fieldFormula_));
      first = 1;
    }
    table_->item(0, kShown)->setCheckState(
        !fieldSurface || surfaces.front().shown ? Qt::Checked : Qt::Unchecked);
    if (!fieldSurface && !surfaces.empty()) {
      table_->item(0, kShown)->setCheckState(Qt::Unchecked);
    }
    for (std::size_t k = first; k < surfaces.size(); ++k) AddSurface(surfaces[k]);
  }
  const QSignalBlocker quietU(u_);
  const QSignalBlocker quietV(v_);
  u_->setText(QString::fromStdString(u));
  v_->setText(QString::fromStdString(v));
  emit changed();
}

}  // namespace persplot::gui
