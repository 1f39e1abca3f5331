/*
 * Runs the desktop program's panel under test and makes pictures to hold against it, from a
 * headless plot or from persplot-cli. A static object points the settings at a temporary folder
 * before main starts. PanelFixture then builds and deletes a panel per test, and the waiting
 * helpers turn the event loop by hand until the panel is idle or a save is reported. The
 * comparison helpers check sizes and formats before bytes, so that a mismatch is a result and not
 * a bad read.
 */
#include "tests/gui/gui_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/classic/headless_host.h"
#include "app/classic/plot_driver.h"
#include "app/intake/field_table.h"
#include "graph3d/draw3d.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/fault.h"
#include "gui/control_panel.h"
#include "gui/picture_export.h"
#include "gui/view_settings.h"
#include "gui/view_window.h"
#include "tests/gui/cli_program.h"

namespace persplot::gui::testing {
namespace {

// Set before QApplication starts, while the test program's statics are
// made.
class PrivateSettingsFolder {
 public:
  PrivateSettingsFolder() {
    // mkdtemp replaces the X's inside the string itself, so afterwards the pattern holds the name
    // of the folder made.
    std::string pattern = (std::filesystem::temp_directory_path() /
                           "persplot-gui-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
  }
  ~PrivateSettingsFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};

// Its constructor runs before main and its destructor after main returns, so the folder outlives
// the application object.
const PrivateSettingsFolder privateSettings;

}  // namespace

void RecordingPresenter::ShowError(QWidget*, const QString& title,
                                   const QString& message,
                                   const QString& detail) {
  // Recorded before onShow runs, so that the callback already finds this box in the list.
  boxes.push_back({title, message, detail});
  if (onShow) onShow();
}

MessagePresenter::SaveAnswer RecordingPresenter::AskToSave(QWidget*,
                                                           const QString&) {
  ++questions;
  return answer;
}

bool PanelFixture::OpenPanel() {
  // Both objects exist before the waiting starts, so ClosePanel has something to delete even when
  // this returns false.
  presenter_ = new RecordingPresenter;
  panel_ = new TControl_Panel(presenter_);
  panel_->show();
  return QTest::qWaitForWindowExposed(panel_) &&
         QTest::qWaitForWindowExposed(panel_->View());
}

void PanelFixture::ClosePanel() {
  // The panel goes first, as it was given the presenter's pointer. The two Remember calls come
  // last, to replace whatever was remembered while the panel lived.
  delete panel_;
  panel_ = nullptr;
  delete presenter_;
  presenter_ = nullptr;
  RememberRenderer(Renderer::kClassic);
  RememberLook(ModernLook());
}

graph3d::FrameBuffer HeadlessPicture(const EditFields& fields,
                                     std::string* message) {
  graph3d::TDraw3D draw;
  graph3d::SetupImage(draw, graph3d::kClassicPictureSize,
                      graph3d::kClassicPictureSize);
  HeadlessHost host;
  // A fault ends the plot but not the function: the picture is returned as far as it was drawn.
  // `message` gets the last message only and is left untouched when there is none.
  try {
    RunClassicPlot(draw, fields, host);
  } catch (const graph3d::FloatingPointFault&) {
  }
  if (message && !host.Messages().empty()) *message = host.Messages().back();
  return draw.Image;
}

int FirstDifferentRow(const graph3d::FrameBuffer& a,
                      const graph3d::FrameBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 0;
  // Only the three bytes of each pixel are compared, not anything a row may hold after them.
  const std::size_t rowBytes = 3 * static_cast<std::size_t>(a.Width());
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), rowBytes) != 0) return y;
  }
  return -1;
}

int RunEventLoop(const std::function<void()>& action, int patienceMs) {
  QTimer patience;
  patience.setSingleShot(true);
  // The timer can fire only when control is back in the loop, so an action that blocks may outlast
  // patienceMs. Being local, the timer stops when this returns.
  QObject::connect(&patience, &QTimer::timeout,
                   [] { QCoreApplication::exit(kLoopStillRunning); });
  patience.start(patienceMs);
  QTimer::singleShot(0, action);
  return QCoreApplication::exec();
}

