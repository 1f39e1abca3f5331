// The render worker: a thread that takes the newest request, renders it and
// hands the pictures over to the GUI thread, as copies. A new request
// cancels the one running (frames of a turn excepted, which let the frame
// being drawn finish); Stop cancels and joins. It also writes Save
// Picture's files, each in turn, before the next picture.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "graph3d/expr/cancel_flag.h"
#include "gui/render_request.h"

namespace persplot::gui {

class RenderWorker : public QObject {
  Q_OBJECT

 public:
  RenderWorker();
  ~RenderWorker() override;  // stops

  // Queues `request` in place of any request still waiting and returns its
  // number, which grows with every request.
  std::uint64_t Submit(const RenderRequest& request);
  // Queues a picture file to be written; neither it nor a picture asked for
  // later cancels the other.
  void SubmitSave(const SaveRequest& save);
  // Cancels the running request and waits for the thread to end. Nothing
  // arrives afterwards.
  void Stop();

  // Mirrors the Show Edges box, which the running plot reads for every cell.
  void SetShowEdges(bool edges) { showEdges_.store(edges); }

 signals:
  // A picture of a request while it is still being drawn; pictures that
  // come faster than the GUI takes them are skipped.
  void progressed(const persplot::gui::RenderProgress& progress);
  // A request is done (or failed, or was cancelled). A request replaced
  // before it started never reports.
  void finished(const persplot::gui::RenderResult& result);
  // A picture file was written, or failed.
  void saved(const persplot::gui::SaveResult& result);

 private:
  void Loop();
  void Publish(RenderProgress progress);
  void DeliverProgress();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<RenderRequest> waiting_;
  std::deque<SaveRequest> saves_;
  std::uint64_t submitted_ = 0;  // the newest request's number
  std::uint64_t running_ = 0;
  bool runningIsFrame_ = false;
  bool stopping_ = false;
  std::optional<RenderProgress> latestProgress_;
  bool progressPosted_ = false;

  graph3d::CancelFlag cancel_;
  std::atomic<bool> showEdges_{false};
  std::atomic<bool> stopped_{false};  // nothing is delivered after Stop
  std::thread thread_;
};

}  // namespace persplot::gui
