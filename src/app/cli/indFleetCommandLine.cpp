/*
 * Runs the four fleet subcommands, each of which checks the number of its operands before an image
 * is opened. check, make and write share Checked, which opens the base and types the table onto
 * it; make and write go on only when its status is 0. write and update share Program, which paces
 * one run until it ends by itself or a signal stops it. They all work on the tool's own main_
 * image, so the base has to be open before the table is checked or the merge is made.
 */
#include "app/cli/indFleetCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>

#include "app/cli/CloneArgs.h"
#include "app/cli/ToolInput.h"
#include "app/cli/indExchangeCommands.h"
#include "app/cli/indFleetConsole.h"
#include "app/clone/indCloneBackups.h"
#include "app/fleet/indFleetLog.h"
#include "app/fleet/indFleetMerge.h"
#include "app/fleet/indFleetRun.h"
#include "app/fleet/indFleetTable.h"
#include "app/indFileHandling.h"
#include "link/CloneResult.h"
#include "platform/LoopPacer.h"
#include "platform/Platform.h"
#include "platform/SystemTickClock.h"
#include "settings/indEnviron.h"

namespace {

// A signal handler may do little more than store into such a variable, so End only sets it and
// Program's loop does the stopping. Nothing sets it back to 0.
volatile std::sig_atomic_t ended = 0;
void End(int) { ended = 1; }

// The options followed by a value, for CloneArgs::Parse; update adds --keep to a copy.
const std::vector<std::string> kLinkValues = {"--port", "--device", "--speed", "--log"};

}  // namespace

std::vector<dstToolCommand> indFleetCommandLine::Commands(indCommandLine& tool) {
  // Holds tool by reference, so tool must outlive the rows returned.
  const auto fleet = [&tool](const indCommandLine::Options& options) {
    return indFleetCommandLine(tool).Fleet(options);
  };
  const std::string port = "(--port N | --device PATH)";
  return {
      {"fleet", "check BASE TABLE",
       "type each row of the radio table TABLE (CSV) onto BASE and report refused values, "
       "conflicting pages and rows with the same own ident, serial or name; nothing is written",
       fleet},
      {"fleet", "make BASE TABLE -o DIR",
       "after the check, write DIR/NAME.zcf for every row (DIR is made when missing); when the "
       "check finds anything, warnings too, no file is written",
       fleet},
      {"fleet", "write BASE TABLE " + port + " --log LOG.csv [--verify] [--speed high|normal]",
       "after the check, write each row to the radio that answers on the port, one radio after "
       "another, by serial when TABLE has that column, else in the table's order; each attempt "
       "a record of LOG.csv; a radio LOG.csv holds as written is not written again, so the same "
       "LOG.csv resumes a run; ends when every row is written, or on SIGINT or SIGTERM after the "
       "transfer going on",
       fleet},
      {"fleet",
       "update BASE " + port +
           " --log LOG.csv [--keep PAGE]... [--verify] "
           "[--speed high|normal]",
       "read each radio that answers on the port, type BASE into it except on the kept pages, "
       "write it back and log it in LOG.csv; each --keep PAGE names a kept page by its title or "
       "name, the own-identity page by default; ends on SIGINT or SIGTERM after the transfer "
       "going on",
       fleet},
  };
}

int indFleetCommandLine::Fleet(const indCommandLine::Options& options) {
  const std::map<std::string, Subcommand> subcommands = {
      {"check", &indFleetCommandLine::Check},
      {"make", &indFleetCommandLine::Make},
      {"write", &indFleetCommandLine::Write},
      {"update", &indFleetCommandLine::Update},
  };
  // An empty list has no front(), so it is treated like an unknown subcommand.
  const auto found =
      options.operands.empty() ? subcommands.end() : subcommands.find(options.operands.front());
  if (found == subcommands.end()) return tool_.Usage("fleet takes check, make, write or update");
  // The options go on whole: operand 0 is still the subcommand's name, which is why BASE is
  // operand 1 and CloneArgs::Parse starts at 1.
  return (this->*found->second)(options);
}

int indFleetCommandLine::Check(const indCommandLine::Options& options) {
  if (options.operands.size() != 3 || !options.out.empty())
    return tool_.Usage("fleet check takes BASE and TABLE");
  int status = 0;
  // The result is dropped: Checked has already printed the problems, and the status says the rest.
  Checked(options, options.operands[1], options.operands[2], status);
  return status;
}

