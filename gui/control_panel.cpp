/*
 * Builds the main panel from a layout table, reads its fields, and sends every picture to a worker
 * as a self-contained request. User input, from Start, a drag, the wheel, a slider or a menu, ends
 * in Request or a redraw of the last modern request, and both pass through Submit, which numbers
 * them. The worker's answers come back through OnProgress and OnFinished, which compare those
 * numbers with shown_ and pending_ so that pictures only move forward. Frames follow the hand
 * while something moves, and a final picture follows once it rests. The field texts are the state
 * of the plot, while zoom and pan of the modern picture live in framing_.
 */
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
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <cstring>
#include <optional>

#include "app/intake/field_reading.h"
#include "app/intake/field_table.h"
#include "app/intake/number_text.h"
#include "app/intake/surface_formula.h"
#include "app/intake/surface_list.h"
#include "app/options/surface_options.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"
#include "app/intake/y_range.h"
#include "graph3d/draw3d.h"
#include "graph3d/fault.h"
#include "app/options/line_options.h"
#include "app/options/look_options.h"
#include "app/options/text_options.h"
#include "gui/control_panel_form.h"
#include "gui/field_format.h"
#include "gui/field_start.h"
#include "gui/help_window.h"
#include "gui/image_view.h"
#include "gui/parameter_sliders.h"
#include "gui/plot_document.h"
#include "gui/surface_list_panel.h"
#include "gui/picture_description.h"
#include "gui/pointer_readout.h"
#include "gui/view_navigation.h"
#include "gui/view_settings.h"
#include "gui/view_window.h"
#include "gui/window_accessibility.h"

