// Helpers shared by the desktop program's tests.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/edit_fields.h"
#include "app/gui/message_presenter.h"
#include "graph3d/raster/frame_buffer.h"

namespace persplot::gui::testing {

// Records the error boxes instead of showing them.
class RecordingPresenter : public MessagePresenter {
 public:
  struct Box {
    QString title;
    QString message;
  };
  void ShowError(QWidget* parent, const QString& title,
                 const QString& message) override;

  std::vector<Box> boxes;
  // Runs while the box would be open.
  std::function<void()> onShow;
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

// Whether every pixel holds the blue, green and red bytes given.
bool EveryPixelIs(const graph3d::FrameBuffer& image, std::uint8_t blue,
                  std::uint8_t green, std::uint8_t red);

}  // namespace persplot::gui::testing
