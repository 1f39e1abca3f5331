// The sliders of the modern formula's parameters: a row for each parameter
// the formula names, a sensible range to start with, and a picture drawn
// again as a slider moves, the command line's picture of the same values.
#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/parameter_range.h"
#include "gui/parameter_sliders.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

namespace {

QImage AsRgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

class SlidersTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void defaultRange_data();
  void defaultRange();
  void positionsCoverTheRange();
  void aRowForEachParameterOfTheModernFormula();
  void movingASliderRedrawsAsTheCommandLineDraws();
  void aValueTypedBeyondTheRangeStretchesIt();

 private:
  void SwitchToModern();
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(*panel_, name); }
  const QImage& Picture() { return panel_->View()->Picture(); }
};

void SlidersTest::init() { QVERIFY(OpenPanel()); }
void SlidersTest::cleanup() { ClosePanel(); }

void SlidersTest::SwitchToModern() {
  panel_->View()->resize(420, 320);
  panel_->View()->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
}

void SlidersTest::defaultRange_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<double>("min");
  QTest::addColumn<double>("max");
  QTest::addColumn<double>("step");
  QTest::newRow("new") << kNewParameterValue << -5.0 << 5.0 << 0.1;
  QTest::newRow("0") << 0.0 << -5.0 << 5.0 << 0.1;
  QTest::newRow("-4") << -4.0 << -5.0 << 5.0 << 0.1;
  QTest::newRow("250") << 250.0 << 0.0 << 500.0 << 5.0;
  QTest::newRow("-0.5e6") << -0.5e6 << -1e6 << 0.0 << 1e4;
  QTest::newRow("1e308") << 1e308 << 0.0 << 1e308 << 1e306;
}

// The value lies inside, with room on both sides where it can.
void SlidersTest::defaultRange() {
  QFETCH(double, value);
  QFETCH(double, min);
  QFETCH(double, max);
  QFETCH(double, step);
  const ParameterRange range = DefaultParameterRange(value);
  QCOMPARE(range.min, min);
  QCOMPARE(range.max, max);
  QCOMPARE(range.step, step);
  QVERIFY(range.Valid());
  QVERIFY(range.min <= value && value <= range.max);
}

void SlidersTest::positionsCoverTheRange() {
  struct Case {
    ParameterRange range;
    std::int32_t last;
  };
  const Case cases[] = {
      {{-5, 5, 0.1}, 100},
      {{0, 1, 0.3}, 4},  // 0, 0.3, 0.6, 0.9 and 1 itself
      {{0, 1e9, 1e-9}, ParameterRange::kMostPositions},
      {{2, 1, 0.1}, 0},  // no range
  };
  for (const Case& c : cases) {
    QCOMPARE(c.range.LastPosition(), c.last);
    if (c.last == 0) continue;
    QCOMPARE(c.range.ValueAt(0), c.range.min);
    QCOMPARE(c.range.ValueAt(c.last), c.range.max);
    double previous = c.range.min;
    for (std::int32_t p = 1; p <= c.last; p += std::max(1, c.last / 50)) {
      const double value = c.range.ValueAt(p);
      QVERIFY(value > previous && value <= c.range.max);
      QCOMPARE(c.range.PositionOf(value), p);
      previous = value;
    }
  }
}

void SlidersTest::aRowForEachParameterOfTheModernFormula() {
  ParameterSliders* sliders = panel_->Sliders();
  Field("EditRov")->setText("a*x + B*y");
  QVERIFY(!sliders->isVisible());  // the classic language has none
  SwitchToModern();
  QCOMPARE(sliders->Names(), (std::vector<std::string>{"a", "b"}));
  QVERIFY(sliders->isVisible());
  QVERIFY(sliders->Slider("a") && sliders->Slider("b"));
  QCOMPARE(sliders->ValueBox("a")->text(), QString("1"));
  const int panelHeight = panel_->height();

  // A value is kept while its name goes and comes back; a formula that
  // does not compile leaves the rows as they were.
  sliders->Slider("a")->setValue(sliders->Range("a").PositionOf(2.5));
  QCOMPARE(sliders->Values().at("a"), 2.5);
  Field("EditRov")->setText("w*x + (");
  QCOMPARE(sliders->Names(), (std::vector<std::string>{"a", "b"}));
  Field("EditRov")->setText("w*x");
  QCOMPARE(sliders->Names(), (std::vector<std::string>{"w"}));
  QVERIFY(panel_->height() < panelHeight);
  Field("EditRov")->setText("sin(a) + w");
  QCOMPARE(sliders->Values().at("a"), 2.5);
  Field("EditRov")->setText("x*y");
  QVERIFY(!sliders->isVisible());
}

void SlidersTest::movingASliderRedrawsAsTheCommandLineDraws() {
  Field("EditRov")->setText("a * sin(w*x) * cos(y)");
  SwitchToModern();
  QVERIFY(presenter_->boxes.empty());
  ParameterSliders* sliders = panel_->Sliders();
  QSlider* w = sliders->Slider("w");
  QVERIFY(w);
  auto expected = [&](const char* value) {
    return AsRgb(CliPicture(
        panel_->ReadEditFields(),
        {"--modern", "--size",
         QStringLiteral("%1x%2").arg(Picture().width()).arg(Picture().height()),
         "--set=a=1", QStringLiteral("--set=w=%1").arg(value)}));
  };
  // Held and moved: a frame of the new value, before the slider is let go.
  QSignalSpy shown(panel_, &TControl_Panel::pictureShown);
  w->setSliderDown(true);
  w->setValue(sliders->Range("w").PositionOf(1.5));
  QVERIFY(WaitForPicture(*panel_));
  QCOMPARE(shown.count(), 1);
  QCOMPARE(AsRgb(Picture()), expected("1.5"));
  // Moved on and let go: the final picture.
  w->setValue(sliders->Range("w").PositionOf(2.5));
  w->setSliderDown(false);
  QVERIFY(WaitForPicture(*panel_));
  QCOMPARE(sliders->ValueBox("w")->text(), QString("2.5"));
  QVERIFY(presenter_->boxes.empty());
  QCOMPARE(AsRgb(Picture()), expected("2.5"));
}

void SlidersTest::aValueTypedBeyondTheRangeStretchesIt() {
  Field("EditRov")->setText("a*x");
  SwitchToModern();
  ParameterSliders* sliders = panel_->Sliders();
  QLineEdit* value = sliders->ValueBox("a");
  value->setText("12.5");
  QSignalSpy settled(sliders, &ParameterSliders::valueSettled);
  QMetaObject::invokeMethod(value, "editingFinished");
  QCOMPARE(settled.count(), 1);
  QCOMPARE(sliders->Values().at("a"), 12.5);
  QCOMPARE(sliders->Range("a").max, 12.5);
  QCOMPARE(sliders->Slider("a")->value(), sliders->Slider("a")->maximum());
  QVERIFY(WaitForPicture(*panel_));
  // A text that is no number puts the value back.
  value->setText("1,5");
  QMetaObject::invokeMethod(value, "editingFinished");
  QCOMPARE(value->text(), QString("12.5"));
  QCOMPARE(settled.count(), 1);
}

PERSPLOT_GUI_TEST(sliders, SlidersTest)
#include "sliders_test.moc"
