// The control panel Control_Panel: the formula and every plot parameter,
// Start and Exit. Creating it creates and shows the view window
// (SetDraw3D). The panel only reads texts and asks the render worker for
// pictures; the view window shows them and turns mouse drags into new
// angles, which the panel writes into its fields.
#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "app/intake/edit_fields.h"
#include "app/picture/picture_format.h"
#include "app/renderer.h"
#include "graph3d/frame.h"
#include "app/options/render_options.h"
#include "gui/message_presenter.h"
#include "gui/render_request.h"
#include "gui/render_worker.h"
#include "gui/view_turn.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace graph3d {
class FloatingPointFault;
}

namespace persplot::gui {

class HelpWindow;
class ParameterSliders;
class SurfaceListPanel;
class PlotDocument;
class ViewWindow;

class TControl_Panel : public QWidget {
  Q_OBJECT

 public:
  // `presenter` shows every error box; null means real message boxes.
  explicit TControl_Panel(MessagePresenter* presenter = nullptr);
  ~TControl_Panel() override;

  ViewWindow* View() const { return viewWindow_.get(); }
  // The texts of the edit fields as they stand.
  EditFields ReadEditFields() const;
  // A picture has been asked for and has not arrived yet.
  bool Busy() const { return pending_ != 0; }
  HelpWindow* Help() const { return help_; }
  // The sliders of the modern formula's parameters, under the fields.
  ParameterSliders* Sliders() const { return sliders_; }
  // The modern picture's list of surfaces, under the sliders.
  SurfaceListPanel* Surfaces() const { return surfaces_; }
  // The plot file: the File menu, the title's name and mark.
  PlotDocument* Document() const { return document_; }

  // The plot on screen as render's texts: what a plot file of it holds.
  RenderTexts PlotTexts() const;
  // Shows the plot of a plot file's texts and draws it; false with the
  // reason in `error` when its texts cannot make a plot.
  bool ShowPlotTexts(const RenderTexts& texts, std::string& error);

 public slots:
  void Plocha();  // Start
  // Escape: the running plot stops where it is.
  void CancelPlot();
  void Exit();
  void SetY2();   // leaving a field of the picture's window
  void SetRenderer(Renderer renderer);
  void FitPicture();
  void ResetView();
  void ShowControlPanel();
  void ShowHelp();
  // Save Picture's file of the picture on screen, written by the render
  // worker: the picture's pixels as PNG or PPM, or the modern picture as
  // SVG or PDF.
  void SavePicture(const QString& path, persplot::PictureFormat format);

 signals:
  // The picture asked for last is on screen, its box (if any) closed.
  void plotFinished();
  // A finished picture went on screen (each frame of a turn, too).
  void pictureShown();
  // A file asked for by Save Picture was written, or its box shown.
  void pictureSaved();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetDraw3D();
  void CreateControls();
  void SetTabOrder();
  void ConnectView();
  // The runtime's box; `detail`, when given, names the field behind it.
  void ShowFault(const QString& text, const QString& detail = QString());
  QLineEdit* Edit(const char* name) const;
  void SetFieldNumber(const char* name, double value);
  // Asks for a picture of the fields as they stand.
  void Request(RenderKind kind, bool fit = false);
  void Submit(const RenderRequest& request);
  void OnProgress(const RenderProgress& progress);
  void OnFinished(const RenderResult& result);
  void OnSaved(const SaveResult& result);
  // The picture with this request number reached the screen.
  void DescribeShown(const RenderResult& result);
  void BeginTurn(bool light);
  void Turn(QPoint delta, bool light);
  void EndTurn();
  void Zoom(double notches, QPointF at);
  void BeginPan();
  void Pan(QPoint delta);
  void EndPan();
  void Step(int across, int down);
  void ShowPointOver(QPoint at, bool inside);
  // Enabled in the classic picture only: the modern one frames itself.
  void EnableScaleFields();
  void RedrawAtNewSize();
  // The last modern picture again at full detail, after a resize.
  void RedrawSettled();
  void ChangeLook();
  // The sliders for the parameters the formula names (modern only).
  void UpdateParameters();
  void CreateDocument();

  MessageBoxPresenter messageBoxes_;
  MessagePresenter& presenter_;
  std::unique_ptr<ViewWindow> viewWindow_;
  RenderWorker worker_;
  HelpWindow* help_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QCheckBox* showEdges_ = nullptr;
  QLineEdit* editY2_ = nullptr;
  ParameterSliders* sliders_ = nullptr;
  SurfaceListPanel* surfaces_ = nullptr;  // the modern picture's surfaces
  PlotDocument* document_ = nullptr;
  bool exiting_ = false;

  std::uint64_t pending_ = 0;  // the request whose picture is awaited
  std::uint64_t shown_ = 0;    // the request whose picture is on screen
  RenderKind pendingKind_ = RenderKind::kStart;
  // The last modern picture's request, drawn again when the window resizes.
  std::unique_ptr<RenderRequest> lastModern_;
  // What each picture asked for and not yet shown shows, by request.
  std::map<std::uint64_t, QString> descriptions_;
  bool turning_ = false;
  TurnAngles turnStart_;
  QTimer zoomSettled_;  // the full-detail picture after the wheel stops
  QTimer resizeSettled_;  // and after the window's size rests
  // The modern picture's zoom and pan, and where a pan began.
  graph3d::Framing framing_;
  graph3d::Framing panStart_;
  // What the modern picture on screen was painted from.
  std::shared_ptr<const PickedPicture> picked_;
};

}  // namespace persplot::gui
