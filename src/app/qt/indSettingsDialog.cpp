/*
 * Shows the settings for editing and writes them back only when they are accepted. The constructor
 * fills the widgets of four boxes from form_, a working copy beside the real settings. OK sends
 * the widgets' values back into form_, which names any fault and applies itself to environ_;
 * Cancel skips both, so the settings stay as they were.
 */
#include "app/qt/indSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "app/clone/qt/indWindowClone.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtText.h"
#include "settings/indEnviron.h"

namespace {

// For UTF-8 data such as device names and paths; overlay texts go through QtText instead.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// A line of the dialog's texts.
enum FormLine {
  // Each value is the row of its text in GI_Form_Settings, counted from 0, so an entry added or
  // moved here needs the same change in the overlay.
  kTitle,
  kPortsBox,
  kPortsHint1,
  kPortsHint2,
  kPortLabel,
  kCloneBox,
  kNormalSpeed,
  kHighSpeed,
  kSpeedLabel,
  kVerify,
  kOpen,
  kBackupsLabel,
  kViewBox,
  kFontSizeLabel,
  kPlanBox,
  kPlanHint1,
  kPlanHint2,
  kPlanHint3,
  kPlanExample,
};

QString Line(FormLine line) { return QtText(cmcGTex::Global().GetText("GI_Form_Settings", line)); }

}  // namespace

indSettingsDialog::indSettingsDialog(indEnviron& environ, std::vector<SystemSerialPort> system,
                                     QWidget* parent)
    : QDialog(parent), environ_(environ), form_(environ, std::move(system)) {
  setWindowTitle(Line(kTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PortsBox());
  layout->addWidget(CloneBox());
  layout->addWidget(ViewBox());
  layout->addWidget(PlanBox());
  fault_ = new QLabel(this);
  fault_->setStyleSheet("color: #b00000");
  fault_->setWordWrap(true);
  fault_->hide();
  layout->addWidget(fault_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &indSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &indSettingsDialog::reject);
  layout->addWidget(buttons);
}

QWidget* indSettingsDialog::PortsBox() {
  auto* box = new QGroupBox(Line(kPortsBox), this);
  auto* form = new QFormLayout(box);
  form->addRow(new QLabel(Line(kPortsHint1) + "\n" + Line(kPortsHint2), box));
  for (int32_t n = 1; n <= indSettingsForm::kPorts; ++n) {
    auto* device = new QComboBox(box);
    device->setEditable(true);
    device->setInsertPolicy(QComboBox::NoInsert);
    device->setMinimumContentsLength(32);
    device->addItem(QString());
    for (const indSettingsForm::PortChoice& choice : form_.Choices())
      device->addItem(Text(choice.label), Text(choice.device));
    device->setEditText(Text(form_.Device(n)));
    const int chosen = device->findData(Text(form_.Device(n)));
    // Index 0 is the blank entry and -1 means not listed. In both cases the edit text set above
    // stays, so a stored device that is absent now is still shown.
    if (chosen > 0) device->setCurrentIndex(chosen);
    devices_.push_back(device);
    form->addRow(
        QtText(FillPlaces(cmcGTex::Global().GetText("GI_Form_Settings", kPortLabel), {int64_t{n}})),
        device);
  }
  return box;
}

QWidget* indSettingsDialog::CloneBox() {
  auto* box = new QGroupBox(Line(kCloneBox), this);
  auto* form = new QFormLayout(box);
  speed_ = new QComboBox(box);
  speed_->addItem(Line(kNormalSpeed));
  speed_->addItem(Line(kHighSpeed));
  // The index follows the order of the two items added above, and ReadWidgets relies on it: 0 is
  // normal, 1 is high.
  speed_->setCurrentIndex(form_.HighSpeed ? 1 : 0);
  form->addRow(Line(kSpeedLabel), speed_);
  verify_ = new QCheckBox(Line(kVerify), box);
  verify_->setChecked(form_.VerifyWrite);
  form->addRow(verify_);
  auto* folder = new QHBoxLayout;
  backups_ = new QLineEdit(Text(form_.BackupsFolder), box);
  // Shown for information: ReadWidgets does not read this field back, and the button opens the
  // folder held in form_.
  backups_->setReadOnly(true);
  open_backups_ = new QPushButton(Line(kOpen), box);
  connect(open_backups_, &QPushButton::clicked, this,
          [this] { indWindowClone::OpenFolder(form_.BackupsFolder); });
  folder->addWidget(backups_);
  folder->addWidget(open_backups_);
  form->addRow(Line(kBackupsLabel), folder);
  return box;
}

QWidget* indSettingsDialog::ViewBox() {
  auto* box = new QGroupBox(Line(kViewBox), this);
  auto* form = new QFormLayout(box);
  font_size_ = new QSpinBox(box);
  // Wider than the spin box allows, so that an out-of-range value is refused
  // with its reason rather than changed silently.
  font_size_->setRange(0, 9999);
  font_size_->setSuffix(" %");
  font_size_->setValue(form_.FontSize);
  form->addRow(Line(kFontSizeLabel), font_size_);
  return box;
}

QWidget* indSettingsDialog::PlanBox() {
  auto* box = new QGroupBox(Line(kPlanBox), this);
  auto* form = new QVBoxLayout(box);
  form->addWidget(
      new QLabel(Line(kPlanHint1) + "\n" + Line(kPlanHint2) + "\n" + Line(kPlanHint3), box));
  plan_ = new QLineEdit(Text(form_.FrequencyPlan), box);
  plan_->setPlaceholderText(Line(kPlanExample));
  form->addWidget(plan_);
  return box;
}

void indSettingsDialog::ReadWidgets() {
  // For a listed port the current text is its label, otherwise whatever was typed, so SetDevice
  // receives either form.
  for (int32_t n = 1; n <= indSettingsForm::kPorts; ++n)
    form_.SetDevice(n, PortDevice(n).currentText().toStdString());
  form_.HighSpeed = speed_->currentIndex() == 1;
  form_.VerifyWrite = verify_->isChecked();
  form_.FontSize = font_size_->value();
  form_.FrequencyPlan = plan_->text().toStdString();
}

void indSettingsDialog::accept() {
  ReadWidgets();
  const std::string fault = form_.Fault();
  // Set on every attempt, so an empty fault hides the message of an earlier one.
  fault_->setText(QtText(fault));
  fault_->setVisible(!fault.empty());
  // When the form is not applied, the dialog stays open with the user's entries still in the
  // widgets.
  if (!form_.Apply(environ_)) return;
  QDialog::accept();
}
