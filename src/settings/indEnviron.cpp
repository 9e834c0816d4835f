#include "settings/indEnviron.h"

#include <QDir>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

// Ties a settings key to a member of indEnviron, so that Read and Store loop over the same list. A
// new row also becomes a required value: settings stored without it are replaced by the defaults.
struct IntegerValue {
  const char* key;  // group and value name
  int32_t indEnviron::*field;
};

const char kMarkerKey[] = "Global/BBT";

const IntegerValue kIntegers[] = {
    {kMarkerKey, &indEnviron::SettingsMarker},
    {"Global/ComPort", &indEnviron::ComPort},
    {"Global/ComSpeedHigh", &indEnviron::HighSpeed},
    {"View Option/FontSize Percentage", &indEnviron::FontSizePercentage},
    {"View Option/Toolbar Visible", &indEnviron::ToolBarVisible},
    {"Window Position/Left", &indEnviron::WindowLeft},
    {"Window Position/Top", &indEnviron::WindowTop},
    {"Window Position/Width", &indEnviron::WindowWidth},
    {"Window Position/Height", &indEnviron::WindowHeight},
    {"Window Position/SplitterV", &indEnviron::SplitterPosition},
    {"Setup/ModelType", &indEnviron::ModelType},
};

const char kMakerAccessWordKey[] = "Setup/MakerAccessWord";

QString RecentKey(int32_t n) { return QString("Recent File List/Recent%1").arg(n); }

constexpr int32_t kHighestPort = 99;
QString PortDeviceKey(int32_t n) { return QString("Global/PortDevice%1").arg(n); }
const char kVerifyKey[] = "Global/VerifyWrite";
const char kPlanKey[] = "Global/FrequencyPlan";

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text); }

// The settings file named by the user key's last two parts.
std::unique_ptr<QSettings> OpenSettings(const std::string& userKey) {
  // Taken from the end: "Software\Org\App" gives application "App" and organisation "Org", and the
  // leading part is ignored. A key of one part leaves the organisation empty.
  QStringList parts = FromLocal(userKey).split('\\', Qt::SkipEmptyParts);
  const QString application = parts.isEmpty() ? QString() : parts.takeLast();
  const QString organisation = parts.isEmpty() ? QString() : parts.takeLast();
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                     application);
}

// An integer value, stored as a number or as the text of one.
bool ReadInteger(const QSettings& settings, const char* key, int32_t& value) {
  // A missing key yields an invalid variant, which falls to the default case below. On failure the
  // caller's value stays untouched.
  const QVariant read = settings.value(key);
  switch (read.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
      break;
    default:
      return false;
  }
  bool ok = false;
  const int number = read.toInt(&ok);
  if (ok) value = number;
  return ok;
}

bool ReadString(const QSettings& settings, const QString& key, std::string& value) {
  const QVariant read = settings.value(key);
  if (read.typeId() != QMetaType::QString) return false;
  value = read.toString().toLocal8Bit().toStdString();
  return true;
}

}  // namespace

indEnviron::indEnviron(const std::string& mutexName, const std::string& userKey, QSize screen,
                       Access access)
    : MutexName(mutexName), UserKey(userKey), screen_(screen) {
  // Read-only access neither takes the lock nor sets may_store_, so it can run beside a first
  // instance without writing over its settings.
  if (access == Access::ReadOnly) {
    Load();
    return;
  }
  TakeInstanceLock();
  if (!FirstInstance) return;
  Load();
  may_store_ = true;
}

indEnviron::~indEnviron() { Save(); }

void indEnviron::Save() {
  if (may_store_ && SettingsMarker == kSettingsMarker) Store();
}

QString indEnviron::LockFileName(const std::string& mutexName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QString name = FromLocal(mutexName);
  for (QChar& c : name) {
    const bool plain =
        c.unicode() < 128 && (c.isLetterOrNumber() || c == '-' || c == '.' || c == '_');
    if (!plain) c = '_';
  }
  return folder + '/' + name + ".lock";
}

void indEnviron::TakeInstanceLock() {
  auto lock = std::make_unique<QLockFile>(LockFileName(MutexName));
  // However long the first instance runs, its lock holds; only a lock whose
  // process has died is taken over.
  lock->setStaleLockTime(0);
  // A timeout of 0 makes the attempt return at once instead of waiting for the other instance. The
  // lock object is kept in lock_, because destroying a QLockFile releases it.
  if (lock->tryLock(0)) {
    lock_ = std::move(lock);
    FirstInstance = true;
    return;
  }
  // Only a running owner keeps this process out; a lock that cannot be made
  // at all must not keep the program from starting.
  FirstInstance = lock->error() != QLockFile::LockFailedError;
}

