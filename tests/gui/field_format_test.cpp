// Numbers written back into the fields after a turn, a zoom or a fit: short
// texts that the panel reads back as (nearly) the number meant, so that
// Start afterwards draws what the turn showed.
#include <QTest>
#include <cmath>
#include <string>

#include "app/intake/field_reading.h"
#include "gui/field_format.h"
#include "gui/view_turn.h"
#include "tests/gui/gui_test_main.h"

using namespace persplot;
using namespace persplot::gui;

class FieldFormatTest : public QObject {
  Q_OBJECT

 private slots:
  void numbersGetShortTexts_data();
  void numbersGetShortTexts();
  void textsReadBackAsTheNumber_data();
  void textsReadBackAsTheNumber();
  void wheelNotchesUndoEachOther();
};

void FieldFormatTest::numbersGetShortTexts_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("whole") << 20.0 << "20";
  QTest::newRow("half a degree") << 19.5 << "19.5";
  QTest::newRow("negative") << -45.0 << "-45";
  QTest::newRow("a notch of the wheel") << 7 / 1.1 << "6.363636";
  QTest::newRow("rounding error of a sum") << 0.1 + 0.2 << "0.3";
  QTest::newRow("minus zero") << -0.0 << "0";
  QTest::newRow("rounds to minus zero") << -1e-7 << "-1e-07";
  QTest::newRow("tiny") << 2.5e-5 << "2.5e-05";
  QTest::newRow("huge") << 3e20 << "3e+20";
  QTest::newRow("large but plain") << 123456789.25 << "123456789.25";
}

void FieldFormatTest::numbersGetShortTexts() {
  QFETCH(double, value);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdString(FormatFieldNumber(value)), text);
}

void FieldFormatTest::textsReadBackAsTheNumber_data() {
  QTest::addColumn<double>("value");
  for (double value : {0.5, 359.5, -89.5, 6.3636363636, 1e-9, 4.2e-4, 7e15,
                       -1234.5678912, 1e300}) {
    QTest::addRow("%g", value) << value;
  }
}

void FieldFormatTest::textsReadBackAsTheNumber() {
  QFETCH(double, value);
  const std::string text = FormatFieldNumber(value);
  const double read = ReadFieldValue(text, FieldReading::kFull);
  QVERIFY2(IsPlainNumber(text), text.c_str());
  QVERIFY2(std::fabs(read - value) <= 5e-7 * std::max(1.0, std::fabs(value)),
           text.c_str());
  // Written again, the text stays as it is: turning from it is stable.
  QCOMPARE(FormatFieldNumber(read), text);
}

// A notch away and one back: the eye where it was, to the field's six
// decimals.
void FieldFormatTest::wheelNotchesUndoEachOther() {
  double distance = 7.0;
  for (int notch = 0; notch < 25; ++notch) {
    distance = ReadFieldValue(FormatFieldNumber(ZoomDistance(distance, 1)),
                              FieldReading::kFull);
  }
  for (int notch = 0; notch < 25; ++notch) {
    distance = ReadFieldValue(FormatFieldNumber(ZoomDistance(distance, -1)),
                              FieldReading::kFull);
  }
  QVERIFY2(std::fabs(distance - 7.0) < 1e-4, qPrintable(QString::number(distance)));
}

PERSPLOT_GUI_TEST(field_format, FieldFormatTest)
#include "field_format_test.moc"
