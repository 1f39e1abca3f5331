// The control panel's section for the modern formula's parameters: a row
// for each, with its name, a slider, the value, and the slider's range
// (from, to, step), all editable. Moving a slider asks for a new picture
// at once, frame after frame, as turning with the mouse does.
#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "graph3d/expr/modern_compiler.h"
#include "gui/parameter_range.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;

namespace persplot::gui {

class ParameterSliders : public QWidget {
  Q_OBJECT

 public:
  explicit ParameterSliders(QWidget* parent = nullptr);

  // A row for each of `names`, in this order. A name seen before keeps its
  // value and range, also after its row was gone for a while; a new one
  // starts at kNewParameterValue with DefaultParameterRange.
  void SetParameters(const std::vector<std::string>& names);
  // Gives a parameter its value (a plot file's), with the default range
  // for it unless the present range holds it.
  void SetValue(const std::string& name, double value);
  // The values of the parameters that have rows.
  graph3d::ParameterValues Values() const;
  std::vector<std::string> Names() const { return names_; }
  ParameterRange Range(const std::string& name) const;

  // The controls of a row, by the parameter's name; null when it has none.
  QSlider* Slider(const std::string& name) const;
  QLineEdit* ValueBox(const std::string& name) const;

 signals:
  // A value changes while the slider is held: draw it as a frame.
  void valueMoved();
  // A value changed for good (slider let go, keys, typed): draw it whole.
  void valueSettled();

 private:
  struct Parameter {
    double value = kNewParameterValue;
    ParameterRange range = DefaultParameterRange(kNewParameterValue);
  };
  struct Row {
    QLabel* name = nullptr;
    QSlider* slider = nullptr;
    QLineEdit* value = nullptr;
    QLineEdit* min = nullptr;
    QLineEdit* max = nullptr;
    QLineEdit* step = nullptr;
  };

  void Rebuild();
  void ShowParameter(const std::string& name);
  void SliderMoved(const std::string& name, int position);
  void ValueTyped(const std::string& name);
  void RangeTyped(const std::string& name);

  QGridLayout* grid_;
  std::vector<std::string> names_;
  std::map<std::string, Parameter> parameters_;  // every name seen
  std::map<std::string, Row> rows_;
};

}  // namespace persplot::gui
