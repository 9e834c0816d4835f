#pragma once
#include <QDialog>
#include <vector>

#include "app/indSettingsForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class indEnviron;

// Edit > Settings: the device of each COM entry, the clone speed, Verify
// After Write, the font size and the frequency plan, with the backups folder
// shown. OK stores
// them when they are valid; otherwise the fault is shown and the dialog stays.
class indSettingsDialog : public QDialog {
 public:
  indSettingsDialog(indEnviron& environ, std::vector<SystemSerialPort> system,
                    QWidget* parent = nullptr);

  QComboBox& PortDevice(int32_t port) const { return *devices_.at(port - 1); }
  QComboBox& Speed() const { return *speed_; }
  QCheckBox& Verify() const { return *verify_; }
  QSpinBox& FontSize() const { return *font_size_; }
  QLineEdit& FrequencyPlan() const { return *plan_; }
  QLineEdit& BackupsFolder() const { return *backups_; }
  QPushButton& OpenBackups() const { return *open_backups_; }
  QPushButton& Ok() const { return *ok_; }
  QLabel& Fault() const { return *fault_; }

  void accept() override;

 private:
  QWidget* PortsBox();
  QWidget* CloneBox();
  QWidget* ViewBox();
  QWidget* PlanBox();
  void ReadWidgets();

  indEnviron& environ_;
  indSettingsForm form_;
  std::vector<QComboBox*> devices_;
  QComboBox* speed_ = nullptr;
  QCheckBox* verify_ = nullptr;
  QSpinBox* font_size_ = nullptr;
  QLineEdit* backups_ = nullptr;
  QLineEdit* plan_ = nullptr;
  QPushButton* open_backups_ = nullptr;
  QPushButton* ok_ = nullptr;
  QLabel* fault_ = nullptr;
};
