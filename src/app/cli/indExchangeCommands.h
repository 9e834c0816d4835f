#pragma once
#include <functional>
#include <string>
#include <vector>

class indMain;

// The command-line tool's commands that set an image beside another one and
// move pages to and from tables: diff, export and import.
class indExchangeCommands {
 public:
  // Exit statuses besides 0, the clone file result codes and the usage error.
  static constexpr int kDiffer = 1;
  static constexpr int kCannotRead = 2;
  static constexpr int kDataError = 65;   // sysexits: a refused value
  static constexpr int kNoInput = 66;     // the table file cannot be read
  static constexpr int kCannotCreate = 73;

  // What the tool around offers: its usage error with a problem, saving the
  // image as File Save does, and whether OUT is another file than FILE.
  struct Tool {
    std::function<int(const std::string& problem)> usage;
    std::function<int32_t(const std::string& path)> save;
    std::function<bool(const std::string& out, const std::string& file)> distinct;
  };

  static bool Handles(const std::string& command);

  indExchangeCommands(indMain& main, Tool tool) : main_(main), tool_(std::move(tool)) {}
  // operands may hold the flag --bytes (diff).
  int Run(const std::string& command, std::vector<std::string> operands, const std::string& out);

 private:
  int Diff(const std::vector<std::string>& operands, bool bytes);
  int Export(const std::vector<std::string>& operands, const std::string& out);
  int Import(const std::vector<std::string>& operands, const std::string& out);
  // The usage error when sheet is not a page of the overlay with headings.
  int CheckTablePage(const std::string& sheet);

  indMain& main_;
  Tool tool_;
};
