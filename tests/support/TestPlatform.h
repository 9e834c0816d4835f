#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "doubles/ManualPacer.h"
#include "doubles/ScriptedMessageBox.h"
#include "doubles/VirtualClock.h"
#include "overlay/cmcGTex.h"

// A temporary folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

std::string ReadWholeFile(const std::string& path);

// Installs scripted platform services (message boxes, a virtual clock and a
// manual pacer) and a text table of its own for each test.
class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest();
  ~PlatformTest() override;

  // Makes the text table read this overlay text (a fresh table each call).
  void UseOverlay(const std::string& text);
  // Makes the text table read the project's overlay file.
  void UseProjectOverlay();

  ScriptedMessageBox boxes;
  VirtualClock clock;
  ManualPacer pacer{clock};
  TempDir temp;

 private:
  std::unique_ptr<cmcGTex> table_;
};
