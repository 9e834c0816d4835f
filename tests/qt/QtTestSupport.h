#pragma once
// What the window tests share: the platform of PlatformTest (a scripted
// message box in `boxes`, a virtual clock and a manual pacer, a temporary
// folder), the data folder, the project's overlay with a model's initial image
// in a main controller, event-loop helpers and screenshots into the build
// folder for a reviewer. The QApplication (offscreen) comes from QtTestMain.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/indMain.h"
#include "support/TestPlatform.h"

// The messages Qt logs while it lives, each also passed on to the handler
// that was installed before.
class QtMessagesSeen {
 public:
  QtMessagesSeen() : previous_(qInstallMessageHandler(Note)) { seen_ = this; }
  ~QtMessagesSeen() {
    qInstallMessageHandler(previous_);
    seen_ = nullptr;
  }
  QtMessagesSeen(const QtMessagesSeen&) = delete;
  QtMessagesSeen& operator=(const QtMessagesSeen&) = delete;
  const QStringList& Messages() const { return messages_; }

 private:
  static void Note(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!seen_) return;
    seen_->messages_.append(message);
    if (seen_->previous_) seen_->previous_(type, context, message);
  }
  static inline QtMessagesSeen* seen_ = nullptr;
  QtMessageHandler previous_;
  QStringList messages_;
};

class QtTest : public PlatformTest {
 protected:
  // The overlay and the initial files, as the build copied them beside the programs.
  static std::string DataDir() { return QX_BIN_DIR; }
  // The build folder, where screenshots go.
  static std::string BuildDir() { return QDir(QX_BIN_DIR "/..").absolutePath().toStdString(); }

  // A dialog's decorations, stated by the window itself: a title with its
  // system menu and close button, no minimise or maximise button.
  static void ExpectDialogDecorations(const QWidget& dialog) {
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  }

  // Saves what the widget shows as BuildDir()/name.png and returns the path.
  static std::string SaveScreenshot(QWidget& widget, const std::string& name) {
    std::string path = BuildDir() + "/" + name + ".png";
    widget.grab().save(QString::fromStdString(path));
    return path;
  }

  // Runs the event loop until done() holds or ms have passed; done()'s last value.
  static bool WaitFor(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > ms) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // Lets the event loop handle everything pending (posted events, deferred deletes).
  static void Settle() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  // Runs act on the next modal window (a dialog, a real message box) as soon
  // as it shows, from within its own event loop.
  static void WhenModalOpens(std::function<void(QWidget&)> act) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act = std::move(act), poll] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        act(*modal);
        *poll = nullptr;  // breaks the cycle once done
      } else {
        QTimer::singleShot(5, *poll);
      }
    };
    QTimer::singleShot(0, *poll);
  }
};

// A window test on the project's overlay with a main controller holding the
// initial image of one model.
class QtModelTest : public QtTest {
 protected:
  ~QtModelTest() override { indMain::SetGlobal(nullptr); }

  void UseModel(bool cps) {
    UseProjectOverlay();
    main_ = std::make_unique<indMain>();
    indMain::SetGlobal(main_.get());
    main_->DataDir = DataDir();
    main_->Radio.ModelIsCps = cps ? 1 : 0;
    main_->LoadInitialFile();
    main_->Radio.CurrentImage.Assign(main_->Radio.ReferenceImage);
    main_->MarkSaved();
  }
  indMain& Main() { return *main_; }

 private:
  std::unique_ptr<indMain> main_;
};
