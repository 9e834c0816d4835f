#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

class indEnviron;

// The options of a command that talks to a radio, after its subcommand:
// flags, options with a value, and the operands between them.
struct CloneArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;              // the last value of each option
  std::map<std::string, std::vector<std::string>> every;  // each option's values, in order
  std::vector<std::string> flags;

  // operands from from on; with_value names the options that take a value.
  static std::optional<CloneArgs> Parse(const std::vector<std::string>& operands, size_t from,
                                        const std::vector<std::string>& with_value,
                                        const std::vector<std::string>& flags, std::string& error);
  // A number of at most 4 digits from lo to hi.
  static bool Number(const std::string& text, int lo, int hi, int& value);
  // The settings of the window's user, read and never stored.
  static indEnviron UserSettings();

  bool Has(const std::string& flag) const;
  // --port N or --device PATH (exactly one) and --speed high|normal into
  // settings; false with the usage error of command when they are not so.
  bool LinkSettings(const std::string& command, indEnviron& settings, std::string& error) const;
};
