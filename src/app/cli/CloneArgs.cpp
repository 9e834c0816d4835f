/*
 * Sorts the operands of a command into flags, options with values and positional operands, and
 * turns those about the serial link into settings. Parse comes first and builds the object; Has
 * and LinkSettings then read what it collected. Number is the common check for numeric values,
 * which LinkSettings uses for the port.
 */
#include "app/cli/CloneArgs.h"

#include <QSize>
#include <algorithm>
#include <cstdlib>
#include <regex>

#include "settings/indEnviron.h"

namespace {

bool Listed(const std::vector<std::string>& list, const std::string& a) {
  return std::find(list.begin(), list.end(), a) != list.end();
}

}  // namespace

std::optional<CloneArgs> CloneArgs::Parse(const std::vector<std::string>& operands, size_t from,
                                          const std::vector<std::string>& with_value,
                                          const std::vector<std::string>& flags,
                                          std::string& error) {
  CloneArgs args;
  for (size_t i = from; i < operands.size(); ++i) {
    const std::string& a = operands[i];
    if (Listed(with_value, a)) {
      // The next operand is the value even when it starts with a dash, so an error arises here
      // only at the end of the list.
      if (i + 1 >= operands.size()) {
        error = a + " lacks its value";
        return std::nullopt;
      }
      args.values[a] = operands[++i];
      args.every[a].push_back(operands[i]);
    } else if (Listed(flags, a)) {
      args.flags.push_back(a);
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    } else {
      // A lone "-" lands here too, as an option has at least one character after its dash.
      args.positional.push_back(a);
    }
  }
  return args;
}

bool CloneArgs::Number(const std::string& text, int lo, int hi, int& value) {
  // Four digits at most keep atoi within range; a sign, a blank or an empty text does not match.
  if (!std::regex_match(text, std::regex("[0-9]{1,4}"))) return false;
  value = std::atoi(text.c_str());
  return value >= lo && value <= hi;
}

indEnviron CloneArgs::UserSettings() {
  return indEnviron(indEnviron::kMutexName, indEnviron::kUserKey, QSize(),
                    indEnviron::Access::ReadOnly);
}

bool CloneArgs::Has(const std::string& flag) const { return Listed(flags, flag); }

bool CloneArgs::LinkSettings(const std::string& command, indEnviron& settings,
                             std::string& error) const {
  // Each count is 0 or 1, so equal counts mean neither or both.
  if (values.count("--port") == values.count("--device")) {
    error = command + " needs --port N or --device PATH";
    return false;
  }
  if (values.count("--port") && !Number(values.at("--port"), 1, 99, settings.ComPort)) {
    error = "the port is a number from 1 to 99";
    return false;
  }
  if (values.count("--speed")) {
    const std::string& speed = values.at("--speed");
    if (speed != "high" && speed != "normal") {
      error = "the speed is high or normal";
      return false;
    }
    settings.HighSpeed = speed == "high" ? 1 : 0;
  }
  return true;
}