int indFleetCommandLine::Make(const indCommandLine::Options& options) {
  if (options.operands.size() != 3 || options.out.empty() || options.out == "-")
    return tool_.Usage("fleet make takes BASE, TABLE and -o DIR");
  int status = 0;
  std::optional<indFleetCheck::Result> checked =
      Checked(options, options.operands[1], options.operands[2], status);
  // Both tests count: a table with problems can give a result together with a status other than 0,
  // and then nothing may be written.
  if (!checked || status != 0) return status;
  return WriteFiles(options.out, checked->radios);
}

int indFleetCommandLine::Write(const indCommandLine::Options& options) {
  std::string error;
  const auto args = CloneArgs::Parse(options.operands, 1, kLinkValues, {"--verify"}, error);
  if (!args) return tool_.Usage(error);
  if (args->positional.size() != 2) return tool_.Usage("fleet write takes BASE and TABLE");
  indEnviron settings = CloneArgs::UserSettings();
  if (!LinkOptions("fleet write", *args, settings, error)) return tool_.Usage(error);
  int status = 0;
  std::optional<indFleetCheck::Result> checked =
      Checked(options, args->positional[0], args->positional[1], status);
  if (!checked || status != 0) return status;
  // Program calls start once, before it returns, so checked is still alive when its radios are
  // moved into the run.
  return Program(*args, settings, true,
                 [&checked](indFleetRun& run) { run.StartWrite(std::move(checked->radios)); });
}

int indFleetCommandLine::Update(const indCommandLine::Options& options) {
  std::vector<std::string> values = kLinkValues;
  values.emplace_back("--keep");
  std::string error;
  const auto args = CloneArgs::Parse(options.operands, 1, values, {"--verify"}, error);
  if (!args) return tool_.Usage(error);
  if (args->positional.size() != 1) return tool_.Usage("fleet update takes BASE");
  indEnviron settings = CloneArgs::UserSettings();
  if (!LinkOptions("fleet update", *args, settings, error)) return tool_.Usage(error);
  tool_.Start(options);
  if (const int32_t status = tool_.OpenImage(args->positional[0])) return status;
  // every holds all the values of a repeated option; without --keep an empty list goes to Make.
  const auto kept = args->every.find("--keep");
  const std::optional<indFleetMerge> merge = indFleetMerge::Make(
      tool_.main_, kept == args->every.end() ? std::vector<std::string>() : kept->second, error);
  if (!merge) return tool_.Usage(error);
  // The run calls merge for each radio it reads, long after StartUpdate has returned. The
  // reference holds because merge lives in this frame until Program is done.
  return Program(*args, settings, false, [&merge](indFleetRun& run) {
    run.StartUpdate(
        [&merge](const cmcEeprom& read, std::string& why) { return merge->Merge(read, why); });
  });
}

bool indFleetCommandLine::LinkOptions(const std::string& command, const CloneArgs& args,
                                      indEnviron& settings, std::string& error) {
  if (!args.LinkSettings(command, settings, error)) return false;
  // Program fetches --log with at(), which throws for a missing key, so the option must be refused
  // here.
  if (args.values.count("--log") == 0) {
    error = command + " needs --log LOG.csv";
    return false;
  }
  return true;
}

int indFleetCommandLine::Program(const CloneArgs& args, const indEnviron& settings, bool writing,
                                 const std::function<void(indFleetRun&)>& start) {
  indFleetLog log;
  std::string error;
  // Opened before anything else is set up, so no radio is touched when its attempts cannot be
  // logged.
  if (!log.Open(args.values.at("--log"), error)) {
    std::fprintf(stderr, "qx48dn-cli: %s\n", error.c_str());
    return indCommandLine::kCannotCreate;
  }
  // The command line has answered the write's questions: only the outcome shows.
  tool_.messages_.SetQuestionsShown(false);
  SystemTickClock clock;
  LoopPacer pacer(clock);
  // Platform keeps a pointer to this local pacer, so it must be taken back before the function
  // returns.
  Platform::SetPacing(&pacer);
  indCloneBackups backups(indCloneBackups::DefaultFolder());
  indFleetConsole console;
  // Declared after the log, the backups and the console it is given, so it is destroyed before
  // them.
  indFleetRun run(tool_.main_, log, backups, console);
  run.SetEnviron(&settings);
  if (args.values.count("--device")) run.SetDevice(args.values.at("--device"));
  run.SetVerify(args.Has("--verify") || settings.VerifyWrite != 0);
  // From here on these signals no longer end the process; they set the flag that the loop below
  // looks at.
  std::signal(SIGINT, End);
  std::signal(SIGTERM, End);
  start(run);
  bool stopped = false;
  pacer.RunUntil(
      [&] {
        // Stop is asked for once, however often the loop comes by; the loop then goes on until the
        // run itself says it has ended, so that a transfer going on can finish.
        if (ended != 0 && !stopped) run.Stop();
        stopped = stopped || ended != 0;
        return !run.IsRunning();
      },
      UINT32_MAX);
  Platform::SetPacing(nullptr);
  // Tested before RunStatus, which would answer kCannotCreate for a run that ended on a fault, the
  // port's included.
  if (run.PortFailed()) return ExitStatus(CloneResult::Port);
  return RunStatus(console, run.AllWritten(), writing);
}