namespace persplot::gui {
namespace {

constexpr int kViewSize = graph3d::kClassicPictureSize;
constexpr int kViewLeft = 370;
constexpr int kViewTop = 100;

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// "MS Sans Serif" where it exists; otherwise a standard sans-serif.
QFont FormFont(int pixelSize) {
  QFont font;
  // Qt tries the families in this order, so the fallbacks count only where the first is not
  // installed.
  font.setFamilies({kMsSansSerif, QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Sans")});
  font.setStyleHint(QFont::SansSerif);
  // Pixels rather than points: the layout's boxes are in pixels too, so text and boxes keep their
  // proportion whatever the screen's resolution.
  font.setPixelSize(pixelSize);
  return font;
}

// The static texts' boxes fit the narrow "MS Sans Serif"; a common
// sans-serif at the same pixel size is a quarter wider, so it is condensed
// to keep the captions whole.
QFont StaticTextFont(int pixelSize) {
  QFont font = FormFont(pixelSize);
  // QFontInfo tells which family was really matched; the QFont itself would only repeat the one
  // asked for.
  if (QFontInfo(font).family() != kMsSansSerif) {
    font.setStretch(QFont::Condensed);
  }
  return font;
}

// Makes one child of the form, which owns it through the Qt parent. The object name set here is
// the key by which Edit, SetTabOrder and IsSetY2Field find the control later, so it must match the
// names in their tables.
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
  // Only controls listed in kAccessibleTexts get a name and description here. An entry without a
  // name of its own borrows the caption of the field table's row for the same control.
  for (const AccessibleText& text : kAccessibleTexts) {
    if (std::strcmp(text.name, layout.name) != 0) continue;
    const char* accessibleName = text.accessibleName;
    for (const FieldRow& row : kFieldTable) {
      if (!accessibleName && std::strcmp(row.objectName, layout.name) == 0) {
        accessibleName = row.caption;
      }
    }
    control->setAccessibleName(QString::fromUtf8(accessibleName));
    control->setAccessibleDescription(QString::fromUtf8(text.description));
  }
  control->setGeometry(layout.left, layout.top, layout.width, layout.height);
  if (layout.kind == ControlKind::kStaticText) {
    // The font has to be set before the caption is measured, since the width below is taken from
    // the control's own font.
    control->setFont(StaticTextFont(layout.fontPixelSize));
    // Static texts size themselves to their caption; the form's width is
    // the least they get.
    const int captionWidth =
        QFontMetrics(control->font()).horizontalAdvance(caption);
    // With a layout width of 60 and a caption 72 pixels wide the label becomes 72 wide; a caption
    // of 40 leaves it at 60. The height stays as laid out.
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

// Builds the status line for a finished plot. A time of 12.6 ms reads as 13, and undefined points
// are mentioned only when there are some.
QString DoneText(const RenderResult& result) {
  QString text = QStringLiteral("Drawn in %1 ms")
                     .arg(result.milliseconds, 0, 'f', 0);
  if (result.undefinedPoints > 0) {
    text += QStringLiteral("; %1 of %2 points undefined (first: %3)")
                .arg(result.undefinedPoints)
                .arg(result.points)
                .arg(result.firstUndefined);
  }
  // A message replaces the timing altogether and a fault replaces even the message, while the
  // warnings are appended to whichever text is left.
  if (!result.message.isEmpty()) text = result.message;
  if (!result.fault.isEmpty()) text = result.fault;
  // Read as the command line warns about them.
  for (const QString& warning : result.warnings) text += "; " + warning;
  return text;
}

// The Scale fields: the classic picture's window in the picture plane.
bool IsScaleField(std::string EditFields::*member) {
  return member == &EditFields::EditX1 || member == &EditFields::EditX2 ||
         member == &EditFields::EditY1 || member == &EditFields::EditY2;
}

}  // namespace

// Without a presenter from the caller, errors go to the panel's own messageBoxes_.
TControl_Panel::TControl_Panel(MessagePresenter* presenter)
    : QWidget(nullptr), presenter_(presenter ? *presenter : messageBoxes_) {
  InstallWindowAccessibility();
  setObjectName(QStringLiteral("Control_Panel"));
  setWindowTitle(QString::fromUtf8(kPanelCaption));
  setFont(FormFont(kFormFontPixelSize));
  // The order of these steps matters. The controls come first because the tab order and the view
  // look them up, UpdateParameters asks the view for its renderer, and CreateDocument adds to the
  // view's menu bar.
  CreateControls();
  SetTabOrder();
  resize(kPanelClientWidth, kPanelClientHeight);
  move(kPanelLeft, kPanelTop);
  connect(&worker_, &RenderWorker::progressed, this,
          &TControl_Panel::OnProgress);
  connect(&worker_, &RenderWorker::finished, this,
          &TControl_Panel::OnFinished);
  connect(&worker_, &RenderWorker::saved, this, &TControl_Panel::OnSaved);
  // Starting a running timer again restarts its countdown, so notches at 0, 100 and 150 ms give a
  // single final picture, at 350 ms.
  zoomSettled_.setSingleShot(true);
  zoomSettled_.setInterval(kZoomSettleMs);
  connect(&zoomSettled_, &QTimer::timeout, this,
          [this] { Request(RenderKind::kFinal); });
  resizeSettled_.setSingleShot(true);
  resizeSettled_.setInterval(kZoomSettleMs);
  connect(&resizeSettled_, &QTimer::timeout, this,
          &TControl_Panel::RedrawSettled);
  SetDraw3D();
  UpdateParameters();
  CreateDocument();
}

// The view window goes before the fields do; a focus change on the way out
// must not run SetY2 against it.
TControl_Panel::~TControl_Panel() {
  worker_.Stop();
  viewWindow_->ReleasePanel();
  // The fields are child widgets and outlive viewWindow_, which is a member. With the filter
  // removed, focus moving while the view is destroyed cannot reach SetY2, which uses the view.
  for (const char* name : kSetY2Fields) Edit(name)->removeEventFilter(this);
}

// Creates the controls from the table, then fills and connects them. The lookups here are used
// unchecked, so each field table row and each name in kSetY2Fields needs a line edit of that name
// in kPanelControls.
void TControl_Panel::CreateControls() {
  for (const ControlLayout& layout : kPanelControls) CreateControl(layout, this);
  const EditFields initial;
  for (const FieldRow& row : kFieldTable) {
    QLineEdit* edit = Edit(row.objectName);
    ShowTextFromStart(edit);
    // The default texts go in before any textChanged connection exists, so filling the form
    // triggers no update of sliders, surfaces or document.
    edit->setText(QString::fromStdString(initial.*row.member));
    // Return starts a plot of the fields as a click on Start would, which
    // leaves the field first.
    const bool setsY2 = IsSetY2Field(edit);
    connect(edit, &QLineEdit::returnPressed, this, [this, setsY2] {
      // Return does not move the focus, so the event filter sees no FocusOut. EditY2 is brought up
      // to date here, before Plocha reads the fields.
      if (setsY2) SetY2();
      Plocha();
    });
  }
  startButton_ = findChild<QPushButton*>(QStringLiteral("Start_Button"));
  exitButton_ = findChild<QPushButton*>(QStringLiteral("Exit_Button"));
  showEdges_ = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
  editY2_ = Edit("EditY2");
  // EditY2 is worked out, by SetY2 or by a fit, and not typed; setText still works on a disabled
  // field.
  editY2_->setEnabled(false);
  connect(startButton_, &QPushButton::clicked, this, &TControl_Panel::Plocha);
  connect(exitButton_, &QPushButton::clicked, this, &TControl_Panel::Exit);
  // Tells the worker without asking for a new picture; Request passes the box's state along as
  // well.
  connect(showEdges_, &QCheckBox::toggled, this,
          [this](bool edges) { worker_.SetShowEdges(edges); });
  for (const char* name : kSetY2Fields) Edit(name)->installEventFilter(this);
  startButton_->setFocus();

  sliders_ = new ParameterSliders(this);
  sliders_->hide();
  // Qt calls slots in the order they were connected, so a formula edit reaches UpdateParameters
  // before surfaces_ hears of it. UpdateParameters therefore hands the new formula to surfaces_
  // itself.
  connect(Edit("EditRov"), &QLineEdit::textChanged, this,
          &TControl_Panel::UpdateParameters);
  // A moving slider asks for quick frames, and the value it settles on for the final picture.
  connect(sliders_, &ParameterSliders::valueMoved, this,
          [this] { Request(RenderKind::kFrame); });
  connect(sliders_, &ParameterSliders::valueSettled, this,
          [this] { Request(RenderKind::kFinal); });
  surfaces_ = new SurfaceListPanel(this);
  surfaces_->hide();
  surfaces_->ShowFieldFormula(Edit("EditRov")->text());
  connect(Edit("EditRov"), &QLineEdit::textChanged, surfaces_,
          &SurfaceListPanel::ShowFieldFormula);
  connect(surfaces_, &SurfaceListPanel::changed, this,
          &TControl_Panel::UpdateParameters);
}

// Gives the document two callbacks: PlotTexts turns the panel into texts, and ShowPlotTexts puts
// texts back into the panel.
void TControl_Panel::CreateDocument() {
  document_ = new PlotDocument(
      this, presenter_, [this] { return PlotTexts(); },
      [this](const RenderTexts& texts, std::string& error) {
        return ShowPlotTexts(texts, error);
      });
  // The File menu first in the modern window's menu bar and in the context
  // menu; its shortcuts work from the panel too.
  QMenuBar* bar = viewWindow_->menuBar();
  // value(0) gives a null action when the list is empty, and Qt then appends instead of inserting
  // before something.
  bar->insertMenu(bar->actions().value(0), document_->Menu());
  viewWindow_->insertAction(viewWindow_->actions().value(0),
                            document_->Menu()->menuAction());
  addActions({document_->OpenAction(), document_->SaveAction(),
              document_->SaveAsAction()});
  // Connected to the controls whose state PlotTexts reads. A new setting that PlotTexts writes
  // needs a connection here too, or a call to Refresh where it changes, as SetRenderer does.
  auto refresh = [this] { document_->Refresh(); };
  for (const FieldRow& row : kFieldTable) {
    connect(Edit(row.objectName), &QLineEdit::textChanged, this, refresh);
  }
  connect(showEdges_, &QCheckBox::toggled, this, refresh);
  connect(sliders_, &ParameterSliders::valueMoved, this, refresh);
  connect(sliders_, &ParameterSliders::valueSettled, this, refresh);
  connect(surfaces_, &SurfaceListPanel::changed, this, refresh);
  connect(viewWindow_.get(), &ViewWindow::lookChanged, this, refresh);
  connect(document_, &PlotDocument::titleChanged, viewWindow_.get(),
          &ViewWindow::SetDocumentTitle);
}

// Matches the sliders to the parameters of the modern formula and of the listed surfaces, then
// lays out the panel below the fixed form. With the classic renderer the names stay empty, which
// hides the sliders and the list.
void TControl_Panel::UpdateParameters() {
  std::vector<std::string> names;
  const bool modern = viewWindow_->CurrentRenderer() == Renderer::kModern;
  if (modern) {
    const std::string formula = ReadEditFields().EditRov;
    graph3d::ModernFormula compiled;
    // While the formula does not compile, its sliders stay as they were.
    if (!graph3d::CompileModernFormula(
             formula, graph3d::modern::kSurfaceVariables, compiled)
             .empty()) {
      return;
    }
    names = compiled.parameters;
    for (const std::string& name :
         SurfaceParameters(surfaces_->Surfaces(formula))) {
      // Keeps each name once, in order of appearance: a and b from the formula with b and c from
      // the surfaces give sliders a, b, c.
      if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
      }
    }
  }
  sliders_->SetParameters(names);
  sliders_->setVisible(!names.empty());
  const int height =
      names.empty() ? 0 : sliders_->sizeHint().height();
  // The sliders sit right under the form and the surface list under the sliders. With heights of
  // 80 and 120 the list starts 80 below the form and the panel grows by 200; a hidden part takes
  // no height.
  sliders_->setGeometry(0, kPanelClientHeight, kPanelClientWidth, height);
  surfaces_->setVisible(modern);
  const int listHeight = modern ? surfaces_->sizeHint().height() : 0;
  surfaces_->setGeometry(0, kPanelClientHeight + height, kPanelClientWidth,
                         listHeight);
  resize(kPanelClientWidth, kPanelClientHeight + height + listHeight);
}

// Writes the plot as option texts. The set texts.given names the options that count as stated, so
// a value stored without its name there is not marked as given.
RenderTexts TControl_Panel::PlotTexts() const {
  RenderTexts texts;
  texts.fields = ReadEditFields();
  texts.modern = viewWindow_->CurrentRenderer() == Renderer::kModern;
  // Marked for both renderers, since texts.modern holds the answer either way.
  texts.given.insert("--modern");
  for (const FieldRow& row : kFieldTable) {
    // The modern picture is framed by zoom and pan: its Scale fields are
    // disabled, and given outright they would stand for a window instead.
    if (texts.modern && IsScaleField(row.member)) continue;
    texts.given.insert(row.option);
  }
  texts.edges = showEdges_->isChecked();
  texts.given.insert("--edges");
  // What follows belongs to the modern picture alone; a classic plot is complete with its fields
  // and edges.
  if (!texts.modern) return texts;
  // Zoom and pan are written only when they differ from the untouched framing, a zoom of 1 and a
  // pan of 0:0.
  if (framing_.zoom != 1.0) {
    texts.zoom = ShortestText(framing_.zoom);
    texts.given.insert("--zoom");
  }
  if (framing_.panX != 0.0 || framing_.panY != 0.0) {
    texts.pan = ShortestText(framing_.panX) + ":" + ShortestText(framing_.panY);
    texts.given.insert("--pan");
  }
  const PictureSize size = viewWindow_->PictureArea();
  texts.size = std::to_string(size.width) + "x" + std::to_string(size.height);
  const ModernLook look = viewWindow_->Look();
  texts.axes = look.axes;
  texts.colour = look.colouring == Colouring::kHeight ? "height" : "sides";
  texts.palette = PaletteName(look.palette);
  for (const char* name : {"--size", "--axes", "--colour", "--palette"}) {
    texts.given.insert(name);
  }
  WriteLookTexts(look, texts);
  WriteLineTexts(look.lines, texts);
  WriteWordTexts(look, texts);
  for (const auto& [name, value] : sliders_->Values()) {
    // A slider a standing at 1.5 becomes the text a=1.5.
    texts.sets.push_back(name + "=" + ShortestText(value));
  }
  texts.surfaces = surfaces_->Surfaces(texts.fields.EditRov);
  // The u and v ranges are written only when there is a surface list to use them.
  if (!texts.surfaces.empty()) {
    texts.u = surfaces_->U();
    texts.v = surfaces_->V();
    texts.given.insert({"--u", "--v"});
  }
  return texts;
}

// The reverse of PlotTexts: fields, surfaces, look, renderer, window size, sliders and framing,
// and then a plot.
bool TControl_Panel::ShowPlotTexts(const RenderTexts& texts,
                                   std::string& error) {
  RenderOptions options;
  // Everything is read into options first. Texts that cannot be read return false with the reason
  // in error, before a single control has changed.
  if (!ReadPictureTexts(texts, options, error)) return false;
  for (const FieldRow& row : kFieldTable) {
    Edit(row.objectName)
        ->setText(QString::fromStdString(options.fields.*row.member));
  }
  // Ranges that were not given go back to the default instead of keeping those of the previous
  // plot.
  surfaces_->SetSurfaces(
      SurfaceListOf(texts),
      texts.Given("--u") ? texts.u : kDefaultParameterRange,
      texts.Given("--v") ? texts.v : kDefaultParameterRange);
  // When the list holds a formula for the field, that formula replaces the text set from the field
  // table above.
  if (!surfaces_->FieldFormula().empty()) {
    Edit("EditRov")->setText(QString::fromStdString(surfaces_->FieldFormula()));
  }
  showEdges_->setChecked(options.edges);
  // Starts from the look in use, so a member not assigned below keeps its present value.
  ModernLook look = viewWindow_->Look();
  look.axes = options.look.axes;
  look.colouring = options.look.colouring;
  look.palette = options.look.palette;
  look.shading = options.look.shading;
  look.headLight = options.look.headLight;
  look.lines = options.look.lines;
  // A transparent background is not taken over; the window then keeps the one it has.
  if (!options.look.background.transparent) {
    look.background = options.look.background;
  }
  look.texts = options.look.texts;  // the plot file's title and names
  viewWindow_->SetLook(look);
  RememberLook(look);
  if (options.renderer != viewWindow_->CurrentRenderer()) {
    RememberRenderer(options.renderer);
    if (options.renderer == Renderer::kClassic) {
      // The modern geometry is saved while the window still has it, before the switch and the move
      // change it.
      RememberModernGeometry(viewWindow_->saveGeometry());
      viewWindow_->SetRenderer(options.renderer);
      viewWindow_->move(kViewLeft, kViewTop);
    } else {
      viewWindow_->SetRenderer(options.renderer);
    }
  }
  if (options.renderer == Renderer::kModern && texts.Given("--size")) {
    // The window grows or shrinks by what the picture must.
    const PictureSize area = viewWindow_->PictureArea();
    // The window also holds menus and docks, so only the difference is applied. A window 900 wide
    // whose picture takes 640 becomes 1060 wide for a picture of 800.
    viewWindow_->resize(viewWindow_->width() + options.size.width - area.width,
                        viewWindow_->height() + options.size.height -
                            area.height);
  }
  // The sliders must exist for the new formula before their values can be set.
  UpdateParameters();
  for (const auto& [name, value] : options.parameters) {
    sliders_->SetValue(name, value);
  }
  // Set before the plot is requested, as Request copies framing_. In the modern picture a fit
  // clears it again.
  framing_ = options.aim.framing;
  if (options.fit) {
    FitPicture();
  } else {
    Plocha();
  }
  return true;
}

// Chains the controls pair by pair in the order of kTabOrder; the first has no predecessor and
// only starts the chain.
void TControl_Panel::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const char* name : kTabOrder) {
    auto* control = findChild<QWidget*>(QString::fromUtf8(name));
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

// Gives null when no line edit has this name, and the callers use the result unchecked.
QLineEdit* TControl_Panel::Edit(const char* name) const {
  return findChild<QLineEdit*>(QString::fromUtf8(name));
}

// Copies the texts as they stand, without checking them; each table row pairs a control's name
// with the member that takes its text.
EditFields TControl_Panel::ReadEditFields() const {
  EditFields fields;
  for (const FieldRow& row : kFieldTable) {
    fields.*row.member = Edit(row.objectName)->text().toStdString();
  }
  return fields;
}

// Goes through the field's text, so a number set by a drag sets off the same textChanged handlers
// as typing does.
void TControl_Panel::SetFieldNumber(const char* name, double value) {
  QLineEdit* edit = Edit(name);
  edit->setText(QString::fromStdString(FormatFieldNumber(value)));
}

// Sets the window up as classic first and turns to the remembered modern renderer afterwards. It
// calls the window's SetRenderer and not the panel's own, which would use document_ before
// CreateDocument has made it.
void TControl_Panel::SetDraw3D() {
  viewWindow_ = std::make_unique<ViewWindow>(presenter_);
  viewWindow_->resize(kViewSize, kViewSize);
  viewWindow_->SetupImage(kViewSize, kViewSize);
  viewWindow_->move(kViewLeft, kViewTop);
  viewWindow_->SetRenderer(Renderer::kClassic);
  viewWindow_->SetLook(RememberedLook());
  viewWindow_->SetControlPanel(this);
  // Connected before the modern geometry is restored. A resize signal from that does nothing,
  // since RedrawAtNewSize returns until a modern picture has been asked for.
  ConnectView();
  if (RememberedRenderer() == Renderer::kModern) {
    viewWindow_->SetRenderer(Renderer::kModern);
    viewWindow_->restoreGeometry(RememberedModernGeometry());
    viewWindow_->restoreState(RememberedModernDocks());
  }
  EnableScaleFields();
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
    // A QShortcut by default works only in its parent's window, so panel and view each get an
    // Escape of their own.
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
  connect(image, &ImageView::panStarted, this, &TControl_Panel::BeginPan);
  connect(image, &ImageView::panned, this, &TControl_Panel::Pan);
  connect(image, &ImageView::panFinished, this, &TControl_Panel::EndPan);
  connect(image, &ImageView::stepped, this, &TControl_Panel::Step);
  connect(image, &ImageView::pointerMoved, this, &TControl_Panel::ShowPointOver);
}

// Takes a snapshot of the panel for the worker, so edits made while it draws do not touch the
// running plot. The kind is kStart for an explicit plot, kFrame while something moves and kFinal
// once it has settled.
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
  request.framing = framing_;
  // Sliders and surfaces are read only for the modern renderer.
  if (request.renderer == Renderer::kModern) {
    request.parameters = sliders_->Values();
    request.surfaces = surfaces_->Surfaces(request.fields.EditRov);
    request.u = surfaces_->U();
    request.v = surfaces_->V();
  }
  worker_.SetShowEdges(request.look.edges);
  if (request.renderer == Renderer::kModern) {
    // Kept so that a resize, a change of look or a vector save can work from this request without
    // reading the fields again, which may have been edited since.
    lastModern_ = std::make_unique<RenderRequest>(request);
  }
  Submit(request);
  // Only an explicit plot announces itself; the frames of a drag would make the status line
  // flicker.
  if (kind == RenderKind::kStart) viewWindow_->SetStatus(tr("Plotting"));
}

// The common way to the worker for pictures. Its number becomes pending_, so an earlier request
// still under way no longer counts as the newest.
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
  // Zero stands for nothing pending, so Escape at rest does nothing.
  if (pending_ == 0) return;
  worker_.Cancel();
  // The cancelled plot reports nothing more, not even pictures already on
  // their way: what it drew so far stays.
  shown_ = pending_ + 1;
  pending_ = 0;
  viewWindow_->SetStatus(tr("Cancelled"));
  // Sent here because OnFinished returns early for a cancelled plot and would not report its end.
  emit plotFinished();
}

// The modern picture frames the whole box by itself: Fit only takes back
// the zoom and the pan.
void TControl_Panel::FitPicture() {
  if (viewWindow_->CurrentRenderer() == Renderer::kModern) {
    framing_ = {};
    Plocha();
    return;
  }
  // For the classic picture the worker does the fitting, and OnFinished writes the resulting
  // window into the Scale fields.
  Request(RenderKind::kStart, true);
}

// Clears the framing and puts the defaults back into the fields of kViewFields only; the formula,
// ranges and scale stay as typed.
void TControl_Panel::ResetView() {
  framing_ = {};
  const EditFields initial;
  for (const auto member : kViewFields) {
    Edit(FieldOf(member)->objectName)
        ->setText(QString::fromStdString(initial.*member));
  }
  Plocha();
}

void TControl_Panel::SetRenderer(Renderer renderer) {
  // Choosing the renderer already in use does nothing, not even a new plot.
  if (renderer == viewWindow_->CurrentRenderer()) return;
  RememberRenderer(renderer);
  if (renderer == Renderer::kModern) {
    viewWindow_->SetRenderer(renderer);
    const QByteArray geometry = RememberedModernGeometry();
    // Nothing is remembered before the first visit to the modern window, which then keeps its
    // present size and place.
    if (!geometry.isEmpty()) viewWindow_->restoreGeometry(geometry);
    viewWindow_->restoreState(RememberedModernDocks());
  } else {
    // Size and docks are saved before the switch, while they still belong to the modern window.
    RememberModernGeometry(viewWindow_->saveGeometry());
    RememberModernDocks(viewWindow_->saveState());
    viewWindow_->SetRenderer(renderer);
    viewWindow_->move(kViewLeft, kViewTop);
  }
  // The picked data describe the old renderer's picture; kept, they would give Zoom and
  // ShowPointOver positions from a picture no longer valid.
  picked_.reset();
  EnableScaleFields();
  UpdateParameters();  // the sliders belong to the modern formula
  document_->Refresh();
  Plocha();
}

void TControl_Panel::EnableScaleFields() {
  const bool classic = viewWindow_->CurrentRenderer() == Renderer::kClassic;
  // EditY2 is left out because it is disabled for both renderers.
  for (const char* name : {"EditX1", "EditX2", "EditY1"}) {
    Edit(name)->setEnabled(classic);
  }
}

void TControl_Panel::ShowControlPanel() { viewWindow_->ShowPanel(); }

void TControl_Panel::ShowHelp() {
  // Made on first use and shown again afterwards, so there is one help window however often it is
  // asked for.
  if (!help_) help_ = new HelpWindow(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

// Pictures only go forward: an older request's picture never covers a
// newer one's.
void TControl_Panel::OnProgress(const RenderProgress& progress) {
  // Stricter than OnFinished: with picture 4 shown and 6 pending, progress of 5 is dropped, yet a
  // finished 5 is still shown, so a long drag keeps moving.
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
  // Replaced together with the picture, so the readout and the zoom refer to what is on screen.
  picked_ = result.picked;
  DescribeShown(result);
  emit pictureShown();
  // A frame of a turn finished while newer ones wait: only the picture.
  if (result.id != pending_) return;
  pending_ = 0;
  // After a fit the worker returns the window it found. All four fields take it, EditY2 included,
  // so the next plot from the fields has the same window.
  if (result.fittedFields) {
    for (auto field : {std::pair{"EditX1", &EditFields::EditX1},
                       std::pair{"EditX2", &EditFields::EditX2},
                       std::pair{"EditY1", &EditFields::EditY1},
                       std::pair{"EditY2", &EditFields::EditY2}}) {
      Edit(field.first)
          ->setText(QString::fromStdString((*result.fittedFields).*field.second));
    }
    if (lastModern_) {
      // The kept request takes the fitted fields with the fit switched off; ChangeLook copies it
      // as it stands and would otherwise fit again.
      lastModern_->fields = *result.fittedFields;
      lastModern_->fit = false;
    }
  }
  // The frames of a turn show no box: the turn's last picture does.
  if (pendingKind_ != RenderKind::kFrame) {
    if (!result.message.isEmpty()) {
      presenter_.ShowError(this, QStringLiteral("Error"), result.message,
                           result.messageDetail);
    } else if (!result.fault.isEmpty()) {
      ShowFault(result.fault, result.faultDetail);
    }
  }
  emit plotFinished();
}

// Gives the shown picture the description stored by Submit. Frames have none stored, so during a
// drag the previous description remains.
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
  // Drops the entries up to and including this number, as older pictures are no longer shown: of
  // 3, 5 and 8, result 5 leaves 8.
  descriptions_.erase(descriptions_.begin(),
                      descriptions_.upper_bound(result.id));
}

// Raster formats save the picture on screen, while vector formats are drawn from the kept modern
// request. The worker reports to OnSaved.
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
    // A save that fails at once also signals its end, as OnSaved does, so a listener need not tell
    // the cases apart.
    emit pictureSaved();
    return;
  }
  worker_.SubmitSave(save);
  viewWindow_->SetStatus(tr("Saving %1").arg(path));
}

