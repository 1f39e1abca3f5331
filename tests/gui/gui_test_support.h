// Helpers shared by the desktop program's tests.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/intake/edit_fields.h"
#include "graph3d/raster/frame_buffer.h"
#include "gui/message_presenter.h"

namespace persplot::gui {
class TControl_Panel;
}

namespace persplot::gui::testing {

// Every test program keeps the desktop program's settings in a folder of
// its own (XDG_CONFIG_HOME), empty at its start and removed at its end, so
// that nothing remembered leaks into another run.

// Records the error boxes instead of showing them.
class RecordingPresenter : public MessagePresenter {
 public:
  struct Box {
    QString title;
    QString message;
    QString detail;  // the line under the message
  };
  void ShowError(QWidget* parent, const QString& title, const QString& message,
                 const QString& detail) override;

  std::vector<Box> boxes;
  // Runs while the box would be open.
  std::function<void()> onShow;

  // The questions about unsaved changes: how many were asked, and the
  // answer each gets.
  SaveAnswer AskToSave(QWidget* parent, const QString& question) override;
  int questions = 0;
  SaveAnswer answer = SaveAnswer::kDiscard;
};

// The control panel a test works with: OpenPanel in the test's init(),
// ClosePanel in its cleanup().
class PanelFixture {
 protected:
  // A new panel with a recording presenter, its windows shown; false when
  // they do not come up.
  bool OpenPanel();
  // Deletes the panel, and puts back the remembered classic picture and
  // default look, so that the next test's panel starts as a first one does.
  void ClosePanel();

  RecordingPresenter* presenter_ = nullptr;
  TControl_Panel* panel_ = nullptr;
};

// The control of the panel (or any window) with that object name; fails the
// test when missing.
template <typename Control>
Control* Find(QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromUtf8(name));
  if (!control) qFatal("no control named %s", name);
  return control;
}

// The picture a plot of these fields makes without any window: a fresh
// plot state, a fresh white 500 x 500 buffer, a host that draws nothing on
// screen. The formula message, if any, goes to `message`.
graph3d::FrameBuffer HeadlessPicture(const EditFields& fields,
                                     std::string* message = nullptr);

// The first row in which the two pictures differ; -1 when they are the
// same size and hold the same bytes.
int FirstDifferentRow(const graph3d::FrameBuffer& a,
                      const graph3d::FrameBuffer& b);

// Runs the application's event loop with `action` as its first event; the
// loop is ended with kLoopStillRunning if nothing else ends it within
// `patienceMs`. Returns the loop's exit status.
inline constexpr int kLoopStillRunning = 77;
int RunEventLoop(const std::function<void()>& action, int patienceMs = 500);

// Runs `persplot-cli render` with these fields and `options`, writing
// `path`; false when it fails.
bool CliRender(const EditFields& fields, const QStringList& options,
               const QString& path);

// The picture `persplot-cli render` makes of these fields, with `options`
// after them (e.g. --modern --size 640x400); a null image when it fails.
QImage CliPicture(const EditFields& fields, const QStringList& options = {});

// Waits until the picture last asked for is on screen and its box, if any,
// shown; false when it has not come within `patienceMs`.
bool WaitForPicture(TControl_Panel& panel, int patienceMs = 20000);

// A click on Start, and the wait for its picture.
bool StartAndWait(TControl_Panel& panel);

// Save Picture to `path` (no dialog), and the wait until the file is
// written or its box shown; false when neither has come within
// `patienceMs`.
bool SaveAndWait(TControl_Panel& panel, const QString& path,
                 int patienceMs = 30000);

// The first row in which the picture on screen and the frame buffer
// differ; -1 when they have the same size and the same pixels.
int FirstDifferentRow(const QImage& shown, const graph3d::FrameBuffer& b);

// Whether every pixel holds the blue, green and red bytes given.
bool EveryPixelIs(const QImage& image, std::uint8_t blue, std::uint8_t green,
                  std::uint8_t red);

// Whether every pixel holds the blue, green and red bytes given.
bool EveryPixelIs(const graph3d::FrameBuffer& image, std::uint8_t blue,
                  std::uint8_t green, std::uint8_t red);

}  // namespace persplot::gui::testing
