/*
 * Keeps a value and a slider range for each parameter name and mirrors them in a grid of widgets.
 * The parameter map outlives the rows: SetParameters adds missing names to it and rebuilds the
 * widgets, while the row map holds only what is on screen. An edit by the user goes through
 * SliderMoved, ValueTyped or RangeTyped, which change the stored parameter first and the widgets
 * afterwards. ShowParameter copies the stored state back to a row, and the two signals tell
 * listeners when to fetch Values again.
 */
#include "gui/parameter_sliders.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <optional>

#include "app/intake/number_text.h"
#include "graph3d/fault.h"

namespace persplot::gui {
namespace {

QString NumberText(double value) {
  return QString::fromStdString(ShortestText(value));
}

// The number in the box, or nothing when the text is no number, is not finite or overflows a
// double; callers then keep the old value.
std::optional<double> ReadNumber(const QLineEdit* box) {
  try {
    const std::optional<double> value =
        ParseWellFormedNumber(box->text().toStdString());
    if (value && std::isfinite(*value)) return value;
  } catch (const graph3d::FloatingPointFault&) {
    // beyond the range of a double: no number
  }
  return std::nullopt;
}

QLineEdit* NumberBox(QWidget* parent, const QString& name, int width,
                     const QString& description) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFixedWidth(width);
  box->setAccessibleDescription(description);
  return box;
}

}  // namespace

ParameterSliders::ParameterSliders(QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)) {
  setObjectName(QStringLiteral("ParameterSliders"));
  grid_->setContentsMargins(7, 4, 7, 6);
  grid_->setHorizontalSpacing(4);
  grid_->setVerticalSpacing(3);
  grid_->setColumnStretch(1, 1);
}

void ParameterSliders::SetParameters(const std::vector<std::string>& names) {
  // The order counts too: the same names in another order rebuild the rows. An unchanged list
  // leaves the widgets alone, and with them the keyboard focus and any half-typed text.
  if (names == names_) return;
  names_ = names;
  // try_emplace leaves an existing entry untouched, which is how a returning name gets its old
  // value and range back.
  for (const std::string& name : names_) parameters_.try_emplace(name);
  Rebuild();
}

void ParameterSliders::SetValue(const std::string& name, double value) {
  // Creates the entry for a name not seen yet, so a value may be set before SetParameters gives
  // the name its row.
  Parameter& parameter = parameters_[name];
  parameter.value = value;
  // A value of 7 lies outside -5 ... 5 and gets 0 ... 14 in steps of 0.14; a value of 3 leaves the
  // range as it is. Written as a negation so that NaN, too, falls back to the default range.
  if (!(parameter.range.min <= value && value <= parameter.range.max)) {
    parameter.range = DefaultParameterRange(value);
  }
  ShowParameter(name);
}

graph3d::ParameterValues ParameterSliders::Values() const {
  graph3d::ParameterValues values;
  // at() cannot fail here, since SetParameters enters every name of names_ in the map.
  for (const std::string& name : names_) values[name] = parameters_.at(name).value;
  return values;
}

ParameterRange ParameterSliders::Range(const std::string& name) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? ParameterRange{} : found->second.range;
}

QSlider* ParameterSliders::Slider(const std::string& name) const {
  const auto found = rows_.find(name);
  return found == rows_.end() ? nullptr : found->second.slider;
}

QLineEdit* ParameterSliders::ValueBox(const std::string& name) const {
  const auto found = rows_.find(name);
  return found == rows_.end() ? nullptr : found->second.value;
}

