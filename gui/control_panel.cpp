#include "gui/control_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <cstring>

#include "app/intake/field_reading.h"
#include "app/intake/field_table.h"
#include "app/intake/formula_messages.h"
#include "app/intake/y_range.h"
#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "gui/control_panel_form.h"
#include "gui/field_format.h"
#include "gui/help_window.h"
#include "gui/image_view.h"
#include "gui/picture_description.h"
#include "gui/view_settings.h"
#include "gui/view_window.h"

namespace persplot::gui {
namespace {

constexpr int kViewSize = graph3d::kClassicPictureSize;
constexpr int kViewLeft = 370;
constexpr int kViewTop = 100;

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// "MS Sans Serif" where it exists; otherwise a standard sans-serif.
QFont FormFont(int pixelSize) {
  QFont font;
  font.setFamilies({kMsSansSerif, QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

// The static texts' boxes fit the narrow "MS Sans Serif"; a common
// sans-serif at the same pixel size is a quarter wider, so it is condensed
// to keep the captions whole.
QFont StaticTextFont(int pixelSize) {
  QFont font = FormFont(pixelSize);
  if (QFontInfo(font).family() != kMsSansSerif) {
    font.setStretch(QFont::Condensed);
  }
  return font;
}

QWidget* CreateControl(const ControlLayout& layout, QWidget* form) {
  const QString caption = QString::fromUtf8(layout.caption ? layout.caption : "");
  QWidget* control = nullptr;
  switch (layout.kind) {
    case ControlKind::kButton:
      control = new QPushButton(caption, form);
      break;
    case ControlKind::kStaticText: {
      auto* label = new QLabel(caption, form);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      control = label;
      break;
    }
    case ControlKind::kEdit:
      control = new QLineEdit(form);
      break;
    case ControlKind::kCheckBox:
      control = new QCheckBox(caption, form);
      break;
  }
  control->setObjectName(QString::fromUtf8(layout.name));
  for (const AccessibleText& text : kAccessibleTexts) {
    if (std::strcmp(text.name, layout.name) != 0) continue;
    control->setAccessibleName(QString::fromUtf8(text.accessibleName));
    control->setAccessibleDescription(QString::fromUtf8(text.description));
  }
  control->setGeometry(layout.left, layout.top, layout.width, layout.height);
  if (layout.kind == ControlKind::kStaticText) {
    control->setFont(StaticTextFont(layout.fontPixelSize));
    // Static texts size themselves to their caption; the form's width is
    // the least they get.
    const int captionWidth =
        QFontMetrics(control->font()).horizontalAdvance(caption);
    control->resize(std::max(layout.width, captionWidth), layout.height);
  }
  return control;
}

bool IsSetY2Field(const QObject* object) {
  for (const char* name : kSetY2Fields) {
    if (object->objectName() == QLatin1String(name)) return true;
  }
  return false;
}

// What Reset View puts back: where the eye and the light are.
std::string EditFields::* const kViewFields[] = {
    &EditFields::EditAlfa, &EditFields::EditBeta, &EditFields::EditD,
    &EditFields::EditAlfaLight, &EditFields::EditBetaLight};

// The settled picture follows this long after the wheel's last notch.
constexpr int kZoomSettleMs = 200;

QString DoneText(const RenderResult& result) {
  QString text = QStringLiteral("Drawn in %1 ms")
                     .arg(result.milliseconds, 0, 'f', 0);
  if (result.undefinedPoints > 0) {
    text += QStringLiteral("; %1 of %2 points undefined (first: %3)")
                .arg(result.undefinedPoints)
                .arg(result.points)
                .arg(result.firstUndefined);
  }
  if (!result.message.isEmpty()) text = result.message;
  if (!result.fault.isEmpty()) text = result.fault;
  // Read as the command line warns about them.
  for (const QString& warning : result.warnings) text += "; " + warning;
  return text;
}

}  // namespace

TControl_Panel::TControl_Panel(MessagePresenter* presenter)
    : QWidget(nullptr), presenter_(presenter ? *presenter : messageBoxes_) {
  setObjectName(QStringLiteral("Control_Panel"));
  setWindowTitle(QString::fromUtf8(kPanelCaption));
  setFont(FormFont(kFormFontPixelSize));
  CreateControls();
  SetTabOrder();
  resize(kPanelClientWidth, kPanelClientHeight);
  move(kPanelLeft, kPanelTop);
  connect(&worker_, &RenderWorker::progressed, this,
          &TControl_Panel::OnProgress);
  connect(&worker_, &RenderWorker::finished, this,
          &TControl_Panel::OnFinished);
  connect(&worker_, &RenderWorker::saved, this, &TControl_Panel::OnSaved);
  zoomSettled_.setSingleShot(true);
  zoomSettled_.setInterval(kZoomSettleMs);
  connect(&zoomSettled_, &QTimer::timeout, this,
          [this] { Request(RenderKind::kFinal); });
  SetDraw3D();
}

// The view window goes before the fields do; a focus change on the way out
// must not run SetY2 against it.
TControl_Panel::~TControl_Panel() {
  worker_.Stop();
  for (const char* name : kSetY2Fields) Edit(name)->removeEventFilter(this);
}

void TControl_Panel::CreateControls() {
  for (const ControlLayout& layout : kPanelControls) CreateControl(layout, this);
  const EditFields initial;
  for (const FieldRow& row : kFieldTable) {
    QLineEdit* edit = Edit(row.objectName);
    edit->setText(QString::fromStdString(initial.*row.member));
    // Return starts a plot of the fields as a click on Start would, which
    // leaves the field first.
    const bool setsY2 = IsSetY2Field(edit);
    connect(edit, &QLineEdit::returnPressed, this, [this, setsY2] {
      if (setsY2) SetY2();
      Plocha();
    });
  }
  startButton_ = findChild<QPushButton*>(QStringLiteral("Start_Button"));
  exitButton_ = findChild<QPushButton*>(QStringLiteral("Exit_Button"));
  showEdges_ = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
  editY2_ = Edit("EditY2");
  editY2_->setEnabled(false);
  connect(startButton_, &QPushButton::clicked, this, &TControl_Panel::Plocha);
  connect(exitButton_, &QPushButton::clicked, this, &TControl_Panel::Exit);
  connect(showEdges_, &QCheckBox::toggled, this,
          [this](bool edges) { worker_.SetShowEdges(edges); });
  for (const char* name : kSetY2Fields) Edit(name)->installEventFilter(this);
  startButton_->setFocus();
}

void TControl_Panel::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const char* name : kTabOrder) {
    auto* control = findChild<QWidget*>(QString::fromUtf8(name));
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

QLineEdit* TControl_Panel::Edit(const char* name) const {
  return findChild<QLineEdit*>(QString::fromUtf8(name));
}

EditFields TControl_Panel::ReadEditFields() const {
  EditFields fields;
  for (const FieldRow& row : kFieldTable) {
    fields.*row.member = Edit(row.objectName)->text().toStdString();
  }
  return fields;
}

void TControl_Panel::SetFieldNumber(const char* name, double value) {
  QLineEdit* edit = Edit(name);
  edit->setText(QString::fromStdString(FormatFieldNumber(value)));
  edit->setCursorPosition(0);  // the narrow fields show a number's start
}

void TControl_Panel::SetDraw3D() {
  viewWindow_ = std::make_unique<ViewWindow>(presenter_);
  viewWindow_->resize(kViewSize, kViewSize);
  viewWindow_->SetupImage(kViewSize, kViewSize);
  viewWindow_->move(kViewLeft, kViewTop);
  viewWindow_->SetRenderer(Renderer::kClassic);
  viewWindow_->SetLook(RememberedLook());
  ConnectView();
  if (RememberedRenderer() == Renderer::kModern) {
    viewWindow_->SetRenderer(Renderer::kModern);
    viewWindow_->restoreGeometry(RememberedModernGeometry());
  }
  viewWindow_->show();
}

void TControl_Panel::ConnectView() {
  ViewWindow* view = viewWindow_.get();
  connect(view, &ViewWindow::closed, this, &TControl_Panel::Exit);
  connect(view->ClassicAction(), &QAction::triggered, this,
          [this] { SetRenderer(Renderer::kClassic); });
  connect(view->ModernAction(), &QAction::triggered, this,
          [this] { SetRenderer(Renderer::kModern); });
  connect(view->FitAction(), &QAction::triggered, this,
          &TControl_Panel::FitPicture);
  connect(view->ResetViewAction(), &QAction::triggered, this,
          &TControl_Panel::ResetView);
  connect(view->ShowPanelAction(), &QAction::triggered, this,
          &TControl_Panel::ShowControlPanel);
  connect(view->HelpAction(), &QAction::triggered, this,
          &TControl_Panel::ShowHelp);
  connect(view->QuitAction(), &QAction::triggered, this, &TControl_Panel::Exit);
  // Quit and Help from the panel too.
  addAction(view->HelpAction());
  addAction(view->QuitAction());
  for (QWidget* window : {static_cast<QWidget*>(this),
                          static_cast<QWidget*>(view)}) {
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), window),
            &QShortcut::activated, this, &TControl_Panel::CancelPlot);
  }
  connect(view, &ViewWindow::pictureResized, this,
          &TControl_Panel::RedrawAtNewSize);
  connect(view, &ViewWindow::lookChanged, this, &TControl_Panel::ChangeLook);
  connect(view, &ViewWindow::saveRequested, this,
          &TControl_Panel::SavePicture);
  ImageView* image = view->Image();
  connect(image, &ImageView::turnStarted, this, &TControl_Panel::BeginTurn);
  connect(image, &ImageView::turned, this, &TControl_Panel::Turn);
  connect(image, &ImageView::turnFinished, this, &TControl_Panel::EndTurn);
  connect(image, &ImageView::zoomed, this, &TControl_Panel::Zoom);
}

void TControl_Panel::Request(RenderKind kind, bool fit) {
  // A request still queued behind Exit must not draw again.
  if (exiting_) return;
  RenderRequest request;
  request.fields = ReadEditFields();
  request.renderer = viewWindow_->CurrentRenderer();
  request.kind = kind;
  request.size = viewWindow_->PictureArea();
  request.look = viewWindow_->Look();
  request.look.edges = showEdges_->isChecked();
  request.fit = fit;
  worker_.SetShowEdges(request.look.edges);
  if (request.renderer == Renderer::kModern) {
    lastModern_ = std::make_unique<RenderRequest>(request);
  }
  Submit(request);
  if (kind == RenderKind::kStart) viewWindow_->SetStatus(tr("Plotting"));
}

void TControl_Panel::Submit(const RenderRequest& request) {
  pending_ = worker_.Submit(request);
  pendingKind_ = request.kind;
  // The frames of a turn would flood a screen reader; the turn's last
  // picture says where it ended.
  if (request.kind != RenderKind::kFrame) {
    descriptions_[pending_] = DescribePicture(request);
  }
}

void TControl_Panel::Plocha() { Request(RenderKind::kStart); }

void TControl_Panel::CancelPlot() {
  if (pending_ == 0) return;
  worker_.Cancel();
  // The cancelled plot reports nothing more, not even pictures already on
  // their way: what it drew so far stays.
  shown_ = pending_ + 1;
  pending_ = 0;
  viewWindow_->SetStatus(tr("Cancelled"));
  emit plotFinished();
}

void TControl_Panel::FitPicture() { Request(RenderKind::kStart, true); }

void TControl_Panel::ResetView() {
  const EditFields initial;
  for (const auto member : kViewFields) {
    Edit(FieldOf(member)->objectName)
        ->setText(QString::fromStdString(initial.*member));
  }
  Plocha();
}

void TControl_Panel::SetRenderer(Renderer renderer) {
  if (renderer == viewWindow_->CurrentRenderer()) return;
  RememberRenderer(renderer);
  if (renderer == Renderer::kModern) {
    viewWindow_->SetRenderer(renderer);
    const QByteArray geometry = RememberedModernGeometry();
    if (!geometry.isEmpty()) viewWindow_->restoreGeometry(geometry);
  } else {
    RememberModernGeometry(viewWindow_->saveGeometry());
    viewWindow_->SetRenderer(renderer);
    viewWindow_->move(kViewLeft, kViewTop);
  }
  Plocha();
}

void TControl_Panel::ShowControlPanel() {
  show();
  raise();
  activateWindow();
}

void TControl_Panel::ShowHelp() {
  if (!help_) help_ = new HelpWindow(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

// Pictures only go forward: an older request's picture never covers a
// newer one's.
void TControl_Panel::OnProgress(const RenderProgress& progress) {
  if (progress.id < shown_ || progress.id < pending_) return;
  shown_ = progress.id;
  if (!progress.picture.isNull()) viewWindow_->SetPicture(progress.picture);
  viewWindow_->SetStatus(progress.status);
}

void TControl_Panel::OnFinished(const RenderResult& result) {
  // A cancelled plot was replaced by a newer one or ended by Exit.
  if (result.cancelled || result.id < shown_) return;
  shown_ = result.id;
  // Without memory for a picture the window keeps the one it shows.
  if (!result.picture.isNull()) viewWindow_->SetPicture(result.picture);
  viewWindow_->SetStatus(DoneText(result));
  DescribeShown(result);
  emit pictureShown();
  // A frame of a turn finished while newer ones wait: only the picture.
  if (result.id != pending_) return;
  pending_ = 0;
  if (result.fittedFields) {
    for (auto field : {std::pair{"EditX1", &EditFields::EditX1},
                       std::pair{"EditX2", &EditFields::EditX2},
                       std::pair{"EditY1", &EditFields::EditY1},
                       std::pair{"EditY2", &EditFields::EditY2}}) {
      Edit(field.first)
          ->setText(QString::fromStdString((*result.fittedFields).*field.second));
    }
    if (lastModern_) {
      lastModern_->fields = *result.fittedFields;
      lastModern_->fit = false;
    }
  }
  // The frames of a turn show no box: the turn's last picture does.
  if (pendingKind_ != RenderKind::kFrame) {
    if (!result.message.isEmpty()) {
      presenter_.ShowError(
          this, QStringLiteral("Error"), result.message,
          QString::fromStdString(MessageMeaning(result.message.toStdString())));
    } else if (!result.fault.isEmpty()) {
      ShowFault(result.fault, result.faultDetail);
    }
  }
  emit plotFinished();
}

void TControl_Panel::DescribeShown(const RenderResult& result) {
  const auto described = descriptions_.find(result.id);
  const bool failed = !result.message.isEmpty() || !result.fault.isEmpty();
  if (described != descriptions_.end()) {
    if (!failed) {
      viewWindow_->SetPictureDescription(described->second);
    } else if (viewWindow_->CurrentRenderer() == Renderer::kModern) {
      // A classic plot that fails keeps the last picture; a modern one
      // shows none.
      viewWindow_->SetPictureDescription(DescribeEmptyPicture(
          result.message.isEmpty() ? result.fault : result.message));
    }
  }
  descriptions_.erase(descriptions_.begin(),
                      descriptions_.upper_bound(result.id));
}

void TControl_Panel::SavePicture(const QString& path, PictureFormat format) {
  SaveRequest save;
  save.path = path;
  save.format = format;
  if (!IsVectorFormat(format)) {
    save.shown = viewWindow_->Picture();
  } else if (lastModern_) {
    save.picture = *lastModern_;
  } else {
    viewWindow_->ShowSaveError(path, tr("There is no picture to save."));
    emit pictureSaved();
    return;
  }
  worker_.SubmitSave(save);
  viewWindow_->SetStatus(tr("Saving %1").arg(path));
}

void TControl_Panel::OnSaved(const SaveResult& result) {
  if (result.cancelled) return;
  if (result.replaced) {
    viewWindow_->SetStatus(
        tr("Not saved: %1 (a newer save took its place)").arg(result.path));
  } else if (result.error.isEmpty()) {
    viewWindow_->SetStatus(tr("Saved %1").arg(result.path));
  } else {
    viewWindow_->ShowSaveError(result.path, result.error);
  }
  emit pictureSaved();
}

void TControl_Panel::BeginTurn(bool light) {
  const EditFields fields = ReadEditFields();
  try {
    using F = EditFields;
    turnStart_.alpha =
        ReadField(fields, light ? &F::EditAlfaLight : &F::EditAlfa);
    turnStart_.beta =
        ReadField(fields, light ? &F::EditBetaLight : &F::EditBeta);
    turning_ = true;
  } catch (const graph3d::FloatingPointFault&) {
    turning_ = false;  // an angle beyond any number: Start tells
  }
}

void TControl_Panel::Turn(QPoint delta, bool light) {
  if (!turning_) return;
  if (light) {
    const TurnAngles angles = TurnLight(turnStart_, delta.x(), delta.y());
    SetFieldNumber("EditAlfaLight", angles.alpha);
    SetFieldNumber("EditBetaLight", angles.beta);
  } else {
    const TurnAngles angles = TurnEye(turnStart_, delta.x(), delta.y(),
                                      viewWindow_->CurrentRenderer());
    SetFieldNumber("EditAlfa", angles.alpha);
    SetFieldNumber("EditBeta", angles.beta);
  }
  Request(RenderKind::kFrame);
}

void TControl_Panel::EndTurn() {
  if (!turning_) return;
  turning_ = false;
  Request(RenderKind::kFinal);
}

void TControl_Panel::Zoom(double notches) {
  double distance = 0.0;
  try {
    distance = ReadField(ReadEditFields(), &EditFields::EditD);
  } catch (const graph3d::FloatingPointFault&) {
    return;
  }
  SetFieldNumber("EditD", ZoomDistance(distance, notches));
  Request(RenderKind::kFrame);
  zoomSettled_.start();
}

void TControl_Panel::RedrawAtNewSize() {
  if (!lastModern_ || exiting_) return;
  RenderRequest request = *lastModern_;
  request.kind = RenderKind::kFrame;
  request.fit = false;
  request.size = viewWindow_->PictureArea();
  lastModern_->size = request.size;
  Submit(request);
}

// Drawn again from the kept surface, as the last modern picture was asked
// for; the classic picture has no look.
void TControl_Panel::ChangeLook() {
  const ModernLook look = viewWindow_->Look();
  RememberLook(look);
  if (!lastModern_ || exiting_ ||
      viewWindow_->CurrentRenderer() != Renderer::kModern) {
    return;
  }
  lastModern_->look.axes = look.axes;
  lastModern_->look.colouring = look.colouring;
  lastModern_->look.palette = look.palette;
  RenderRequest request = *lastModern_;
  request.kind = RenderKind::kFinal;
  request.size = viewWindow_->PictureArea();
  lastModern_->size = request.size;
  Submit(request);
}

void TControl_Panel::Exit() {
  if (exiting_) return;
  exiting_ = true;
  worker_.Stop();  // cancels the plot in progress, even inside one evaluation
  if (viewWindow_->CurrentRenderer() == Renderer::kModern) {
    RememberModernGeometry(viewWindow_->saveGeometry());
  }
  viewWindow_->hide();
  QCoreApplication::exit(0);
}

void TControl_Panel::SetY2() {
  try {
    // The y-range correction fills in a plot state of its own: the worker's
    // belongs to the worker.
    graph3d::TDraw3D scratch;
    const QSize area = viewWindow_->ProportionArea();
    const std::string y2 = persplot::SetY2(scratch, ReadEditFields(),
                                           area.width(), area.height());
    editY2_->setText(QString::fromStdString(y2));
  } catch (const graph3d::FloatingPointFault& fault) {
    ShowFault(QString::fromUtf8(fault.what()));  // EditY2 keeps its text
  }
}

// A field is left when the focus goes to another control of the panel,
// which for a button happens on its mouse press, before its click. The
// focus leaving with the whole window does not count.
bool TControl_Panel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && IsSetY2Field(watched)) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
      SetY2();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The runtime's standard error box for a fault that escaped a handler.
void TControl_Panel::ShowFault(const QString& text, const QString& detail) {
  presenter_.ShowError(this, QGuiApplication::applicationDisplayName(), text,
                       detail);
}

}  // namespace persplot::gui
