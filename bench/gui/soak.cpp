// The desktop program under a long run of random actions, as a restless
// user would give them: drags, the wheel, Start, the menus' commands,
// window sizes, the renderer, formulas (slow ones too), segment counts and
// saves. Prints the resident memory at action 1,000 and at the end, and
// fails when it grew by more than 10 % in between. scripts/soak.sh builds
// it with AddressSanitizer and runs it.
//   gui_soak [ACTIONS] [SEED]
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "bench/gui/bench_support.h"
#include "gui/control_panel.h"
#include "gui/image_view.h"
#include "gui/view_window.h"

using namespace persplot::gui;
using persplot::Palette;

namespace {

// Boxes are expected here (a formula the user got wrong): counted, never
// shown.
class CountingPresenter : public MessagePresenter {
 public:
  void ShowError(QWidget*, const QString&, const QString&,
                 const QString&) override {
    ++boxes;
  }
  long boxes = 0;
};

const char* const kFormulas[] = {
    "-4*exp(-x^2-y^2)", "sin(x)*cos(y)", "sqrt(1-x^2-y^2)", "ln(y+1)",
    "x^2-y^2",          "1/(x-x)",       "sin x",           "(x",
    "fa(x)",            "1.0000000000000002^2147483647",  // seconds a point
    "abs(x)+abs(y)",    "tan(x*y)",
};
const char* const kSegments[] = {"1", "2", "10", "30", "60", "150", "0", "abc"};

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at,
               Qt::KeyboardModifiers modifiers) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held,
                    modifiers);
  QApplication::sendEvent(target, &event);
}

class Soak {
 public:
  Soak(TControl_Panel& panel, unsigned seed, const QString& folder)
      : panel_(panel), random_(seed), folder_(folder) {}

  void Act() {
    switch (Pick(11)) {
      case 0: Drag(); break;
      case 1: Wheel(); break;
      case 2: Start(); break;
      case 3: Trigger(Pick(2) ? View()->FitAction()
                              : View()->ResetViewAction()); break;
      case 4: Look(); break;
      case 5: View()->resize(200 + Pick(800), 200 + Pick(700)); break;
      case 6: Trigger(Pick(2) ? View()->ModernAction()
                              : View()->ClassicAction()); break;
      case 7: Field("EditRov", kFormulas[Pick(std::size(kFormulas))]); break;
      case 8: Field(Pick(2) ? "EditSegmX" : "EditSegmY",
                    kSegments[Pick(std::size(kSegments))]); break;
      case 9: Save(); break;
      case 10: Field("EditRov", "-4*exp(-x^2-y^2)"); Start(); break;
    }
    // Some time for the worker's answers, as between a user's actions.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1 + Pick(20));
  }

  // Lets the last plot and save end, so that what is measured is what
  // stays.
  void Settle() {
    for (int i = 0; i < 3000 && panel_.Busy(); ++i) QTest::qWait(10);
    QTest::qWait(50);
  }

 private:
  ViewWindow* View() { return panel_.View(); }
  unsigned Pick(std::size_t n) {
    return static_cast<unsigned>(random_() % n);
  }
  void Trigger(QAction* action) {
    if (action != nullptr && action->isEnabled()) action->trigger();
  }
  void Field(const char* name, const char* text) {
    panel_.findChild<QLineEdit*>(name)->setText(QString::fromUtf8(text));
  }
  void Start() {
    QTest::mouseClick(panel_.findChild<QPushButton*>("Start_Button"),
                      Qt::LeftButton);
  }
  void Drag() {
    QWidget* image = View()->Image();
    const Qt::KeyboardModifiers modifiers =
        Pick(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
    QPoint at(10 + Pick(300), 10 + Pick(300));
    SendMouse(image, QEvent::MouseButtonPress, at, modifiers);
    const int moves = 1 + Pick(15);
    for (int k = 0; k < moves; ++k) {
      at += QPoint(static_cast<int>(Pick(41)) - 20,
                   static_cast<int>(Pick(41)) - 20);
      SendMouse(image, QEvent::MouseMove, at, modifiers);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    SendMouse(image, QEvent::MouseButtonRelease, at, modifiers);
  }
  void Wheel() {
    QWidget* image = View()->Image();
    const QPoint at(100, 100);
    QWheelEvent event(at, image->mapToGlobal(at), QPoint(),
                      QPoint(0, Pick(2) ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &event);
  }
  void Look() {
    switch (Pick(4)) {
      case 0: Trigger(View()->AxesAction()); break;
      case 1: Trigger(View()->TwoColoursAction()); break;
      case 2: Trigger(View()->HeightColoursAction()); break;
      case 3: Trigger(View()->PaletteAction(static_cast<Palette>(Pick(3))));
    }
  }
  void Save() {
    static const char* const kNames[] = {"s.png", "s.ppm", "s.svg", "s.pdf"};
    const QString path = folder_ + "/" + kNames[Pick(4)];
    View()->SetSavePathPrompt([path] { return path; });
    View()->SavePicture();
  }

  TControl_Panel& panel_;
  std::mt19937 random_;
  QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
  bench::KeepSettingsApart();
  QApplication app(argc, argv);
  const long actions = argc > 1 ? std::stol(argv[1]) : 10000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 1;
  QTemporaryDir folder;
  CountingPresenter presenter;
  long atOneThousand = 0;
  {
    TControl_Panel panel(&presenter);
    panel.show();
    QTest::qWait(100);
    Soak soak(panel, seed, folder.path());
    for (long i = 1; i <= actions; ++i) {
      soak.Act();
      if (i == 1000 || i == actions) {
        soak.Settle();
        const long resident = ResidentKilobytes();
        if (i == 1000) atOneThousand = resident;
        std::printf("action %ld: %ld kB resident, %ld boxes\n", i, resident,
                    presenter.boxes);
        std::fflush(stdout);
      }
    }
    const long last = ResidentKilobytes();
    panel.Exit();
    if (atOneThousand > 0 && actions > 1000) {
      const double growth = 100.0 * (last - atOneThousand) / atOneThousand;
      std::printf("growth from action 1000 to %ld: %.1f %%\n", actions,
                  growth);
      if (growth > 10.0) return 1;
    }
  }
  return 0;
}
