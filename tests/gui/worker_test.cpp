// The render worker on its own: it survives memory running out, writes
// files beside the pictures rather than before them, lets a newer save
// replace an older one, and shows a view chosen during a slow evaluation
// as soon as the heights are there.
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "gui/render_worker.h"
#include "tests/gui/gui_test_main.h"

using namespace persplot;
using namespace persplot::gui;

Q_DECLARE_METATYPE(persplot::gui::RenderResult)
Q_DECLARE_METATYPE(persplot::gui::RenderProgress)
Q_DECLARE_METATYPE(persplot::gui::SaveResult)

namespace {

RenderRequest Modern(int width = 120, int height = 100) {
  RenderRequest request;
  request.renderer = Renderer::kModern;
  request.size = {width, height};
  return request;
}

// The result of request `id` among those the spy caught.
std::optional<RenderResult> ResultOf(const QSignalSpy& spy, std::uint64_t id) {
  for (const QList<QVariant>& signal : spy) {
    auto result = signal[0].value<RenderResult>();
    if (result.id == id) return result;
  }
  return std::nullopt;
}

SaveResult SaveAt(const QSignalSpy& spy, int index) {
  return spy[index][0].value<SaveResult>();
}

}  // namespace

class WorkerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void memoryRunningOutIsAMessageAndTheWorkerGoesOn();
  void aLargeFileDoesNotHoldUpThePictures();
  void aNewerSaveReplacesTheOneBeingWritten();
  void aViewChosenDuringASlowEvaluationIsDrawnFromItsHeights();
};

void WorkerTest::initTestCase() {
  qRegisterMetaType<RenderResult>();
  qRegisterMetaType<RenderProgress>();
  qRegisterMetaType<SaveResult>();
}

// 100000 x 100000 pixels are 30 GB: more than the machine gives.
void WorkerTest::memoryRunningOutIsAMessageAndTheWorkerGoesOn() {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  QSKIP("a sanitizer's allocator ends the program when new fails");
#endif
  RenderWorker worker;
  QSignalSpy finished(&worker, &RenderWorker::finished);
  const std::uint64_t huge = worker.Submit(Modern(100000, 100000));
  QTRY_VERIFY_WITH_TIMEOUT(ResultOf(finished, huge).has_value(), 60000);
  const RenderResult failed = *ResultOf(finished, huge);
  QCOMPARE(failed.fault,
           QString::fromUtf8(
               "Not enough memory for a picture of 100000 × 100000 pixels"));
  QVERIFY(!failed.cancelled);

  const std::uint64_t next = worker.Submit(Modern());
  QTRY_VERIFY_WITH_TIMEOUT(ResultOf(finished, next).has_value(), 60000);
  const RenderResult drawn = *ResultOf(finished, next);
  QVERIFY(drawn.fault.isEmpty());
  QCOMPARE(drawn.picture.size(), QSize(120, 100));
}

// A PDF of 400 x 400 cells takes seconds; a picture asked for after it
// comes before it.
void WorkerTest::aLargeFileDoesNotHoldUpThePictures() {
  RenderWorker worker;
  QSignalSpy finished(&worker, &RenderWorker::finished);
  QSignalSpy saved(&worker, &RenderWorker::saved);
  RenderRequest fine = Modern(400, 400);
  fine.fields.EditSegmX = fine.fields.EditSegmY = "400";
  const std::uint64_t first = worker.Submit(fine);
  QTRY_VERIFY_WITH_TIMEOUT(ResultOf(finished, first).has_value(), 60000);

  QTemporaryDir dir;
  SaveRequest save;
  save.path = dir.filePath("large.pdf");
  save.format = PictureFormat::kPdf;
  save.picture = fine;
  worker.SubmitSave(save);
  RenderRequest turned = fine;
  turned.fields.EditAlfa = "80";
  const std::uint64_t second = worker.Submit(turned);
  QTRY_VERIFY_WITH_TIMEOUT(ResultOf(finished, second).has_value(), 60000);
  QCOMPARE(saved.count(), 0);
  QVERIFY(!ResultOf(finished, second)->picture.isNull());

  QTRY_VERIFY_WITH_TIMEOUT(saved.count() == 1, 120000);
  const SaveResult result = SaveAt(saved, 0);
  QCOMPARE(result.path, save.path);
  QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
  QVERIFY(!result.replaced);
  QVERIFY(QFileInfo(save.path).size() > 0);
}

