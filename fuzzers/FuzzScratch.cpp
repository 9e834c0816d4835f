/*
 * Creates a uniquely named folder and writes whole files into it, ending the run through Finding
 * when either fails.
 */
#include "FuzzScratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "FuzzFindings.h"

FuzzScratch::FuzzScratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
  std::string pattern = base + "/qx48dn-fuzz-XXXXXX";
  // mkdtemp fills in the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) Finding("no scratch folder under " + base);
  path_ = pattern;
}

FuzzScratch::~FuzzScratch() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string FuzzScratch::Write(const std::string& name, const uint8_t* data, size_t size) const {
  const std::string path = File(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // Size 0 skips fwrite; fclose is checked since buffered bytes may fail only there.
  if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
    Finding("cannot write the scratch file " + path);
  return path;
}
