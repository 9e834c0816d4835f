#pragma once
// The window tests' settings: the user's settings and the runtime folder (the
// instance lock, the hand-over socket) point into the test's own temporary
// folder, and a settings object holds the defaults.
#include <sys/stat.h>

#include <QSettings>
#include <cstdlib>
#include <memory>
#include <string>

#include "qt/QtTestSupport.h"
#include "settings/indEnviron.h"

class WindowSettingsTest : public QtModelTest {
 protected:
  // Each test its own instance lock, so that tests never meet a real instance.
  static std::string MutexName() { return "QX-48DN window test " + std::to_string(getpid()); }

  WindowSettingsTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(temp.File("config")));
    mkdir(temp.File("run").c_str(), 0700);
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_runtime_ = old;
    setenv("XDG_RUNTIME_DIR", temp.File("run").c_str(), 1);
  }
  ~WindowSettingsTest() override {
    environ_.reset();
    if (old_runtime_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", old_runtime_.c_str(), 1);
  }

  // The settings of a first run (the defaults for a 1024 x 768 screen), for
  // the main controller of UseModel.
  indEnviron& UseSettings(indEnviron::Access access = indEnviron::Access::ReadOnly) {
    environ_ = std::make_unique<indEnviron>(MutexName(), "Software\\Velk\\QX-48DN",
                                            QSize(1024, 768), access);
    Main().Environ = environ_.get();
    return *environ_;
  }
  indEnviron& Settings() { return *environ_; }

 private:
  std::string old_runtime_;
  std::unique_ptr<indEnviron> environ_;
};
