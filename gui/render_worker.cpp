/*
 * Draws pictures on one thread and writes files on another, and hands the results over through
 * queues that queued Qt calls empty on this object's own thread. Each thread has a single waiting
 * slot, so a newer request replaces one that has not started. One mutex guards the slots, the
 * queues and what is known of the running request, while kept_ lets both threads reuse an
 * evaluated surface.
 */
#include "gui/render_worker.h"

#include <utility>

#include "app/intake/modern_fields.h"

namespace persplot::gui {

// Both threads start here and use the other members at once, so those must be declared before
// thread_ and saver_.
RenderWorker::RenderWorker()
    : thread_([this] { Loop(); }), saver_([this] { SaveLoop(); }) {}

RenderWorker::~RenderWorker() { Stop(); }

std::uint64_t RenderWorker::Submit(const RenderRequest& request) {
  std::lock_guard lock(mutex_);
  waiting_ = request;
  const std::uint64_t id = ++submitted_;
  // Frames follow the mouse best when each one is finished: the newest
  // waiting frame starts right after. Heights being evaluated serve a
  // newer view of the same surface: its picture comes as soon as they are
  // there.
  const bool frame = request.kind == RenderKind::kFrame;
  // Holds only while the heights are still being made; once they are ready, a new view cancels the
  // painting unless both requests are frames.
  waitingSameHeights_ = running_ != 0 && runningIsModern_ &&
                        request.renderer == Renderer::kModern &&
                        evaluating_.load() &&
                        SurfaceKey(request.fields) == runningHeights_;
  if (running_ != 0 && !(frame && runningIsFrame_) && !waitingSameHeights_) {
    cancel_.Cancel();
  }
  wake_.notify_one();
  return id;
}

void RenderWorker::SubmitSave(const SaveRequest& save) {
  std::lock_guard lock(mutex_);
  if (waitingSave_) {
    SaveResult replaced;
    replaced.path = waitingSave_->path;
    replaced.replaced = true;
    PostSaved(std::move(replaced));
  }
  waitingSave_ = save;
  if (saving_) cancelSave_.Cancel();
  wakeSaver_.notify_one();
}

void RenderWorker::Cancel() {
  std::lock_guard lock(mutex_);
  // A dropped request gets no result; saves are left alone.
  waiting_.reset();
  if (running_ != 0) cancel_.Cancel();
}

void RenderWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable() && !saver_.joinable()) return;
    stopping_ = true;
    stopped_.store(true);
    cancel_.Cancel();
    cancelSave_.Cancel();
    wake_.notify_one();
    wakeSaver_.notify_one();
  }
  // Joined without the lock, since both threads need mutex_ to finish their last round.
  if (thread_.joinable()) thread_.join();
  if (saver_.joinable()) saver_.join();
}

bool RenderWorker::Superseded() {
  std::lock_guard lock(mutex_);
  return waiting_.has_value() && waitingSameHeights_;
}

void RenderWorker::Loop() {
  RenderJob job(kept_);
  RenderJob::Context context{
      cancel_, showEdges_, [this](RenderProgress p) { Publish(std::move(p)); }};
  context.superseded = [this] { return Superseded(); };
  context.evaluating = &evaluating_;
  for (;;) {
    RenderRequest request;
    std::uint64_t id = 0;
    {
      std::unique_lock lock(mutex_);
      running_ = 0;
      wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
      if (stopping_) return;
      // Reset only after the stopping_ test and under the same lock, so that it clears a cancel
      // meant for the previous run but never the one from Stop.
      cancel_.Reset();
      request = std::move(*waiting_);
      waiting_.reset();
      waitingSameHeights_ = false;
      // Submit sets waiting_ and submitted_ together, so this is the waiting request's id: with 5,
      // 6 and 7 submitted during one plot, only 7 runs next.
      id = submitted_;
      running_ = id;
      runningIsFrame_ = request.kind == RenderKind::kFrame;
      runningIsModern_ = request.renderer == Renderer::kModern;
      runningHeights_ = runningIsModern_ ? SurfaceKey(request.fields) : "";
    }
    RenderResult result = job.Run(id, request, context);
    std::lock_guard lock(mutex_);
    latestProgress_.reset();  // the result's picture supersedes it
    results_.push_back(std::move(result));
    QMetaObject::invokeMethod(this, "DeliverResults", Qt::QueuedConnection);
  }
}

void RenderWorker::SaveLoop() {
  RenderJob job(kept_);
  // The picture on screen has said how far it came; the file says nothing
  // until it is written.
  const RenderJob::Context context{cancelSave_, showEdges_,
                                   [](RenderProgress) {}};
  for (;;) {
    SaveRequest save;
    {
      std::unique_lock lock(mutex_);
      saving_ = false;
      wakeSaver_.wait(lock,
                      [this] { return stopping_ || waitingSave_.has_value(); });
      if (stopping_) return;
      cancelSave_.Reset();
      save = std::move(*waitingSave_);
      waitingSave_.reset();
      saving_ = true;
    }
    SaveResult result = job.Save(save, context);
    std::lock_guard lock(mutex_);
    // Stop and a newer save both cancel through the same flag; stopping_ tells them apart.
    if (result.cancelled) result.replaced = !stopping_;
    PostSaved(std::move(result));
  }
}

// The caller must hold mutex_.
void RenderWorker::PostSaved(SaveResult result) {
  savedResults_.push_back(std::move(result));
  QMetaObject::invokeMethod(this, "DeliverSaved", Qt::QueuedConnection);
}

// The first queued call takes every result and later ones may find none. Signals go out after the
// lock is released, so a slot may call Submit.
void RenderWorker::DeliverResults() {
  std::deque<RenderResult> results;
  {
    std::lock_guard lock(mutex_);
    results.swap(results_);
  }
  for (const RenderResult& result : results) {
    if (!stopped_.load()) emit finished(result);
  }
}

void RenderWorker::DeliverSaved() {
  std::deque<SaveResult> results;
  {
    std::lock_guard lock(mutex_);
    results.swap(savedResults_);
  }
  for (const SaveResult& result : results) {
    if (!stopped_.load()) emit saved(result);
  }
}

void RenderWorker::Publish(RenderProgress progress) {
  std::lock_guard lock(mutex_);
  latestProgress_ = std::move(progress);
  // At most one delivery is queued: ten rows finished before it runs show only the newest picture.
  if (progressPosted_) return;
  progressPosted_ = true;
  QMetaObject::invokeMethod(this, "DeliverProgress", Qt::QueuedConnection);
}

void RenderWorker::DeliverProgress() {
  std::optional<RenderProgress> progress;
  {
    std::lock_guard lock(mutex_);
    progressPosted_ = false;
    progress.swap(latestProgress_);
  }
  if (progress && !stopped_.load()) emit progressed(*progress);
}

}  // namespace persplot::gui
