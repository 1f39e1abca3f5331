// The render worker: a thread that takes the newest request, renders it and
// hands the pictures over to the GUI thread, as copies. A new request
// cancels the one running (frames of a turn excepted, which let the frame
// being drawn finish, and a modern request whose heights are still being
// evaluated for the new one's formula too); Stop cancels and joins. Save
// Picture's files are written on a second thread, from the same kept
// surface, so that a large file never holds up the pictures; a newer save
// replaces the one waiting and cancels the one being written.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "graph3d/expr/cancel_flag.h"
#include "gui/render_job.h"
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
  // Queues a picture file to be written, in place of one still waiting,
  // and cancels the one being written (both report `replaced`). Pictures
  // and files do not wait for each other.
  void SubmitSave(const SaveRequest& save);
  // Cancels the running request and drops a waiting one; the cancelled
  // request reports `cancelled`. Saves go on.
  void Cancel();
  // Cancels the running request and save and waits for both threads to
  // end. Nothing arrives afterwards.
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
  // A picture file was written, or failed, or was replaced by a newer one.
  void saved(const persplot::gui::SaveResult& result);

 private:
  void Loop();
  void SaveLoop();
  void Publish(RenderProgress progress);
  // Each hands over what the threads left under the lock, on the GUI
  // thread. What crosses goes through our own lock, not only through Qt's
  // event queue, so that ThreadSanitizer sees the hand-over too.
  Q_INVOKABLE void DeliverProgress();
  Q_INVOKABLE void DeliverResults();
  Q_INVOKABLE void DeliverSaved();
  void PostSaved(SaveResult result);  // with mutex_ held
  bool Superseded();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable wakeSaver_;
  std::optional<RenderRequest> waiting_;
  std::uint64_t submitted_ = 0;  // the newest request's number
  std::uint64_t running_ = 0;
  bool runningIsFrame_ = false;
  bool runningIsModern_ = false;
  std::string runningHeights_;  // the running request's surface key
  // The waiting request needs the heights the running one is evaluating.
  bool waitingSameHeights_ = false;
  std::optional<SaveRequest> waitingSave_;
  bool saving_ = false;
  bool stopping_ = false;
  std::optional<RenderProgress> latestProgress_;
  bool progressPosted_ = false;
  std::deque<RenderResult> results_;
  std::deque<SaveResult> savedResults_;

  KeptSurface kept_;
  graph3d::CancelFlag cancel_;
  graph3d::CancelFlag cancelSave_;
  std::atomic<bool> evaluating_{false};  // the running request's heights
  std::atomic<bool> showEdges_{false};
  std::atomic<bool> stopped_{false};  // nothing is delivered after Stop
  std::thread thread_;
  std::thread saver_;
};

}  // namespace persplot::gui