void indEnviron::Load() {
  ApplyDefaults();
  const std::unique_ptr<QSettings> settings = OpenSettings(UserKey);
  if (settings->status() == QSettings::NoError && !IsForeign(*settings)) {
    Read(*settings);
    ReadOptional(*settings);
  }
  ReadMakerAccessWord(*settings);
}

// A marker that is there but is not this program's says that the file holds
// something else: nothing of it is taken. A missing marker is only a missing
// value, as in a file that a user wrote with a single line.
bool indEnviron::IsForeign(const QSettings& settings) {
  if (!settings.contains(kMarkerKey)) return false;
  int32_t marker = 0;
  return !ReadInteger(settings, kMarkerKey, marker) || marker != kSettingsMarker;
}

void indEnviron::ReadOptional(const QSettings& settings) {
  for (int32_t n = 1; n <= kHighestPort; ++n) {
    std::string device;
    if (ReadString(settings, PortDeviceKey(n), device) && !device.empty()) PortDevices[n] = device;
  }
  int32_t verify = 0;
  if (ReadInteger(settings, kVerifyKey, verify)) VerifyWrite = verify != 0 ? 1 : 0;
  ReadPlan(settings);
}

// Written by hand without quotes, "146-174, 400-470" reads as a list of its
// comma-separated parts.
void indEnviron::ReadPlan(const QSettings& settings) {
  const QVariant read = settings.value(kPlanKey);
  if (read.typeId() == QMetaType::QStringList)
    FrequencyPlan = read.toStringList().join(", ").toLocal8Bit().toStdString();
  else
    ReadString(settings, kPlanKey, FrequencyPlan);
}

void indEnviron::ReadMakerAccessWord(const QSettings& settings) {
  // Surrounding spaces and letter case are dropped. Store does not write this value back.
  const QVariant word = settings.value(kMakerAccessWordKey);
  if (word.typeId() != QMetaType::QString) return;
  MakerAccessWord = word.toString().trimmed().toLower().toStdString();
}

// Every value that is there and readable replaces its default; the others
// keep theirs.
void indEnviron::Read(const QSettings& settings) {
  for (const IntegerValue& v : kIntegers) ReadInteger(settings, v.key, this->*v.field);
  for (int32_t n = 0; n < RecentList.Capacity(); ++n) {
    std::string path;
    if (ReadString(settings, RecentKey(n), path)) RecentList.Append(path);
  }
  ComPort = std::max(std::min(ComPort, 99), 1);
  HighSpeed = std::max(std::min(HighSpeed, 1), 0);
  FontSizePercentage = FontSizePercentage > 1000 ? 1000 : std::max(FontSizePercentage, 25);
  ToolBarVisible = ToolBarVisible != 0 ? 1 : 0;
}

QSize indEnviron::DefaultWindowSize() const {
  return {std::min(static_cast<int32_t>(std::trunc(screen_.width() * 0.9)), 800),
          std::min(static_cast<int32_t>(std::trunc(screen_.height() * 0.9)), 600)};
}

void indEnviron::ApplyDefaults() {
  SettingsMarker = kSettingsMarker;
  RecentList.Clear();
  FontSizePercentage = 100;
  ToolBarVisible = 1;
  ComPort = 1;
  HighSpeed = 1;
  WindowWidth = DefaultWindowSize().width();
  WindowHeight = DefaultWindowSize().height();
  WindowLeft = (screen_.width() - WindowWidth) / 2;
  WindowTop = static_cast<int32_t>(std::trunc((screen_.height() - WindowHeight) * 0.3));
  SplitterPosition = 0;
  ModelType = 1;
  PortDevices.clear();
  VerifyWrite = 0;
  FrequencyPlan.clear();
}

// A failed store loses this run's settings and nothing else.
void indEnviron::Store() {
  const std::unique_ptr<QSettings> settings = OpenSettings(UserKey);
  for (const IntegerValue& v : kIntegers) settings->setValue(v.key, this->*v.field);
  for (int32_t n = 0; n < RecentList.Capacity(); ++n)
    settings->setValue(RecentKey(n), FromLocal(RecentList.DisplayName(n, "")));
  for (const auto& [n, device] : PortDevices)
    settings->setValue(PortDeviceKey(n), FromLocal(device));
  // Written only when set, so that a first run stores exactly the values of old.
  if (VerifyWrite != 0)
    settings->setValue(kVerifyKey, VerifyWrite);
  else
    settings->remove(kVerifyKey);
  if (!FrequencyPlan.empty())
    settings->setValue(kPlanKey, FromLocal(FrequencyPlan));
  else
    settings->remove(kPlanKey);
  settings->sync();
}