// The older file is not written (no half of it is left); the newer is.
void WorkerTest::aNewerSaveReplacesTheOneBeingWritten() {
  RenderWorker worker;
  QSignalSpy saved(&worker, &RenderWorker::saved);
  QTemporaryDir dir;
  SaveRequest large;
  large.path = dir.filePath("large.pdf");
  large.format = PictureFormat::kPdf;
  large.picture = Modern(400, 400);
  large.picture.fields.EditSegmX = large.picture.fields.EditSegmY = "400";
  worker.SubmitSave(large);
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(large.path), 60000);

  SaveRequest small;
  small.path = dir.filePath("small.png");
  small.format = PictureFormat::kPng;
  small.shown = QImage(30, 20, QImage::Format_RGB888);
  small.shown.fill(Qt::white);
  worker.SubmitSave(small);
  QTRY_VERIFY_WITH_TIMEOUT(saved.count() == 2, 60000);
  QCOMPARE(SaveAt(saved, 0).path, large.path);
  QVERIFY(SaveAt(saved, 0).replaced);
  QVERIFY(!QFileInfo::exists(large.path));
  QCOMPARE(SaveAt(saved, 1).path, small.path);
  QVERIFY(SaveAt(saved, 1).error.isEmpty());
  QCOMPARE(QImage(small.path).size(), QSize(30, 20));
}

// Turning during an evaluation of a second or more: the frame is not made
// to evaluate the heights again, and shows the turned view.
void WorkerTest::aViewChosenDuringASlowEvaluationIsDrawnFromItsHeights() {
  RenderWorker worker;
  QSignalSpy progressed(&worker, &RenderWorker::progressed);
  QSignalSpy finished(&worker, &RenderWorker::finished);
  RenderRequest start = Modern();
#if defined(__SANITIZE_THREAD__)
  // As long an evaluation with every access watched.
  start.fields.EditRov = "1.0000000000000002^60000000+x*0";
#else
  start.fields.EditRov = "1.0000000000000002^300000000+x*0";
#endif
  start.fields.EditSegmX = start.fields.EditSegmY = "2";
  const std::uint64_t started = worker.Submit(start);
  QTRY_VERIFY_WITH_TIMEOUT(!progressed.isEmpty(), 60000);
  RenderRequest frame = start;
  frame.kind = RenderKind::kFrame;
  frame.fields.EditAlfa = "110";
  const std::uint64_t turned = worker.Submit(frame);
  QTRY_VERIFY_WITH_TIMEOUT(ResultOf(finished, turned).has_value(), 120000);

  const RenderResult shown = *ResultOf(finished, turned);
  QVERIFY(!shown.cancelled);
  QVERIFY(shown.fault.isEmpty() && shown.message.isEmpty());
  // The start's own view is not painted once a newer one waits.
  const std::optional<RenderResult> first = ResultOf(finished, started);
  QVERIFY(!first || first->cancelled);
  for (const QList<QVariant>& signal : progressed) {
    const auto progress = signal[0].value<RenderProgress>();
    QVERIFY2(progress.id != turned ||
                 !progress.status.startsWith(QStringLiteral("Evaluating")),
             "the frame evaluated the heights again");
  }
  // The same view drawn again from the kept heights.
  const std::uint64_t again = worker.Submit(frame);
  QTRY_VERIFY_WITH_TIMEOUT(ResultOf(finished, again).has_value(), 60000);
  QCOMPARE(ResultOf(finished, again)->picture, shown.picture);
}

PERSPLOT_GUI_TEST_GUILESS(worker, WorkerTest)
#include "worker_test.moc"
