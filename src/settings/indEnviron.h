#pragma once
#include <QSize>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "settings/cmcRecent.h"

class QLockFile;
class QSettings;

// The application's environment: guards the single running instance, loads
// the user's settings when it is created and stores them when it is
// destroyed. Between the two its fields are read and assigned directly.
class indEnviron {
 public:
  enum class Access {
    Instance,  // the program's own: takes the instance lock, stores at the end
    ReadOnly,  // loads the settings for a look at them; no lock, never stores
  };

  // The user key's last two parts name the settings' organisation and
  // application ("Software\Velk\QX-48DN": Velk, QX-48DN). The screen size
  // gives the default window bounds.
  indEnviron(const std::string& mutexName, const std::string& userKey, QSize screen,
             Access access = Access::Instance);
  ~indEnviron();
  indEnviron(const indEnviron&) = delete;
  indEnviron& operator=(const indEnviron&) = delete;

  bool IsFirstInstance() const { return FirstInstance; }
  // Stores the settings now, as the end of the program's own instance does;
  // a read-only look or a second instance stores nothing.
  void Save();
  // The window's size on a first run: nine tenths of the screen, at most
  // 800 x 600.
  QSize DefaultWindowSize() const;

  // The lock file that stands for the instance mutex of this name.
  static QString LockFileName(const std::string& mutexName);

  // The program's instance mutex and user key: the window's, which the tool
  // reads without taking the lock.
  static constexpr const char* kMutexName = "Velk QX-48DN APP Exclusive Mutex";
  static constexpr const char* kUserKey = "Software\\Velk\\QX-48DN";
  static constexpr int32_t kSettingsMarker = 753951;
  static constexpr int32_t kRecentCapacity = 10;
  static constexpr const char* kDefaultMakerAccessWord = "zoverez";

  cmcRecent RecentList{kRecentCapacity};
  int32_t SettingsMarker = 0;
  int32_t FontSizePercentage = 0;
  int32_t ToolBarVisible = 0;
  int32_t ComPort = 0;
  int32_t HighSpeed = 0;
  int32_t WindowLeft = 0;
  int32_t WindowTop = 0;
  int32_t WindowWidth = 0;
  int32_t WindowHeight = 0;
  // The tree pane's width; 0 or less (the default) fits the captions shown.
  int32_t SplitterPosition = 0;
  int32_t ModelType = 0;
  // More values of the settings file (a missing one keeps its default too).
  // The device of the port COM n, from "PortDevice%d" in "Global".
  std::map<int32_t, std::string> PortDevices;
  // Read the radio again after a write and compare ("VerifyWrite", 0 or 1).
  int32_t VerifyWrite = 0;
  // The frequencies the user's radios may use, as the user wrote them
  // ("Global/FrequencyPlan", MHz ranges such as "146-174, 400-470"); empty
  // when there is no plan.
  std::string FrequencyPlan;
  // The word that switches the maker mode on, in lower case: the setting
  // "Setup/MakerAccessWord", else the default. Read whatever the other values
  // hold, and never written back, so the word is not copied into every
  // user's settings; an empty setting leaves no way into the maker mode.
  std::string MakerAccessWord = kDefaultMakerAccessWord;
  const std::string MutexName;
  const std::string UserKey;
  bool FirstInstance = false;

 private:
  void TakeInstanceLock();
  void Load();
  static bool IsForeign(const QSettings& settings);
  void Read(const QSettings& settings);
  void ReadOptional(const QSettings& settings);
  void ReadPlan(const QSettings& settings);
  void ReadMakerAccessWord(const QSettings& settings);
  void ApplyDefaults();
  void Store();

  QSize screen_;
  bool may_store_ = false;
  std::unique_ptr<QLockFile> lock_;
};
