/*
 * Gives each test its own temporary folder and its own message boxes, clock, pacer and text table.
 * The fixture's constructor installs the services globally and its destructor takes them out
 * again. The text table is installed only when a test calls one of the overlay methods.
 */
#include "support/TestPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Platform.h"

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qx48dn-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, hence the mutable copy. It returns null on
  // failure, which leaves the path empty.
  char* made = mkdtemp(tmpl.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken away write access to the folder, which would stop the removal. The error
  // code keeps both calls from throwing file system errors out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
  std::string p = File(name);
  // The temporary stream is closed at the end of this statement, so the content is in the file
  // before the path is returned.
  std::ofstream(p, std::ios::binary) << content;
  return p;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

PlatformTest::PlatformTest() {
  Platform::SetMessages(&boxes);
  Platform::SetClock(&clock);
  Platform::SetPacing(&pacer);
  Platform::SetExecutablePath("/opt/qx48dn/qx48dn");
}

// Runs before the members are destroyed, so no global is left pointing at a dead table, box, clock
// or pacer.
PlatformTest::~PlatformTest() {
  cmcGTex::SetGlobal(nullptr);
  Platform::SetMessages(nullptr);
  Platform::SetClock(nullptr);
  Platform::SetPacing(nullptr);
}

void PlatformTest::UseOverlay(const std::string& text) {
  table_ = std::make_unique<cmcGTex>();
  table_->SetFileName(temp.Write("QX48DN.OVL", text));
  cmcGTex::SetGlobal(table_.get());
}

void PlatformTest::UseProjectOverlay() {
  table_ = std::make_unique<cmcGTex>();
  table_->SetFileName(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
  cmcGTex::SetGlobal(table_.get());
}
