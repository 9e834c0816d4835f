/*
 * Runs indEnviron against a real settings file and a real lock file, both redirected into a
 * temporary folder by the fixture. A test writes a record through a separate QSettings object,
 * builds an indEnviron to load it, and destroys that object to have its values stored. Values are
 * therefore checked in the file only after the reset or the end of the scope that stores them. The
 * same destruction releases the instance lock, so the order in which objects end matters in the
 * tests that use more than one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "settings/indEnviron.h"
#include "support/TestPlatform.h"

namespace {

const char kMutex[] = "Velk QX-48DN APP Exclusive Mutex";
// The last two parts match the organisation and application names that Stored opens, so both sides
// use the same file.
const char kKey[] = "Software\\Velk\\QX-48DN";

// Points the user's settings and the runtime folder into a temporary folder.
class EnvironTest : public ::testing::Test {
 protected:
  // The path has to be set before a test creates its first QSettings object, because setPath does
  // not affect objects that already exist.
  EnvironTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(temp.File("config")));
    mkdir(temp.File("run").c_str(), 0700);
    // The old value is copied into a string at once, since the setenv that follows may invalidate
    // the pointer from getenv.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_runtime_ = old;
    setenv("XDG_RUNTIME_DIR", temp.File("run").c_str(), 1);
  }
  ~EnvironTest() override {
    // An empty saved value means that there was nothing to restore, so the variable is removed
    // again.
    if (old_runtime_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", old_runtime_.c_str(), 1);
  }

  // Hands out a new object for each use. Its destruction writes pending changes, so a record from
  // StoreRecord is in the file before Make loads it.
  std::unique_ptr<QSettings> Stored() const {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Velk",
                                       "QX-48DN");
  }

  // A complete record, then the changes (an invalid variant removes a value).
  void StoreRecord(const std::map<QString, QVariant>& changes = {}) {
    // The whole record is written on each call, so a change made for one case of a loop does not
    // linger into the next. Keys outside this record stay in the file unless the changes name
    // them.
    std::map<QString, QVariant> values = {
        {"Global/BBT", 753951},
        {"Global/ComPort", 4},
        {"Global/ComSpeedHigh", 0},
        {"View Option/FontSize Percentage", 150},
        {"View Option/Toolbar Visible", 0},
        {"Window Position/Left", 10},
        {"Window Position/Top", 20},
        {"Window Position/Width", 700},
        {"Window Position/Height", 500},
        {"Window Position/SplitterV", 300},
        {"Setup/ModelType", 0},
    };
    // A null QString still makes a valid QVariant, so these slots are stored as empty strings and
    // not removed below.
    for (int n = 0; n < 10; ++n) values[QString("Recent File List/Recent%1").arg(n)] = QString();
    values["Recent File List/Recent0"] = "/data/b.zcf";
    values["Recent File List/Recent1"] = "/data/a, with comma.zcf";
    // The changes are applied last so that they win over the values of the record.
    for (const auto& [key, value] : changes) values[key] = value;
    auto settings = Stored();
    for (const auto& [key, value] : values) {
      if (value.isValid())
        settings->setValue(key, value);
      else
        settings->remove(key);
    }
  }

  // Uses Access::Instance unless told otherwise, which takes the lock and stores the values on
  // destruction. Tests that only want to look at loaded values pass ReadOnly.
  std::unique_ptr<indEnviron> Make(indEnviron::Access access = indEnviron::Access::Instance,
                                   QSize screen = QSize(1024, 768)) {
    return std::make_unique<indEnviron>(kMutex, kKey, screen, access);
  }

  // The window bounds hold only for the 1024 x 768 screen that Make uses by default.
  void ExpectDefaults(indEnviron& e) {
    EXPECT_EQ(e.SettingsMarker, 753951);
    EXPECT_EQ(e.FontSizePercentage, 100);
    EXPECT_EQ(e.ToolBarVisible, 1);
    EXPECT_EQ(e.ComPort, 1);
    EXPECT_EQ(e.HighSpeed, 1);
    EXPECT_EQ(e.WindowLeft, 112);
    EXPECT_EQ(e.WindowTop, 50);
    EXPECT_EQ(e.WindowWidth, 800);
    EXPECT_EQ(e.WindowHeight, 600);
    EXPECT_EQ(e.SplitterPosition, 0);
    EXPECT_EQ(e.ModelType, 1);
    EXPECT_EQ(e.RecentList.Count(), 0);
  }

  TempDir temp;

 private:
  std::string old_runtime_;
};

TEST_F(EnvironTest, FirstRunUsesDefaultsAndStoresEveryValue) {
  auto env = Make();
  ASSERT_TRUE(env->IsFirstInstance());
  ExpectDefaults(*env);
  // Destroying the object is what writes the settings file.
  env.reset();

  EXPECT_TRUE(QFile::exists(QString::fromStdString(temp.File("config/Velk/QX-48DN.conf"))));
  auto stored = Stored();
  // Eleven single values and ten recent file slots. Optional values such as a port device or a
  // frequency plan add no key while they are unset.
  EXPECT_EQ(stored->allKeys().size(), 21);
  EXPECT_EQ(stored->value("Global/BBT").toInt(), 753951);
  EXPECT_EQ(stored->value("Window Position/Left").toInt(), 112);
  for (int n = 0; n < 10; ++n) {
    const QVariant recent = stored->value(QString("Recent File List/Recent%1").arg(n));
    // A missing key would also give an empty string, so the type check proves that the slot was
    // really stored.
    EXPECT_EQ(recent.typeId(), QMetaType::QString);
    EXPECT_EQ(recent.toString(), QString());
  }
}

TEST_F(EnvironTest, DefaultBoundsFollowTheScreen) {
  struct Case {
    QSize screen;
    int32_t left, top, width, height;
  };
  // The numbers fit a window of 800 x 600, limited to 90 percent of the screen, centred across and
  // with three tenths of the spare height above it. For 640 x 480 that gives 576 x 432, left (640
  // - 576) / 2 = 32 and top 48 * 0.3 = 14.4, cut to 14.
  const Case cases[] = {
      {{1024, 768}, 112, 50, 800, 600},
      {{640, 480}, 32, 14, 576, 432},
      {{1920, 1080}, 560, 144, 800, 600},
  };
  for (const Case& c : cases) {
    // Read-only access stores nothing. Otherwise the bounds of the first case would be loaded
    // again in the second.
    auto env = Make(indEnviron::Access::ReadOnly, c.screen);
    EXPECT_EQ(env->WindowLeft, c.left);
    EXPECT_EQ(env->WindowTop, c.top);
    EXPECT_EQ(env->WindowWidth, c.width);
    EXPECT_EQ(env->WindowHeight, c.height);
  }
}

TEST_F(EnvironTest, LoadsAStoredRecordAndClampsIt) {
  StoreRecord();
  auto env = Make();
  EXPECT_EQ(env->ComPort, 4);
  EXPECT_EQ(env->HighSpeed, 0);
  EXPECT_EQ(env->FontSizePercentage, 150);
  EXPECT_EQ(env->ToolBarVisible, 0);
  EXPECT_EQ(env->WindowLeft, 10);
  EXPECT_EQ(env->WindowTop, 20);
  EXPECT_EQ(env->WindowWidth, 700);
  EXPECT_EQ(env->WindowHeight, 500);
  EXPECT_EQ(env->SplitterPosition, 300);
  EXPECT_EQ(env->ModelType, 0);
  // The empty values come back as one empty entry, which is never shown.
  EXPECT_EQ(env->RecentList.Count(), 3);
  EXPECT_EQ(env->RecentList.DisplayName(0, ""), "/data/b.zcf");
  EXPECT_EQ(env->RecentList.DisplayName(1, ""), "/data/a, with comma.zcf");
  EXPECT_EQ(env->RecentList.DisplayName(2, ""), "");
  env.reset();

  struct Case {
    const char* key;
    int stored;
    int32_t indEnviron::*field;
    int32_t loaded;
  };
  // The port is held within 1 to 99 and the font size within 25 to 1000. The two flags differ for
  // negative input: a speed of -1 is clamped to 0, while a toolbar value of -3 counts as visible
  // and becomes 1. A model type of 7 passes unchanged.
  const Case cases[] = {
      {"Global/ComPort", 0, &indEnviron::ComPort, 1},
      {"Global/ComPort", -7, &indEnviron::ComPort, 1},
      {"Global/ComPort", 99, &indEnviron::ComPort, 99},
      {"Global/ComPort", 250, &indEnviron::ComPort, 99},
      {"Global/ComSpeedHigh", 5, &indEnviron::HighSpeed, 1},
      {"Global/ComSpeedHigh", -1, &indEnviron::HighSpeed, 0},
      {"View Option/FontSize Percentage", 24, &indEnviron::FontSizePercentage, 25},
      {"View Option/FontSize Percentage", 26, &indEnviron::FontSizePercentage, 26},
      {"View Option/FontSize Percentage", 5000, &indEnviron::FontSizePercentage, 1000},
      {"View Option/Toolbar Visible", -3, &indEnviron::ToolBarVisible, 1},
      {"Setup/ModelType", 7, &indEnviron::ModelType, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    StoreRecord({{c.key, c.stored}});
    // unique_ptr has no ->* operator, so the field pointer is applied to the raw pointer. The
    // temporary object lives until the comparison is done.
    EXPECT_EQ(Make(indEnviron::Access::ReadOnly).get()->*c.field, c.loaded);
  }
}

TEST_F(EnvironTest, AForeignMarkerDiscardsTheWholeRecord) {
  // Another number and a text that is no number both count as foreign. A missing marker does not,
  // as the next test shows.
  for (const QVariant& marker : {QVariant(12345), QVariant("abc")}) {
    SCOPED_TRACE(marker.toString().toStdString());
    StoreRecord({{"Global/BBT", marker}, {"Global/PortDevice2", "/dev/ttyS9"}});
    auto env = Make();
    ExpectDefaults(*env);
    // The optional port devices are dropped together with the rest of the record.
    EXPECT_TRUE(env->PortDevices.empty());
  }
}

// A value that is missing or cannot be read takes its default; every other
// value of the record is kept.
TEST_F(EnvironTest, AMissingOrUnreadableValueTakesItsDefaultAndKeepsTheRest) {
  struct Case {
    const char* key;
    QVariant stored;  // invalid: the value is removed
    int32_t indEnviron::*field;
    int32_t loaded;
  };
  // Apart from the marker, the complete record holds other values for these fields (300, 4, 0 and
  // 150), so a loaded default cannot be mistaken for the stored value.
  const Case cases[] = {
      {"Window Position/SplitterV", QVariant(), &indEnviron::SplitterPosition,
       0},  // 0: fit the captions
      {"Global/BBT", QVariant(), &indEnviron::SettingsMarker, 753951},
      {"Global/ComPort", "abc", &indEnviron::ComPort, 1},
      {"Global/ComPort", QVariant(), &indEnviron::ComPort, 1},
      {"Setup/ModelType", 1.5, &indEnviron::ModelType, 1},
      {"View Option/FontSize Percentage", QVariant(), &indEnviron::FontSizePercentage, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
    StoreRecord({{c.key, c.stored}});
    auto env = Make(indEnviron::Access::ReadOnly);
    EXPECT_EQ(env.get()->*c.field, c.loaded);
    // ComPort and SplitterPosition act as witnesses: unless the case changes them, they must keep
    // the record's 4 and 300 and not fall back to 1 and 0.
    if (c.field != &indEnviron::ComPort) {
      EXPECT_EQ(env->ComPort, 4);
    }
    if (c.field != &indEnviron::SplitterPosition) {
      EXPECT_EQ(env->SplitterPosition, 300);
    }
    EXPECT_EQ(env->RecentList.DisplayName(0, ""), "/data/b.zcf");
  }
}

TEST_F(EnvironTest, MissingOrUnreadableRecentEntriesAreSkipped) {
  // Removes the first slot and puts a list, which is not a single path, into the fourth. Loading
  // closes the gap, so the path from Recent1 appears at index 0.
  StoreRecord({{"Recent File List/Recent0", QVariant()},
               {"Recent File List/Recent3", QStringList{"a", "b"}}});
  auto env = Make(indEnviron::Access::ReadOnly);
  EXPECT_EQ(env->RecentList.DisplayName(0, ""), "/data/a, with comma.zcf");
  EXPECT_EQ(env->ComPort, 4);
}

// A settings file that a user wrote by hand with one line.
TEST_F(EnvironTest, AFileWithOnlyAPortDeviceKeepsItAndDefaultsTheRest) {
  // QFile creates the file but not its folders.
  std::filesystem::create_directories(temp.File("config/Velk"));
  QFile file(QString::fromStdString(temp.File("config/Velk/QX-48DN.conf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Global]\nPortDevice1=/dev/qx48dn-cable\n");
  file.close();
  auto env = Make();
  ExpectDefaults(*env);
  // The number at the end of the key becomes the key of the map.
  EXPECT_EQ(env->PortDevices, (std::map<int32_t, std::string>{{1, "/dev/qx48dn-cable"}}));
  env.reset();
  EXPECT_EQ(Stored()->value("Global/PortDevice1").toString(), "/dev/qx48dn-cable");
  EXPECT_EQ(Stored()->value("Global/BBT").toInt(), 753951);
}

// Written by hand without quotes, the plan's commas would split it into a list.
TEST_F(EnvironTest, TheFrequencyPlanIsReadAsWrittenAndStoredOnlyWhenSet) {
  std::filesystem::create_directories(temp.File("config/Velk"));
  QFile file(QString::fromStdString(temp.File("config/Velk/QX-48DN.conf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Global]\nFrequencyPlan=146-174, 400-470\n");
  file.close();
  auto env = Make();
  EXPECT_EQ(env->FrequencyPlan, "146-174, 400-470");
  // The old object must be gone before the next Make. A plain assignment would build the new
  // object first, while the old one still held the lock, and the new one would load nothing.
  env.reset();
  EXPECT_EQ(Stored()->value("Global/FrequencyPlan").toString(), "146-174, 400-470");
  env = Make();
  // Storing an empty plan removes the key from the file instead of leaving the old value there.
  env->FrequencyPlan.clear();
  env.reset();
  EXPECT_FALSE(Stored()->contains("Global/FrequencyPlan"));
}

TEST_F(EnvironTest, StoresTheRecentListInItsOrder) {
  {
    // The end of this block stores the list and releases the lock for the Make further down.
    auto env = Make();
    env->RecentList.AddToFront("/data/one.zcf");
    env->RecentList.AddToFront("/data/two.zcf");
    env->ComPort = 12;
  }
  auto stored = Stored();
  EXPECT_EQ(stored->value("Recent File List/Recent0").toString(), "/data/two.zcf");
  EXPECT_EQ(stored->value("Recent File List/Recent1").toString(), "/data/one.zcf");
  EXPECT_EQ(stored->value("Recent File List/Recent2").toString(), "");
  // Loading must keep the slot order too: Recent0 returns to index 0, so the list is not reversed
  // from one run to the next.
  auto env = Make();
  EXPECT_EQ(env->ComPort, 12);
  EXPECT_EQ(env->RecentList.DisplayName(0, ""), "/data/two.zcf");
  EXPECT_EQ(env->RecentList.DisplayName(1, ""), "/data/one.zcf");
}

TEST_F(EnvironTest, ASecondInstanceLoadsAndStoresNothing) {
  StoreRecord();
  auto first = Make();
  ASSERT_TRUE(first->IsFirstInstance());
  auto second = Make();
  EXPECT_FALSE(second->IsFirstInstance());
  EXPECT_EQ(second->SettingsMarker, 0);
  EXPECT_EQ(second->ComPort, 0);
  EXPECT_EQ(second->RecentList.Count(), 0);
  // Gives the second object a valid marker and a new port, so that nothing in its values could be
  // the reason for not storing them.
  second->SettingsMarker = 753951;
  second->ComPort = 42;
  second.reset();
  // Read while the first instance is still alive, because its own store would write 4 again and
  // hide an overwrite.
  EXPECT_EQ(Stored()->value("Global/ComPort").toInt(), 4);

  first.reset();  // releases the lock
  EXPECT_TRUE(Make()->IsFirstInstance());
}

TEST_F(EnvironTest, ReadOnlyUseNeitherLocksNorStores) {
  StoreRecord();
  auto first = Make();
  // Unlike a second instance, a read-only object loads the record even while another object holds
  // the lock.
  auto look = Make(indEnviron::Access::ReadOnly);
  EXPECT_FALSE(look->IsFirstInstance());
  EXPECT_EQ(look->ComPort, 4);
  look->ComPort = 42;
  look.reset();
  first.reset();
  EXPECT_EQ(Stored()->value("Global/ComPort").toInt(), 4);

  // Stays alive during the next line to show that a read-only object does not keep an instance
  // from taking the lock.
  auto alone = Make(indEnviron::Access::ReadOnly);
  EXPECT_TRUE(Make()->IsFirstInstance());
}

TEST_F(EnvironTest, TakesOverTheLockOfADeadProcess) {
  const QString lock_name = indEnviron::LockFileName(kMutex);
  EXPECT_EQ(lock_name.toStdString(), temp.File("run/Velk_QX-48DN_APP_Exclusive_Mutex.lock"));
  const pid_t child = fork();
  if (child == 0) {
    QLockFile lock(lock_name);
    // _exit runs no destructors, so the lock file stays behind with the child's process id. The
    // exit status tells the parent whether the child got the lock.
    _exit(lock.tryLock(0) ? 0 : 1);  // ends without unlocking
  }
  int status = 0;
  // Waiting also reaps the child. Until then its process id would still exist and the lock could
  // look as if it were in use.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFile::exists(lock_name));
  // Confirms that the file left behind still names the dead child, so the Make below has a stale
  // lock to take over.
  qint64 owner = 0;
  ASSERT_TRUE(QLockFile(lock_name).getLockInfo(&owner, nullptr, nullptr));
  EXPECT_EQ(owner, child);

  auto env = Make();
  EXPECT_TRUE(env->IsFirstInstance());
  ExpectDefaults(*env);
}

// Slash, backslash, colon, space, asterisk and the non-ASCII letter each become one underscore, so
// "c: d" turns into "c__d". The letter counts once although it takes two bytes in UTF-8.
TEST_F(EnvironTest, LockNamesAreSafeFileNames) {
  EXPECT_EQ(indEnviron::LockFileName("a/b\\c: d*ü").toStdString(),
            temp.File("run/a_b_c__d__.lock"));
}

}  // namespace
