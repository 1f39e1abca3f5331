// What a screen reader finds, through Qt's accessibility interface: every
// control of the panel by its label's text, controls with the same label
// told apart by their descriptions, and the view's picture described.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QWheelEvent>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/control_panel_form.h"
#include "gui/image_view.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_support.h"

using namespace persplot::gui;
using namespace persplot::gui::testing;

namespace {

QString Spoken(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (!accessible) qFatal("no accessible interface");
  return accessible->text(text);
}

}  // namespace

class AccessibilityTest : public QObject, PanelFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void everyControlHasAName();
  void controlsAreNamedByTheirLabels_data();
  void controlsAreNamedByTheirLabels();
  void controlsWithOneLabelAreToldApart();
  void viewDescribesThePictureOnScreen();

 private:
  QLineEdit* Field(const char* name) { return Find<QLineEdit>(*panel_, name); }
  QString ViewDescription() {
    return Spoken(panel_->View()->Image(), QAccessible::Description);
  }

};

void AccessibilityTest::init() {
  QVERIFY(OpenPanel());
}

void AccessibilityTest::cleanup() {
  ClosePanel();
}

// Static texts say their captions; every other control has a name too.
void AccessibilityTest::everyControlHasAName() {
  for (const ControlLayout& layout : kPanelControls) {
    QWidget* control = Find<QWidget>(*panel_, layout.name);
    const QString name = Spoken(control, QAccessible::Name);
    QVERIFY2(!name.isEmpty(), layout.name);
    if (layout.kind == ControlKind::kStaticText) {
      QCOMPARE(name, QString::fromUtf8(layout.caption));
    }
  }
}

void AccessibilityTest::controlsAreNamedByTheirLabels_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("described");  // a word of its description
  QTest::newRow("formula") << "EditRov" << "f(x,y)" << "formula";
  QTest::newRow("window x from") << "EditX1" << "x =" << "window";
  QTest::newRow("window y to") << "EditY2" << "y =" << "window";
  QTest::newRow("domain x from") << "EditBoundX1" << "x =" << "Function Limits";
  QTest::newRow("domain y to") << "EditBoundY2" << "y =" << "Function Limits";
  QTest::newRow("segments x") << "EditSegmX" << "No. of Segments." << "along x";
  QTest::newRow("segments y") << "EditSegmY" << "No. of Segments." << "along y";
  QTest::newRow("eye horizontal") << "EditAlfa" << "Horizont. angle" << "eye";
  QTest::newRow("eye vertical") << "EditBeta" << "Vertical angle" << "eye";
  QTest::newRow("distance") << "EditD" << "Center Dist." << "distance";
  QTest::newRow("light horizontal") << "EditAlfaLight" << "Horizont. angle" << "light";
  QTest::newRow("light vertical") << "EditBetaLight" << "Vertical angle" << "light";
  QTest::newRow("start") << "Start_Button" << "Start" << "Draws";
  QTest::newRow("exit") << "Exit_Button" << "Exit" << "Ends";
  QTest::newRow("edges") << "CheckBox1" << "Show Edges" << "edges";
}

void AccessibilityTest::controlsAreNamedByTheirLabels() {
  QFETCH(QString, control);
  QFETCH(QString, name);
  QFETCH(QString, described);
  QWidget* widget = Find<QWidget>(*panel_, control.toUtf8().constData());
  QCOMPARE(Spoken(widget, QAccessible::Name), name);
  const QString description = Spoken(widget, QAccessible::Description);
  QVERIFY2(description.contains(described), qPrintable(description));
}

// "x =" names four fields, "Horizont. angle" two, ...: each of them says
// which it is.
void AccessibilityTest::controlsWithOneLabelAreToldApart() {
  QMap<QString, QStringList> descriptionsByName;
  for (const ControlLayout& layout : kPanelControls) {
    if (layout.kind == ControlKind::kStaticText) continue;
    QWidget* control = Find<QWidget>(*panel_, layout.name);
    const QString description = Spoken(control, QAccessible::Description);
    QVERIFY2(!description.isEmpty(), layout.name);
    descriptionsByName[Spoken(control, QAccessible::Name)] << description;
  }
  QCOMPARE(descriptionsByName.value("x =").size(), 4);
  QCOMPARE(descriptionsByName.value("Horizont. angle").size(), 2);
  for (auto entry = descriptionsByName.cbegin();
       entry != descriptionsByName.cend(); ++entry) {
    QStringList distinct = entry.value();
    distinct.removeDuplicates();
    QVERIFY2(distinct.size() == entry.value().size(), qPrintable(entry.key()));
  }
}

void AccessibilityTest::viewDescribesThePictureOnScreen() {
  QCOMPARE(Spoken(panel_->View()->Image(), QAccessible::Name),
           QString("Picture"));
  QVERIFY2(ViewDescription().startsWith("Empty"), qPrintable(ViewDescription()));
  QVERIFY(StartAndWait(*panel_));
  QString description = ViewDescription();
  for (const char* part :
       {"Classic picture of z = -4*exp(-x^2-y^2)", "horizontal angle 20",
        "vertical angle 30", "distance 7", "light at horizontal angle 60"}) {
    QVERIFY2(description.contains(part), qPrintable(description));
  }
  QVERIFY2(!description.contains("axes"), qPrintable(description));

  ViewWindow* view = panel_->View();
  view->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  view->AxesAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  view->HeightColoursAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  description = ViewDescription();
  for (const char* part : {"Modern picture of z = -4*exp(-x^2-y^2)",
                           "With axes", "coloured by height (viridis)"}) {
    QVERIFY2(description.contains(part), qPrintable(description));
  }

  // It follows the fields of each new picture, and says when there is none.
  Field("EditRov")->setText("x*y");
  Field("EditAlfa")->setText("135");
  QVERIFY(StartAndWait(*panel_));
  description = ViewDescription();
  QVERIFY2(description.contains("z = x*y") &&
               description.contains("horizontal angle 135"),
           qPrintable(description));
  // An arrow key's frame leaves it alone; the settled picture's angle
  // follows.
  ImageView* image = view->Image();
  QTest::keyClick(image, Qt::Key_Right);
  QCOMPARE(Field("EditAlfa")->text(), QString("130"));
  QTRY_VERIFY2(ViewDescription().contains("horizontal angle 130"),
               qPrintable(ViewDescription()));

  Field("EditRov")->setText("x+(");
  QVERIFY(StartAndWait(*panel_));
  QCOMPARE(presenter_->boxes.size(), std::size_t{1});
  QVERIFY2(ViewDescription().startsWith("Modern picture, empty"),
           qPrintable(ViewDescription()));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