bool CliRender(const EditFields& fields, const QStringList& options,
               const QString& path) {
  QStringList arguments{QStringLiteral("render")};
  // The modern desktop picture frames its box: its Scale fields are
  // disabled, and given to the command line they would set a window.
  const bool modern = options.contains(QStringLiteral("--modern"));
  for (const FieldRow& row : kFieldTable) {
    // For a modern picture a kReal48 row is passed on only if its option starts with "--b".
    if (modern && row.reading == FieldReading::kReal48 &&
        std::string_view(row.option).substr(0, 3) != "--b") {
      continue;
    }
    // Name and value form one argument, so a formula with a leading minus, such as
    // -4*exp(-x^2-y^2), is not taken for an option. One arg call fills both places, so a %1 within
    // a value stays as it is.
    arguments << QStringLiteral("%1=%2").arg(
        QString::fromUtf8(row.option),
        QString::fromStdString(fields.*row.member));
  }
  arguments << options << QStringLiteral("-o") << path;
  QProcess cli;
  cli.start(QString::fromUtf8(CliProgram()), arguments);
  // Also false when the program could not be started or runs longer than 60 seconds.
  if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
    qWarning("persplot-cli failed: %s", cli.readAllStandardError().constData());
    return false;
  }
  return true;
}

QImage CliPicture(const EditFields& fields, const QStringList& options) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("picture.png"));
  if (!CliRender(fields, options, path)) return {};
  // The image is read into memory here, before the temporary folder is deleted on return.
  return QImage(path);
}

bool WaitForPicture(TControl_Panel& panel, int patienceMs) {
  QElapsedTimer waited;
  waited.start();
  // A panel that is not busy returns true at once. Events must be processed here, since no event
  // loop runs in between to deliver them.
  while (panel.Busy()) {
    if (waited.elapsed() > patienceMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qSleep(1);
  }
  return true;
}

bool StartAndWait(TControl_Panel& panel) {
  auto* start = panel.findChild<QPushButton*>(QStringLiteral("Start_Button"));
  QTest::mouseClick(start, Qt::LeftButton);
  return WaitForPicture(panel);
}

bool SaveAndWait(TControl_Panel& panel, const QString& path,
                 int patienceMs) {
  // The spy is connected before SavePicture, so a signal sent during that call is counted too.
  QSignalSpy saved(&panel, &TControl_Panel::pictureSaved);
  panel.View()->SetSavePathPrompt([path] { return path; });
  panel.View()->SavePicture();
  // Polled: an event loop would end at once after an Exit.
  QElapsedTimer waited;
  waited.start();
  while (saved.count() == 0) {
    if (waited.elapsed() > patienceMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qSleep(1);
  }
  return true;
}

int FirstDifferentRow(const QImage& shown, const graph3d::FrameBuffer& b) {
  // Both go to RGB888, so equal pixels in different formats compare equal. Its rows are padded to
  // four bytes: at width 5 only 15 of 16 are compared.
  const QImage expected = CopyFrameBuffer(b).convertToFormat(QImage::Format_RGB888);
  const QImage actual = shown.convertToFormat(QImage::Format_RGB888);
  if (actual.size() != expected.size()) return 0;
  const std::size_t rowBytes = 3 * static_cast<std::size_t>(actual.width());
  for (int y = 0; y < actual.height(); ++y) {
    if (std::memcmp(actual.constScanLine(y), expected.constScanLine(y),
                    rowBytes) != 0) {
      return y;
    }
  }
  return -1;
}

bool EveryPixelIs(const QImage& image, std::uint8_t blue, std::uint8_t green,
                  std::uint8_t red) {
  // qRgb takes red first, while the parameters come blue first. The mask below leaves out the top
  // byte, which holds no colour.
  const QRgb wanted = qRgb(red, green, blue);
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      if ((row[x] & 0xFFFFFF) != (wanted & 0xFFFFFF)) return false;
    }
  }
  // A null image has no rows to fail on, so it is refused here.
  return !image.isNull();
}

bool EveryPixelIs(const graph3d::FrameBuffer& image, std::uint8_t blue,
                  std::uint8_t green, std::uint8_t red) {
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.ScanLine(y);
    for (std::int32_t x = 0; x < image.Width(); ++x) {
      // The buffer stores a pixel as blue, green, red: pixel 2 of a row is bytes 6, 7 and 8.
      if (row[3 * x] != blue || row[3 * x + 1] != green ||
          row[3 * x + 2] != red) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace persplot::gui::testing