// The order of the tests decides. When car-01 fails, car-02 is written and a signal then stops a
// write with rows left, the last record is no failure and the status is 75; had car-02 failed too,
// it would be car-02's result code.
int indFleetCommandLine::RunStatus(const indFleetConsole& console, bool all_written, bool writing) {
  if (console.EndedOnFault()) return indCommandLine::kCannotCreate;
  if (all_written) return 0;
  if (console.LastFailure()) return *console.LastFailure();
  return writing ? kStoppedEarly : 0;
}

// Leaves in one of three ways: no result and a status other than 0, a result with status 0, or a
// result whose problems set the status. Callers must look at status as well as at the result.
std::optional<indFleetCheck::Result> indFleetCommandLine::Checked(
    const indCommandLine::Options& options, const std::string& base, const std::string& table,
    int& status) {
  tool_.Start(options);
  if ((status = tool_.OpenImage(base)) != 0) return std::nullopt;
  std::string text;
  if (!ReadInput(table, text)) {
    status = indExchangeCommands::kNoInput;
    return std::nullopt;
  }
  indFleetCheck::Result result = indFleetCheck(tool_.main_).CheckText(text, tool_.References(true));
  for (const indFleetCheck::Problem& problem : result.problems)
    std::fprintf(stderr, "%s\n", indFleetTable::Message(table, problem.where).c_str());
  status = result.Status();
  return result;
}

int indFleetCommandLine::WriteFiles(const std::string& dir, std::vector<dstFleetRadio>& radios) {
  struct stat st;
  // mkdir makes the last folder of the path only, so a missing parent is an error. When dir exists
  // but is an ordinary file, stat succeeds and mkdtemp below fails instead.
  if (stat(dir.c_str(), &st) != 0 && mkdir(dir.c_str(), 0777) != 0) return CannotMake(dir);
  // The files are made in a folder of their own inside dir and moved into
  // place once all of them are whole: a failure leaves dir as it was.
  std::string staging = dir + "/.fleet-XXXXXX";
  // mkdtemp puts the real name in place of the Xs, in staging's own buffer. Being inside dir, the
  // folder is on the same file system, which rename needs.
  if (mkdtemp(staging.data()) == nullptr) return CannotMake(staging);
  std::vector<std::string> staged;
  // The files go first, because rmdir removes only an empty folder.
  const auto fail = [&staged, &staging](int status) {
    for (const std::string& file : staged) unlink(file.c_str());
    rmdir(staging.c_str());
    return status;
  };
  for (dstFleetRadio& radio : radios) {
    const std::string target = dir + "/" + radio.name + ".zcf";
    // lstat looks at a symbolic link itself, so a link is refused just as a folder is; a missing
    // target or a regular file passes.
    if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      std::fprintf(stderr, "qx48dn-cli: %s cannot be replaced: it is not a file\n", target.c_str());
      return fail(indCommandLine::kCannotCreate);
    }
    // Noted before the write, so that fail also removes a file left half written.
    staged.push_back(staging + "/" + radio.name + ".zcf");
    if (indFileHandling::WriteCloneFile(staged.back(), radio.image, tool_.main_.ModelCode,
                                        tool_.main_.ModelWord) != 0)
      return fail(indCommandLine::kCannotCreate);
  }
  // staged got one path per radio in the same order, so index i means the same radio in both.
  // rename replaces an existing file of that name.
  for (size_t i = 0; i < radios.size(); ++i) {
    const std::string target = dir + "/" + radios[i].name + ".zcf";
    if (rename(staged[i].c_str(), target.c_str()) != 0) {
      // CannotMake reads errno, so it has to run before fail, whose calls may change it.
      const int status = CannotMake(target);
      return fail(status);
    }
  }
  rmdir(staging.c_str());
  return 0;
}

int indFleetCommandLine::CannotMake(const std::string& path) {
  // Taken first, since printing may change errno.
  const int reason = errno;
  std::fprintf(stderr, "qx48dn-cli: %s cannot be made: %s\n", path.c_str(), std::strerror(reason));
  return indCommandLine::kCannotCreate;
}
