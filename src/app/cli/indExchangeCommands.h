#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/cli/dstToolCommand.h"

class indMain;

// The command-line tool's commands that set an image beside another one and
// move pages and whole images to and from text: diff, dump, apply, export
// and import.
class indExchangeCommands {
 public:
  // Exit statuses besides 0, the clone file result codes and the usage error.
  static constexpr int kDiffer = 1;
  static constexpr int kCannotRead = 2;
  static constexpr int kDataError = 65;  // sysexits: a refused value
  static constexpr int kNoInput = 66;    // the table file cannot be read
  static constexpr int kCannotCreate = 73;

  // What the tool around offers: its start before a command (the data
  // folder checked), its usage error with a problem, saving the image as
  // File Save does, and whether OUT is another file than FILE.
  struct Tool {
    std::function<void(const dstToolOptions& options)> start;
    std::function<int(const std::string& problem)> usage;
    std::function<int32_t(const std::string& path)> save;
    std::function<bool(const std::string& out, const std::string& file)> distinct;
  };

  // The tool's rows of diff, dump, apply, export and import, each run on main.
  static std::vector<dstToolCommand> Commands(indMain& main, const Tool& tool);

  indExchangeCommands(indMain& main, Tool tool) : main_(main), tool_(std::move(tool)) {}

 private:
  // operands may hold the flag --bytes (diff's alone).
  int Diff(std::vector<std::string> operands, const std::string& out);
  // The unified diff of the dumps of main's image and other's.
  int DiffTexts(indMain& other, const std::vector<std::string>& names, const std::string& out);
  int Dump(std::vector<std::string> operands, const std::string& out);
  // operands may hold --model cps|mpt.
  int Apply(std::vector<std::string> operands, const std::string& out);
  // A line of the text named name that is not taken, on standard error: 65.
  static int RefuseLine(const std::string& name, int line, const std::string& why);
  int Export(std::vector<std::string> operands, const std::string& out);
  int Import(std::vector<std::string> operands, const std::string& out);
  // The usage error when sheet names no page of the overlay with headings;
  // else sheet becomes the page's sheet name (it may be given by its title).
  int CheckTablePage(std::string& sheet);

  indMain& main_;
  Tool tool_;
};
