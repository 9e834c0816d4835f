#include "app/cli/indFleetCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "app/cli/ToolInput.h"
#include "app/cli/indExchangeCommands.h"
#include "app/fleet/indFleetTable.h"
#include "app/indFileHandling.h"

std::vector<dstToolCommand> indFleetCommandLine::Commands(indCommandLine& tool) {
  const auto fleet = [&tool](const indCommandLine::Options& options) {
    return indFleetCommandLine(tool).Fleet(options);
  };
  return {
      {"fleet", "check BASE TABLE",
       "type each row of the radio table TABLE (CSV) onto BASE and report refused values, "
       "conflicting pages and rows with the same own ident, serial or name; nothing is written",
       fleet},
      {"fleet", "make BASE TABLE -o DIR",
       "after the check, write DIR/NAME.zcf for every row (DIR is made when missing); when the "
       "check finds anything, warnings too, no file is written",
       fleet},
  };
}

int indFleetCommandLine::Fleet(const indCommandLine::Options& options) {
  const std::map<std::string, Subcommand> subcommands = {
      {"check", &indFleetCommandLine::Check},
      {"make", &indFleetCommandLine::Make},
  };
  const auto found =
      options.operands.empty() ? subcommands.end() : subcommands.find(options.operands.front());
  if (found == subcommands.end()) return tool_.Usage("fleet takes check or make");
  return (this->*found->second)(options);
}

int indFleetCommandLine::Check(const indCommandLine::Options& options) {
  if (options.operands.size() != 3 || !options.out.empty())
    return tool_.Usage("fleet check takes BASE and TABLE");
  int status = 0;
  if (!Checked(options, options.operands[1], options.operands[2], status)) return status;
  return status;
}

int indFleetCommandLine::Make(const indCommandLine::Options& options) {
  if (options.operands.size() != 3 || options.out.empty() || options.out == "-")
    return tool_.Usage("fleet make takes BASE, TABLE and -o DIR");
  int status = 0;
  std::optional<indFleetCheck::Result> checked =
      Checked(options, options.operands[1], options.operands[2], status);
  if (!checked || status != 0) return status;
  return WriteFiles(options.out, checked->radios);
}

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
  const auto report = [&table](const dstTableRefusal& problem) {
    std::fprintf(stderr, "%s\n", indFleetTable::Message(table, problem).c_str());
  };
  std::vector<dstTableRefusal> faults;
  const indFleetTable radios = indFleetTable::Read(text, tool_.References(true), faults);
  if (!faults.empty()) {
    for (const dstTableRefusal& fault : faults) report(fault);
    status = indFleetCheck::kRefused;
    return std::nullopt;
  }
  indFleetCheck::Result result = indFleetCheck(tool_.main_).Check(radios);
  for (const indFleetCheck::Problem& problem : result.problems) report(problem.where);
  status = result.Status();
  return result;
}

int indFleetCommandLine::WriteFiles(const std::string& dir, std::vector<dstFleetRadio>& radios) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 && mkdir(dir.c_str(), 0777) != 0) return CannotMake(dir);
  // The files are made in a folder of their own inside dir and moved into
  // place once all of them are whole: a failure leaves dir as it was.
  std::string staging = dir + "/.fleet-XXXXXX";
  if (mkdtemp(staging.data()) == nullptr) return CannotMake(staging);
  std::vector<std::string> staged;
  const auto fail = [&staged, &staging](int status) {
    for (const std::string& file : staged) unlink(file.c_str());
    rmdir(staging.c_str());
    return status;
  };
  for (dstFleetRadio& radio : radios) {
    const std::string target = dir + "/" + radio.name + ".zcf";
    if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      std::fprintf(stderr, "qx48dn-cli: %s cannot be replaced: it is not a file\n", target.c_str());
      return fail(indCommandLine::kCannotCreate);
    }
    staged.push_back(staging + "/" + radio.name + ".zcf");
    if (indFileHandling::WriteCloneFile(staged.back(), radio.image, tool_.main_.ModelCode,
                                        tool_.main_.ModelWord) != 0)
      return fail(indCommandLine::kCannotCreate);
  }
  for (size_t i = 0; i < radios.size(); ++i) {
    const std::string target = dir + "/" + radios[i].name + ".zcf";
    if (rename(staged[i].c_str(), target.c_str()) != 0) {
      const int status = CannotMake(target);
      return fail(status);
    }
  }
  rmdir(staging.c_str());
  return 0;
}

int indFleetCommandLine::CannotMake(const std::string& path) {
  const int reason = errno;
  std::fprintf(stderr, "qx48dn-cli: %s cannot be made: %s\n", path.c_str(), std::strerror(reason));
  return indCommandLine::kCannotCreate;
}