void ParameterSliders::Rebuild() {
  rows_.clear();
  // takeAt hands over the layout item but not its widget, so the two are disposed of separately:
  // the item at once, the widget when control is back in the event loop.
  while (QLayoutItem* item = grid_->takeAt(0)) {
    // Later: the rebuild may run inside one of the row's own signals.
    if (QWidget* control = item->widget()) {
      control->setObjectName(QString());  // no longer found by its name
      control->hide();
      control->deleteLater();
    }
    delete item;
  }
  if (names_.empty()) return;
  // The headings start above the value box; columns 0 and 1, the name and the slider, have none.
  int column = 2;
  for (const QString& heading : {tr("value"), tr("from"), tr("to"), tr("step")}) {
    grid_->addWidget(new QLabel(heading, this), 0, column++, Qt::AlignLeft);
  }
  int line = 1;
  for (const std::string& name : names_) {
    const QString id = QString::fromStdString(name);
    Row row;
    row.name = new QLabel(id, this);
    row.slider = new QSlider(Qt::Horizontal, this);
    row.slider->setObjectName(QStringLiteral("Slider_") + id);
    row.slider->setAccessibleName(tr("Parameter %1").arg(id));
    row.value = NumberBox(this, QStringLiteral("Value_") + id, 62,
                          tr("The value of the parameter %1").arg(id));
    row.min = NumberBox(this, QStringLiteral("From_") + id, 40,
                        tr("The slider of %1 from").arg(id));
    row.max = NumberBox(this, QStringLiteral("To_") + id, 40,
                        tr("The slider of %1 to").arg(id));
    row.step = NumberBox(this, QStringLiteral("Step_") + id, 40,
                         tr("The slider of %1 in steps of").arg(id));
    row.name->setBuddy(row.slider);
    grid_->addWidget(row.name, line, 0);
    grid_->addWidget(row.slider, line, 1);
    grid_->addWidget(row.value, line, 2);
    grid_->addWidget(row.min, line, 3);
    grid_->addWidget(row.max, line, 4);
    grid_->addWidget(row.step, line, 5);
    ++line;
    // The lambdas hold their own copy of the name, because they outlive the loop and must find the
    // parameter by its key on each call.
    connect(row.slider, &QSlider::valueChanged, this,
            [this, name](int position) { SliderMoved(name, position); });
    connect(row.slider, &QSlider::sliderReleased, this,
            &ParameterSliders::valueSettled);
    connect(row.value, &QLineEdit::editingFinished, this,
            [this, name] { ValueTyped(name); });
    for (QLineEdit* box : {row.min, row.max, row.step}) {
      connect(box, &QLineEdit::editingFinished, this,
              [this, name] { RangeTyped(name); });
    }
    // The row must be in the map before ShowParameter, which looks it up there and does nothing
    // for a name without a row.
    rows_[name] = row;
    ShowParameter(name);
  }
}

// The row as the parameter stands, without signals.
void ParameterSliders::ShowParameter(const std::string& name) {
  const auto found = rows_.find(name);
  if (found == rows_.end()) return;
  const Row& row = found->second;
  const Parameter& parameter = parameters_.at(name);
  // Unblocked, setRange and setValue would call SliderMoved, which replaces the value by that of
  // the nearest position: 0.123 in steps of 0.1 from -5 is at position 51 and would turn into 0.1.
  const QSignalBlocker blockSlider(row.slider);
  // The range goes first, as QSlider clamps a value to the range it has at that moment.
  row.slider->setRange(0, parameter.range.LastPosition());
  row.slider->setValue(parameter.range.PositionOf(parameter.value));
  row.value->setText(NumberText(parameter.value));
  row.min->setText(NumberText(parameter.range.min));
  row.max->setText(NumberText(parameter.range.max));
  row.step->setText(NumberText(parameter.range.step));
}

void ParameterSliders::SliderMoved(const std::string& name, int position) {
  Parameter& parameter = parameters_.at(name);
  parameter.value = parameter.range.ValueAt(position);
  const Row& row = rows_.at(name);
  // Only the text follows; the slider is already where the user put it.
  row.value->setText(NumberText(parameter.value));
  // Held: a frame; keys and clicks beside the handle move it for good.
  if (row.slider->isSliderDown()) {
    emit valueMoved();
  } else {
    emit valueSettled();
  }
}

void ParameterSliders::ValueTyped(const std::string& name) {
  Parameter& parameter = parameters_.at(name);
  const std::optional<double> value = ReadNumber(rows_.at(name).value);
  // Compared before the value is overwritten. editingFinished also comes when the box merely loses
  // the focus, and that must not cause a new picture.
  const bool changed = value && *value != parameter.value;
  if (value) {
    parameter.value = *value;
    // The range stretches to a value typed beyond it.
    ParameterRange& range = parameter.range;
    // Typing 8 into -5 ... 5 makes it -5 ... 8 with the step kept at 0.1, hence 130 as the last
    // position.
    if (*value < range.min) range.min = *value;
    if (*value > range.max) range.max = *value;
    // Stretching can make the width overflow a double; the range then starts afresh around the
    // value.
    if (!range.Valid()) range = DefaultParameterRange(*value);
  }
  // Also puts the last good value back when the text could not be read.
  ShowParameter(name);
  if (changed) emit valueSettled();
}

void ParameterSliders::RangeTyped(const std::string& name) {
  Parameter& parameter = parameters_.at(name);
  const Row& row = rows_.at(name);
  const std::optional<double> min = ReadNumber(row.min);
  const std::optional<double> max = ReadNumber(row.max);
  const std::optional<double> step = ReadNumber(row.step);
  // The three boxes are taken together or not at all: from 5 to -5 is refused and leaves the old
  // range. The value itself stays, even outside the new range, where the slider stands at the
  // nearer end; so no signal is sent.
  if (min && max && step) {
    const ParameterRange typed{*min, *max, *step};
    if (typed.Valid()) parameter.range = typed;
  }
  ShowParameter(name);  // a range that is none shows the last one again
}

}  // namespace persplot::gui
