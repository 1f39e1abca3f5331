#include "gui/render_worker.h"

#include <utility>

#include "gui/render_job.h"

namespace persplot::gui {

RenderWorker::RenderWorker() : thread_([this] { Loop(); }) {}

RenderWorker::~RenderWorker() { Stop(); }

std::uint64_t RenderWorker::Submit(const RenderRequest& request) {
  std::lock_guard lock(mutex_);
  waiting_ = request;
  const std::uint64_t id = ++submitted_;
  // Frames follow the mouse best when each one is finished: the newest
  // waiting frame starts right after.
  const bool frame = request.kind == RenderKind::kFrame;
  if (running_ != 0 && !(frame && runningIsFrame_)) cancel_.Cancel();
  wake_.notify_one();
  return id;
}

void RenderWorker::SubmitSave(const SaveRequest& save) {
  std::lock_guard lock(mutex_);
  saves_.push_back(save);
  wake_.notify_one();
}

void RenderWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
    stopped_.store(true);
    cancel_.Cancel();
    wake_.notify_one();
  }
  if (thread_.joinable()) thread_.join();
}

void RenderWorker::Loop() {
  RenderJob job;
  const RenderJob::Context context{
      cancel_, showEdges_, [this](RenderProgress p) { Publish(std::move(p)); }};
  for (;;) {
    RenderRequest request;
    std::uint64_t id = 0;
    std::optional<SaveRequest> save;
    {
      std::unique_lock lock(mutex_);
      running_ = 0;
      wake_.wait(lock, [this] {
        return stopping_ || waiting_.has_value() || !saves_.empty();
      });
      if (stopping_) return;
      cancel_.Reset();
      // A save asked for the picture on screen: it goes before a newer one.
      if (!saves_.empty()) {
        save = std::move(saves_.front());
        saves_.pop_front();
      } else {
        request = std::move(*waiting_);
        waiting_.reset();
        id = submitted_;
        running_ = id;
        runningIsFrame_ = request.kind == RenderKind::kFrame;
      }
    }
    if (save) {
      SaveResult result = job.Save(*save, context);
      QMetaObject::invokeMethod(
          this,
          [this, result] {
            if (!stopped_.load()) emit saved(result);
          },
          Qt::QueuedConnection);
      continue;
    }
    RenderResult result = job.Run(id, request, context);
    {
      std::lock_guard lock(mutex_);
      latestProgress_.reset();  // the result's picture supersedes it
    }
    QMetaObject::invokeMethod(
        this,
        [this, result] {
          if (!stopped_.load()) emit finished(result);
        },
        Qt::QueuedConnection);
  }
}

void RenderWorker::Publish(RenderProgress progress) {
  std::lock_guard lock(mutex_);
  latestProgress_ = std::move(progress);
  if (progressPosted_) return;
  progressPosted_ = true;
  QMetaObject::invokeMethod(this, &RenderWorker::DeliverProgress,
                            Qt::QueuedConnection);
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
