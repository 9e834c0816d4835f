// A fleet of ten paced simulated radios written with fleet write (the radios
// one after another at one link path, as plugged into one cable in turn)
// against ten single clone writes of the same images, each to a radio of its
// own that is there when the write starts. The figures are, in seconds, the
// fleet's whole run and the sum of the single writes, the median time a
// radio takes of each, and the ratio: what the fleet's waiting (the polls for
// the next radio, a written radio's leaving) costs over the transfers alone.
// A round takes about three minutes, so it runs only with QX48DN_BENCH_FLEET=1.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

constexpr int kRadios = 10;

// A program started in the background and ended with SIGTERM unless it has
// ended by itself.
class Background {
 public:
  Background(const std::vector<std::string>& args, const std::vector<std::string>& env)
      : pid_(Spawn(args, env)) {}
  ~Background() { End(); }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // True once path exists, within about 10 s.
  bool WaitFor(const std::string& path) const {
    for (int tries = 0; pid_ > 0 && tries < 1000; ++tries) {
      if (std::filesystem::exists(path)) return true;
      usleep(10000);
    }
    return false;
  }
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

std::string Serial(int i) { return "0B1000" + std::to_string(10 + i); }

void BM_FleetOfTenAgainstTenSingleWrites(benchmark::State& state) {
  char folder_template[] = "/tmp/qx48dn-fleetbench-XXXXXX";
  const std::string folder = mkdtemp(folder_template) ? folder_template : "/tmp";
  std::vector<std::string> env = ChildEnvironment(folder);
  env.push_back("XDG_DATA_HOME=" + folder + "/data");  // the backups
  const std::string tool = BinDir() + "/qx48dn-cli";
  const std::string base = BinDir() + "/QX48DN_CPS.ZCF";
  const std::string link = folder + "/radio";
  const std::string table = folder + "/fleet.csv";
  std::string serials;
  {
    std::ofstream out(table);
    out << "name,serial,Own identity/Own ident\n";
    for (int i = 0; i < kRadios; ++i) {
      out << "R" << i << "," << Serial(i) << "," << 20202 + i << "\n";
      serials += (i ? "," : "") + Serial(i);
    }
  }
  if (RunMs({tool, "fleet", "make", base, table, "-o", folder + "/made"}, env) < 0) {
    state.SkipWithError("fleet make failed");
    return;
  }
  std::vector<double> fleet_s;
  std::vector<double> single_s;
  for (auto _ : state) {
    const std::string log = folder + "/log-" + std::to_string(fleet_s.size()) + ".csv";
    Background fleet({tool, "radiosim", "--link", link, "--pace", "--fleet", serials}, env);
    if (!fleet.WaitFor(link)) return state.SkipWithError("the radios did not come");
    const double ms = RunMs(
        {tool, "fleet", "write", base, table, "--device", link, "--log", log, "--speed", "high"},
        env);
    fleet.End();
    if (ms < 0) return state.SkipWithError("fleet write failed");
    fleet_s.push_back(ms / 1000);

    for (int i = 0; i < kRadios; ++i) {
      Background radio({tool, "radiosim", "--link", link, "--pace", "--serial", Serial(i)}, env);
      if (!radio.WaitFor(link)) return state.SkipWithError("the radio did not come");
      const double one =
          RunMs({tool, "clone", "write", folder + "/made/R" + std::to_string(i) + ".zcf",
                 "--device", link, "--speed", "high"},
                env);
      radio.End();
      if (one < 0) return state.SkipWithError("clone write failed");
      single_s.push_back(one / 1000);
    }
    state.SetIterationTime(fleet_s.back());
  }
  double singles = 0;
  for (const double seconds : single_s) singles += seconds;
  singles /= static_cast<double>(fleet_s.size());
  state.counters["fleet_s"] = Median(fleet_s);
  state.counters["singles_s"] = singles;
  state.counters["fleet_radio_s"] = Median(fleet_s) / kRadios;
  state.counters["single_median_s"] = Median(single_s);
  state.counters["fleet_vs_singles"] = Median(fleet_s) / singles;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// Registered only when asked for: a round is too long for a routine run.
[[maybe_unused]] const bool kRegistered =
    std::getenv("QX48DN_BENCH_FLEET") != nullptr &&
    benchmark::RegisterBenchmark("BM_FleetOfTenAgainstTenSingleWrites",
                                 BM_FleetOfTenAgainstTenSingleWrites)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond) != nullptr;

}  // namespace
