#include "app/gui/control_panel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/gui/control_panel_form.h"
#include "app/gui/qt_plot_host.h"
#include "app/gui/view_window.h"
#include "app/plot_driver.h"
#include "app/y_range.h"
#include "graph3d/draw3d.h"
#include "graph3d/fault.h"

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
  SetDraw3D();
  host_ = std::make_unique<QtPlotHost>(*draw3D_, *checkBox1_, presenter_,
                                       *this);
}

// The view window goes before the fields do; a focus change on the way out
// must not run SetY2 against it.
TControl_Panel::~TControl_Panel() {
  for (const char* name : kSetY2Fields) Edit(name)->removeEventFilter(this);
}

void TControl_Panel::CreateControls() {
  for (const ControlLayout& layout : kPanelControls) CreateControl(layout, this);
  const EditFields initial;
  for (const EditFieldLink& link : kEditFieldLinks) {
    Edit(link.name)->setText(QString::fromStdString(initial.*link.text));
  }
  startButton_ = findChild<QPushButton*>(QStringLiteral("Start_Button"));
  exitButton_ = findChild<QPushButton*>(QStringLiteral("Exit_Button"));
  checkBox1_ = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
  editY2_ = Edit("EditY2");
  editY2_->setEnabled(false);
  connect(startButton_, &QPushButton::clicked, this, &TControl_Panel::Plocha);
  connect(exitButton_, &QPushButton::clicked, this, &TControl_Panel::Exit);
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
  for (const EditFieldLink& link : kEditFieldLinks) {
    fields.*link.text = Edit(link.name)->text().toStdString();
  }
  return fields;
}

void TControl_Panel::SetDraw3D() {
  draw3D_ = std::make_unique<ViewWindow>(presenter_);
  draw3D_->resize(kViewSize, kViewSize);
  draw3D_->SetupImage(kViewSize, kViewSize);
  draw3D_->move(kViewLeft, kViewTop);
  draw3D_->setWindowTitle(QStringLiteral("z=f(x,y) - Constant Shading"));
  connect(draw3D_.get(), &ViewWindow::closed, this, &TControl_Panel::Exit);
  draw3D_->show();
}

void TControl_Panel::Plocha() {
  // A press still queued behind Exit must not show the view again.
  if (exiting_) return;
  try {
    persplot::Plocha(draw3D_->Draw(), ReadEditFields(), *host_);
  } catch (const graph3d::FloatingPointFault& fault) {
    ShowFault(fault);
  }
}

void TControl_Panel::Exit() {
  if (exiting_) return;
  exiting_ = true;
  host_->RequestQuit();  // a plot in progress stops after its event pass
  draw3D_->hide();
  // Ends every event loop at once, the plot's event pass included.
  QCoreApplication::exit(0);
}

void TControl_Panel::SetY2() {
  try {
    const std::string y2 = persplot::SetY2(
        draw3D_->Draw(), ReadEditFields(), draw3D_->width(), draw3D_->height());
    editY2_->setText(QString::fromStdString(y2));
  } catch (const graph3d::FloatingPointFault& fault) {
    ShowFault(fault);  // EditY2 keeps its text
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
void TControl_Panel::ShowFault(const graph3d::FloatingPointFault& fault) {
  presenter_.ShowError(this, QGuiApplication::applicationDisplayName(),
                       QString::fromUtf8(fault.what()));
}

}  // namespace persplot::gui