void TControl_Panel::OnSaved(const SaveResult& result) {
  if (result.cancelled) return;
  // Tested before the error text, so a save pushed out by a newer one is reported in the status
  // line and not as an error.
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

// Remembers the angles at the start of the drag. Turn works from them each time, so the rounding
// of the numbers written to the fields does not add up over a long drag.
void TControl_Panel::BeginTurn(bool light) {
  const EditFields fields = ReadEditFields();
  try {
    using F = EditFields;
    turnStart_.alpha =
        ReadField(fields, light ? &F::EditAlfaLight : &F::EditAlfa);
    turnStart_.beta =
        ReadField(fields, light ? &F::EditBetaLight : &F::EditBeta);
    // Reached only when both angles could be read; until then no drag counts as begun and Turn and
    // EndTurn do nothing.
    turning_ = true;
  } catch (const graph3d::FloatingPointFault&) {
    turning_ = false;  // an angle beyond any number: Start tells
  }
}

void TControl_Panel::Turn(QPoint delta, bool light) {
  if (!turning_) return;
  if (light) {
    // The delta is measured from where the drag began, not from the previous move, because
    // turnStart_ stays fixed throughout.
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

// The wheel changes the framing of the modern picture about the pointer, but the eye's distance in
// EditD for the classic one. Both draw a frame at once and leave the final picture to
// zoomSettled_.
void TControl_Panel::Zoom(double notches, QPointF at) {
  if (viewWindow_->CurrentRenderer() == Renderer::kModern) {
    const PictureSize size = viewWindow_->PictureArea();
    const graph3d::PictureRect whole{0.0, 0.0, double(size.width),
                                     double(size.height)};
    framing_ = ZoomFramingAbout(framing_, at, notches, size,
                                picked_ ? picked_->frameArea : whole);
    Request(RenderKind::kFrame);
    zoomSettled_.start();
    return;
  }
  double distance = 0.0;
  try {
    distance = ReadField(ReadEditFields(), &EditFields::EditD);
  } catch (const graph3d::FloatingPointFault&) {
    // A distance that cannot be read leaves field and picture alone.
    return;
  }
  SetFieldNumber("EditD", ZoomDistance(distance, notches));
  Request(RenderKind::kFrame);
  zoomSettled_.start();
}

// Pan adds the whole drag to this starting framing, just as Turn works from turnStart_.
void TControl_Panel::BeginPan() { panStart_ = framing_; }

void TControl_Panel::Pan(QPoint delta) {
  // The classic picture has no framing to move, so a pan does nothing there.
  if (viewWindow_->CurrentRenderer() != Renderer::kModern) return;
  framing_ = PanFraming(panStart_, delta, viewWindow_->PictureArea());
  Request(RenderKind::kFrame);
}

void TControl_Panel::EndPan() {
  if (viewWindow_->CurrentRenderer() != Renderer::kModern) return;
  Request(RenderKind::kFinal);
}

// An arrow key turns the eye as a drag of that many degrees would.
void TControl_Panel::Step(int across, int down) {
  BeginTurn(false);
  // BeginTurn is used only to read the present angles. No EndTurn follows a key, so the flag is
  // cleared straight away.
  if (!turning_) return;
  turning_ = false;
  // TurnEye expects pixels. If a key meant 5 degrees and a pixel half a degree, one press would
  // count as a drag of 10 pixels.
  const double pixels = kDegreesPerKey / kDegreesPerPixel;
  const TurnAngles angles = TurnEye(turnStart_, across * pixels, down * pixels,
                                    viewWindow_->CurrentRenderer());
  SetFieldNumber("EditAlfa", angles.alpha);
  SetFieldNumber("EditBeta", angles.beta);
  Request(RenderKind::kFrame);
  // Shares the wheel's timer, so a held arrow key draws frames and one final picture after the
  // last step.
  zoomSettled_.start();
}

// Shows the surface point under the pointer. Outside the picture, before one is finished, or in
// the classic renderer there is no point, and the readout is set to an empty text.
void TControl_Panel::ShowPointOver(QPoint at, bool inside) {
  std::optional<graph3d::Point3> point;
  if (inside && picked_ &&
      viewWindow_->CurrentRenderer() == Renderer::kModern) {
    point = PointUnderPointer(*picked_, at);
  }
  viewWindow_->SetPointerReadout(point ? ReadoutText(*point) : QString());
}

void TControl_Panel::RedrawAtNewSize() {
  if (!lastModern_ || exiting_) return;
  // Works from the last modern request and not from the fields, so a half-typed formula does not
  // get drawn because the window was resized.
  RenderRequest request = *lastModern_;
  request.kind = RenderKind::kFrame;
  request.fit = false;
  request.framing = framing_;
  request.size = viewWindow_->PictureArea();
  // The new size is kept in the request too, where a later vector save finds it.
  lastModern_->size = request.size;
  Submit(request);
  resizeSettled_.start();  // the full lattice once the size rests
}

void TControl_Panel::RedrawSettled() {
  if (!lastModern_ || exiting_) return;
  RenderRequest request = *lastModern_;
  request.kind = RenderKind::kFinal;
  request.fit = false;
  request.framing = framing_;
  request.size = viewWindow_->PictureArea();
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
  // Copied member by member because the kept look also holds edges, which Request takes from the
  // check box and not from the view's look.
  lastModern_->look.axes = look.axes;
  lastModern_->look.colouring = look.colouring;
  lastModern_->look.palette = look.palette;
  lastModern_->look.shading = look.shading;
  lastModern_->look.headLight = look.headLight;
  lastModern_->look.background = look.background;
  lastModern_->look.lines = look.lines;
  RenderRequest request = *lastModern_;
  request.kind = RenderKind::kFinal;
  request.framing = framing_;
  request.size = viewWindow_->PictureArea();
  lastModern_->size = request.size;
  Submit(request);
}

void TControl_Panel::Exit() {
  if (exiting_) return;
  // Asked before anything is stopped, so a user who declines goes on with the running plot intact.
  if (document_ && !document_->MayDiscard()) {
    viewWindow_->show();  // closing it asked to quit
    return;
  }
  // Set before the worker stops, so that timers or signals still arriving find Request and the
  // redraws switched off.
  exiting_ = true;
  worker_.Stop();  // cancels the plot in progress, even inside one evaluation
  // Saved while the window is still visible and modern; the classic window has a fixed place and
  // nothing to remember.
  if (viewWindow_->CurrentRenderer() == Renderer::kModern) {
    RememberModernGeometry(viewWindow_->saveGeometry());
    RememberModernDocks(viewWindow_->saveState());
  }
  viewWindow_->hide();
  QCoreApplication::exit(0);
}

// Works out EditY2 from the other fields and the proportions of the view's area. Called when one
// of the kSetY2Fields is left, or on Return in it.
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
    // Switching to another application or opening a context menu takes the focus away too, but the
    // user has not finished with the field then.
    if (reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
      SetY2();
    }
  }
  // The event is passed on in either case, so the line edit still handles its own loss of focus.
  return QWidget::eventFilter(watched, event);
}

// The runtime's standard error box for a fault that escaped a handler.
void TControl_Panel::ShowFault(const QString& text, const QString& detail) {
  presenter_.ShowError(this, QGuiApplication::applicationDisplayName(), text,
                       detail);
}

}  // namespace persplot::gui
