// What a screen reader finds, through Qt's accessibility interface: every
// control of the panel by a name of its own, the panel a frame, nothing
// hidden in the windows, and the view's picture described.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenuBar>
#include <QStatusBar>
#include <QApplication>
#include <QWheelEvent>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include "gui/control_panel.h"
#include "gui/control_panel_form.h"
#include "gui/image_view.h"
#include "gui/view_window.h"
#include "tests/gui/gui_test_main.h"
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
  void panelIsAFrame();
  void hiddenWidgetsAreNotExposed();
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
  QTest::newRow("formula") << "EditRov" << "f(x,y)=" << "formula";
  QTest::newRow("window x from") << "EditX1" << "Scale x (from)" << "window";
  QTest::newRow("window x to") << "EditX2" << "Scale x (to)" << "window";
  QTest::newRow("window y from") << "EditY1" << "Scale y (from)" << "window";
  QTest::newRow("window y to") << "EditY2" << "Scale y (to)" << "window";
  QTest::newRow("domain x from")
      << "EditBoundX1" << "Function Limits x (from)" << "Function Limits";
  QTest::newRow("domain x to")
      << "EditBoundX2" << "Function Limits x (to)" << "Function Limits";
  QTest::newRow("domain y from")
      << "EditBoundY1" << "Function Limits y (from)" << "Function Limits";
  QTest::newRow("domain y to")
      << "EditBoundY2" << "Function Limits y (to)" << "Function Limits";
  QTest::newRow("segments x") << "EditSegmX" << "No. of Segments (x)" << "along x";
  QTest::newRow("segments y") << "EditSegmY" << "No. of Segments (y)" << "along y";
  QTest::newRow("eye horizontal") << "EditAlfa" << "Horizont. angle" << "eye";
  QTest::newRow("eye vertical") << "EditBeta" << "Vertical angle" << "eye";
  QTest::newRow("distance") << "EditD" << "Center Dist." << "distance";
  QTest::newRow("light horizontal")
      << "EditAlfaLight" << "Light: Horizont. angle" << "light";
  QTest::newRow("light vertical")
      << "EditBetaLight" << "Light: Vertical angle" << "light";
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

// "x =" labels four fields, "Horizont. angle" two, ...: each control's
// name is its own, and each says what it does.
void AccessibilityTest::controlsWithOneLabelAreToldApart() {
  QMap<QString, QString> controlByName;
  for (const ControlLayout& layout : kPanelControls) {
    if (layout.kind == ControlKind::kStaticText) continue;
    QWidget* control = Find<QWidget>(*panel_, layout.name);
    QVERIFY2(!Spoken(control, QAccessible::Description).isEmpty(), layout.name);
    const QString name = Spoken(control, QAccessible::Name);
    QVERIFY2(!controlByName.contains(name),
             qPrintable(name + " names " + controlByName.value(name) +
                        " and " + layout.name));
    controlByName[name] = layout.name;
  }
}

// A window of its own, named by its caption; docked in the modern
// window, a pane of it.
void AccessibilityTest::panelIsAFrame() {
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(panel_);
  QCOMPARE(panel->role(), QAccessible::Window);
  QCOMPARE(panel->text(QAccessible::Name), panel_->windowTitle());
  QVERIFY(panel->childCount() > 0);
  panel_->View()->ModernAction()->trigger();
  QVERIFY(WaitForPicture(*panel_));
  QVERIFY(!panel_->isWindow());
  QCOMPARE(panel->role(), QAccessible::Pane);
}

namespace {

// Every interface under `accessible`, and whether each is on screen; a
// menu bar's menus are not looked into.
void Walk(QAccessibleInterface* accessible, QStringList& hidden,
          QList<QObject*>& objects) {
  for (int i = 0; i < accessible->childCount(); ++i) {
    QAccessibleInterface* child = accessible->child(i);
    if (!child) continue;
    objects << child->object();
    // Widgets only: the cells of a table (with no object of their own) are
    // Qt's, which lists a hidden header's too, marked invisible.
    if (child->object() != nullptr && child->state().invisible) {
      hidden << QString::fromUtf8(child->object()->metaObject()->className()) +
                    " " + child->text(QAccessible::Name);
    }
    QCOMPARE(accessible->indexOfChild(child), i);
    // A menu is hidden until it opens.
    if (!qobject_cast<QMenuBar*>(child->object())) Walk(child, hidden, objects);
  }
}

}  // namespace

// The classic picture's menu bar, status line and dock are hidden: a
// screen reader must not find them laid over the picture.
void AccessibilityTest::hiddenWidgetsAreNotExposed() {
  ViewWindow* view = panel_->View();
  for (const bool modern : {false, true}) {
    if (modern) {
      view->ModernAction()->trigger();
      QVERIFY(WaitForPicture(*panel_));
    }
    for (QWidget* window : {static_cast<QWidget*>(view),
                            static_cast<QWidget*>(panel_)}) {
      QStringList hidden;
      QList<QObject*> objects;
      Walk(QAccessible::queryAccessibleInterface(window), hidden, objects);
      QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(", ")));
      if (window == view) {
        QCOMPARE(objects.contains(view->menuBar()), modern);
        QCOMPARE(objects.contains(view->statusBar()), modern);
        QCOMPARE(objects.contains(view->Image()), true);
      }
    }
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

PERSPLOT_GUI_TEST(accessibility, AccessibilityTest)
#include "accessibility_test.moc"
