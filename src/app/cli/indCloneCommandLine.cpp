/*
 * Runs the commands that use the serial link: listing ports, cloning with a radio, and playing
 * simulated radios on a pseudo-terminal. Commands builds the table rows, and each row makes a
 * short-lived object around the shared tool and calls one of its methods. Clone and RadioSim check
 * their whole command line, then call the tool's Start, prepare an image, hand Platform a pacer
 * and wait in its loop until the work is over. The pacer is a local variable, so Platform must let
 * go of it before the method returns.
 */
#include "app/cli/indCloneCommandLine.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

#include "app/cli/CloneArgs.h"
#include "app/clone/indCloneBackups.h"
#include "app/clone/indCloneCommands.h"
#include "app/clone/indCloneMan.h"
#include "app/clone/indCloneView.h"
#include "app/clone/indInformationView.h"
#include "app/indFileHandling.h"
#include "link/cmcPortNames.h"
#include "link/cmcRadioSequence.h"
#include "link/cmcRadioSim.h"
#include "platform/LoopPacer.h"
#include "platform/Platform.h"
#include "platform/PseudoTerminal.h"
#include "platform/SystemTickClock.h"
#include "settings/indEnviron.h"

namespace {

// A progress line on a terminal's standard error; nothing elsewhere.
class ConsoleCloneView : public indCloneView {
 public:
  // Progress is redrawn in place, which makes sense on a terminal alone; in a log file or a pipe
  // the carriage returns would pile up.
  ConsoleCloneView() : terminal_(isatty(STDERR_FILENO) == 1) {}
  void SetMainWindowEnabled(bool) override {}
  void ShowProgress(bool writing, std::function<void()>) override { writing_ = writing; }
  void ShowProgressFrames(int32_t frames, int32_t expected) override {
    if (!terminal_) return;
    // The carriage return goes back to the start of the line, so each report overwrites the one
    // before.
    std::fprintf(stderr, "\r%s: %d of %d frames", writing_ ? "Writing" : "Reading", frames,
                 expected);
    std::fflush(stderr);
    shown_ = true;
  }
  void HideProgress() override {
    // The line is ended only if a frame was reported; the next message then starts on a line of
    // its own, and a transfer without frames prints nothing.
    if (shown_) std::fputc('\n', stderr);
    shown_ = false;
  }

 private:
  bool terminal_;
  bool writing_ = false;
  bool shown_ = false;
};

// Set by the signal handler and polled by the waits of PlayRadio and PlayFleet. A handler may do
// very little, so it sets this flag and leaves the stopping to the code after the wait.
volatile std::sig_atomic_t ended = 0;
void End(int) { ended = 1; }

// The serials of --fleet: each of 8 letters or digits.
std::optional<std::vector<std::string>> FleetSerials(const std::string& text) {
  std::vector<std::string> serials;
  const std::regex serial("[0-9A-Za-z]{8}");
  size_t from = 0;
  for (;;) {
    const size_t comma = text.find(',', from);
    // For "AAAA0001,AAAA0002" the comma is at 8: the first piece is characters 0 to 7 and the next
    // search starts at 9. Without a further comma, npos as the length takes the rest.
    serials.push_back(text.substr(from, comma == std::string::npos ? comma : comma - from));
    // An empty piece does not match either, so an empty list, a doubled comma or a comma at the
    // end refuses the whole list.
    if (!std::regex_match(serials.back(), serial)) return std::nullopt;
    if (comma == std::string::npos) return serials;
    from = comma + 1;
  }
}

// One radio until it hangs up its line or the program is ended.
int PlayRadio(const std::string& link, const cmcEeprom& image, cmcRadioSim::Options sim,
              LoopPacer& pacer) {
  PseudoTerminal line;
  if (!line.Open(link)) {
    std::fprintf(stderr, "qx48dn-cli: %s\n", line.Error().c_str());
    return 1;
  }
  // The caller needs this path to connect while the program goes on running, hence the flush:
  // output to a pipe would otherwise stay in the buffer.
  std::printf("%s\n", line.DevicePath().c_str());
  std::fflush(stdout);
  // Declared after line, so it is destroyed before the line it was given. The options are moved
  // in, which is why sim is taken by value.
  cmcRadioSim radio(line, image, std::move(sim));
  radio.Start();
  // A radio that hung up its end of the line is done.
  pacer.RunUntil([&line] { return ended != 0 || !line.IsOpen(); }, UINT32_MAX);
  radio.Stop();
  return 0;
}

// The radios one after another at the link until the last has left or the
// program is ended.
int PlayFleet(const std::string& link, const cmcEeprom& image, cmcRadioSequence::Options fleet,
              LoopPacer& pacer) {
  cmcRadioSequence sequence(link, image, std::move(fleet));
  const bool started = sequence.Start();
  if (started) {
    // The link is printed here, not a device path, because it is the one name under which all the
    // radios of the sequence are reached.
    std::printf("%s\n", link.c_str());
    std::fflush(stdout);
    pacer.RunUntil([&sequence] { return ended != 0 || sequence.IsOver(); }, UINT32_MAX);
  }
  // Stop also follows a failed start, and the error is read after it, so a failure to start and
  // one during the run both end in status 1.
  sequence.Stop();
  if (sequence.Error().empty()) return 0;
  std::fprintf(stderr, "qx48dn-cli: %s\n", sequence.Error().c_str());
  return 1;
}

}  // namespace

std::vector<dstToolCommand> indCloneCommandLine::Commands(indCommandLine& tool) {
  using Command = int (indCloneCommandLine::*)(const indCommandLine::Options&);
  // Turns a member function into what a table row runs. The closure keeps a reference to the tool,
  // so the rows must not outlive it; the object that runs the command lasts for one call.
  const auto run = [&tool](Command command) {
    return [&tool, command](const indCommandLine::Options& options) {
      indCloneCommandLine link(tool);
      return (link.*command)(options);
    };
  };
  const std::string port = "(--port N | --device PATH)";
  return {
      {"ports", "", "list the serial ports COM1.. and their devices",
       run(&indCloneCommandLine::Ports)},
      {"clone", "info " + port, "print the radio's information sheet",
       run(&indCloneCommandLine::Clone)},
      {"clone", "read " + port + " [--speed high|normal] -o OUT", "read the radio, save to OUT",
       run(&indCloneCommandLine::Clone)},
      {"clone", "write FILE " + port + " [--speed high|normal] [--maker] [--verify]",
       "write FILE to the radio (--verify reads it back)", run(&indCloneCommandLine::Clone)},
      {"radiosim",
       "[--model cps|mpt | --image FILE] [--link PATH] [--pace] [--save FILE] [--serial TEXT] "
       "[--fleet SERIAL,... [--faulty K] [--grace MS] [--gap MS] [--stay MS]] [FAULT...]",
       "play a radio on a pseudo-terminal until ended; prints the device to clone with. "
       "--fleet (with --link) plays radios one after another at PATH, each SERIAL of 8 letters "
       "or digits, a repeated one the same radio again: a written radio leaves --grace MS (500) "
       "after its last read or write, an unwritten one --stay MS after it came (when given), "
       "the next comes --gap MS (200) later; it ends when the last has left. There --save "
       "names a folder for "
       "SERIAL.zcf and --faulty K gives the FAULTs to the K-th radio alone. FAULT is "
       "--silent, --wrong-model, --map-rev N, --ack N, --no-ack, --drop-frame K, --duplicate K, "
       "--reorder K, --bad-checksum K, --lower-case K, --end-count N, --stop-after K, --hang-up K, "
       "--garbage or --stuck ADDR (a byte that keeps its value); K counts the frames of a transfer "
       "(read: sent, write: taken, the end frame last)",
       run(&indCloneCommandLine::RadioSim)},
  };
}

int indCloneCommandLine::Ports(const indCommandLine::Options& options) {
  if (!options.operands.empty()) return tool_.Usage("ports takes nothing");
  // Start names the overlay file, so it has to come before the menu text is read below.
  tool_.Start(options);
  const indEnviron settings = CloneArgs::UserSettings();
  const cmcPortNames names(settings.PortDevices);
  // The rows of the window's Port menu.
  const std::regex port_item("%CL_Menu_Port_Com\\[([0-9]+)\\]");
  for (int32_t n = 0;; ++n) {
    const std::string line = tool_.text_table_.GetText("GI_Menu_Main_Body", n);
    // A line beginning with # ends the menu; an empty line does not, and is passed over because
    // the pattern fails on it.
    if (!line.empty() && line[0] == '#') break;
    std::smatch m;
    // For a menu line with %CL_Menu_Port_Com[3] the group m[1] is "3", and the caption of port 3
    // is printed. Lines without such a cell print nothing.
    if (std::regex_search(line, m, port_item))
      std::printf("%s\n", names.Caption(std::atoi(m[1].str().c_str())).c_str());
  }
  return 0;
}

int indCloneCommandLine::Clone(const indCommandLine::Options& options) {
  if (options.operands.empty()) return tool_.Usage("clone takes info, read or write");
  const std::string& what = options.operands[0];
  std::string error;
  // Reading starts at 1, behind the subcommand. The -o option is not listed because the tool's
  // ParseOptions has already taken it out of the operands.
  const auto args = CloneArgs::Parse(options.operands, 1, {"--port", "--device", "--speed"},
                                     {"--maker", "--verify"}, error);
  if (!args) return tool_.Usage(error);
  const bool write = what == "write";
  if (what != "info" && what != "read" && !write)
    return tool_.Usage("clone takes info, read or write");
  if (args->positional.size() != (write ? 1u : 0u))
    return tool_.Usage("clone write takes one FILE; info and read none");
  // Opened read-only: the port and speed of the command line change this object for the one run.
  indEnviron settings = CloneArgs::UserSettings();
  if (!args->LinkSettings("clone", settings, error)) return tool_.Usage(error);
  if (what == "read" && options.out.empty()) return tool_.Usage("clone read needs -o OUT");

  // All usage errors are behind us here, so a mistyped command ends before the overlay and the
  // templates are read.
  tool_.Start(options);
  // The command line has answered the write's questions: only the outcome shows.
  tool_.messages_.SetQuestionsShown(false);
  if (write) {
    // A result other than 0 is passed on as the exit status, and no transfer begins.
    if (int32_t result = tool_.OpenImage(args->positional[0])) return result;
    tool_.main_.MakerMode = args->Has("--maker");
  } else {
    // Info and read have no FILE, so main_ begins with the model's template instead.
    tool_.StartImage();
  }
  SystemTickClock clock;
  LoopPacer pacer(clock);
  // Platform now holds a pointer to a local object; it is taken back after the wait, before pacer
  // goes out of scope.
  Platform::SetPacing(&pacer);
  ConsoleCloneView view;
  indCloneMan manager;
  manager.SetView(&view);
  manager.SetEnviron(&settings);
  if (args->values.count("--device")) manager.SetDevice(args->values.at("--device"));
  indCloneCommands commands(tool_.main_, manager);
  indCloneBackups backups(indCloneBackups::DefaultFolder());
  commands.SetBackups(&backups);
  // Either the flag or the stored setting turns verification on; leaving out --verify does not
  // turn the setting off.
  commands.SetVerify(args->Has("--verify") || settings.VerifyWrite != 0);
  // Brings the information sheet to the console: where a window would show it, this prints the
  // sheet as text through the tool.
  struct SheetPrinter : indInformationView {
    explicit SheetPrinter(indCommandLine& tool) : tool(tool) {}
    void ShowInformation(const std::string&, const std::string& sheet) override {
      tool.PrintSheet(sheet);
    }
    indCommandLine& tool;
  } printer(tool_);
  commands.SetInformationView(&printer);

  if (what == "info") commands.CloneInfo();
  if (what == "read") commands.CloneRead();
  if (write) commands.CloneWrite();
  // The call above may return while the transfer is still going on. Both objects must be idle
  // before the function ends, as they were given pointers to the view, the settings and the
  // backups declared here.
  pacer.RunUntil([&] { return !commands.IsRunning() && !manager.IsBusy(); }, UINT32_MAX);
  Platform::SetPacing(nullptr);
  const CloneResult code = commands.LastCode();
  // Only a successful read goes on to write OUT. Info, write and a failed transfer end here with
  // the status of the clone result.
  if (code != CloneResult::Ok || what != "read") return ExitStatus(code);
  return tool_.SaveImage(options.out);
}

int indCloneCommandLine::RadioSim(const indCommandLine::Options& options) {
  std::string error;
  const auto args = CloneArgs::Parse(
      options.operands, 0,
      {"--model", "--image",      "--link",         "--save",       "--serial",    "--map-rev",
       "--ack",   "--drop-frame", "--bad-checksum", "--lower-case", "--end-count", "--stop-after",
       "--stuck", "--hang-up",    "--duplicate",    "--reorder",    "--fleet",     "--faulty",
       "--grace", "--gap",        "--stay"},
      {"--pace", "--silent", "--wrong-model", "--garbage", "--no-ack"}, error);
  if (!args) return tool_.Usage(error);
  if (!args->positional.empty()) return tool_.Usage("radiosim takes options only");
  if (args->values.count("--model") && args->values.count("--image"))
    return tool_.Usage("radiosim takes --model or --image, not both");
  cmcRadioSim::Options sim;
  cmcRadioSequence::Options fleet;
  int32_t faulty = 0;
  // Ties each numeric option to the field it sets, so that one loop gives them the same range and
  // the same error text. A new numeric option needs a row here and its name in the list given to
  // Parse.
  const std::pair<const char*, int32_t*> numbers[] = {
      {"--map-rev", &sim.map_revision},  {"--ack", &sim.ack},
      {"--drop-frame", &sim.drop_frame}, {"--bad-checksum", &sim.bad_checksum},
      {"--lower-case", &sim.lower_case}, {"--end-count", &sim.end_count},
      {"--stop-after", &sim.stop_after}, {"--stuck", &sim.stuck_address},
      {"--hang-up", &sim.hang_up},       {"--duplicate", &sim.duplicate},
      {"--reorder", &sim.reorder},       {"--faulty", &faulty},
      {"--grace", &fleet.grace_ms},      {"--gap", &fleet.gap_ms},
      {"--stay", &fleet.stay_ms},
  };
  for (const auto& [name, field] : numbers) {
    int value = 0;
    // An option that was not given leaves the default of its field untouched.
    if (!args->values.count(name)) continue;
    if (!CloneArgs::Number(args->values.at(name), 0, 9999, value))
      return tool_.Usage(std::string(name) + " takes a number");
    *field = value;
  }
  sim.silent = args->Has("--silent");
  sim.wrong_model = args->Has("--wrong-model");
  sim.garbage = args->Has("--garbage");
  sim.no_ack = args->Has("--no-ack");
  sim.pace = args->Has("--pace");
  const bool is_fleet = args->values.count("--fleet") != 0;
  const std::string link = args->values.count("--link") ? args->values.at("--link") : "";
  if (is_fleet) {
    const auto serials = FleetSerials(args->values.at("--fleet"));
    if (!serials) return tool_.Usage("--fleet takes serials of 8 letters or digits, with commas");
    if (link.empty()) return tool_.Usage("--fleet needs --link PATH");
    if (args->values.count("--serial")) return tool_.Usage("--fleet names the serials");
    // With three serials, --faulty 1 to 3 pass and 4 is refused.
    if (faulty > static_cast<int32_t>(serials->size()))
      return tool_.Usage("--faulty counts the radios of --fleet from 1");
    fleet.serials = *serials;
    // The option counts from 1 and the field from 0: --faulty 2 becomes 1, and without the option
    // the 0 becomes -1, the index of no radio.
    fleet.faulty = faulty - 1;
  } else {
    if (args->values.count("--faulty") || args->values.count("--grace") ||
        args->values.count("--gap") || args->values.count("--stay"))
      return tool_.Usage("--faulty, --grace, --gap and --stay need --fleet");
  }
  // Without the option faulty is 0 as well, so the count tells a typed 0, which is an error, from
  // one that was not given.
  if (faulty == 0 && args->values.count("--faulty"))
    return tool_.Usage("--faulty counts the radios of --fleet from 1");
  if (args->values.count("--save")) {
    const std::string path = args->values.at("--save");
    const int32_t model_code = tool_.main_.ModelCode;
    if (is_fleet) {
      // With an error code argument is_directory does not throw; a path that cannot be looked up
      // counts as no folder.
      std::error_code ec;
      if (!std::filesystem::is_directory(path, ec))
        return tool_.Usage("--save with --fleet names a folder");
      // The callback runs long after this block has ended, so it keeps path and model_code by
      // value. Serial AAAA0001 gives the file PATH/AAAA0001.zcf.
      fleet.written = [path, model_code](const std::string& serial, const cmcEeprom& written) {
        // The image arrives as const, so the file is written from a copy of it.
        cmcEeprom copy;
        copy.Assign(written);
        indFileHandling::WriteCloneFile(path + "/" + serial + ".zcf", copy, model_code, 0);
      };
    } else {
      sim.written = [path, model_code](cmcEeprom& written) {
        indFileHandling::WriteCloneFile(path, written, model_code, 0);
      };
    }
  }
  if (args->values.count("--serial")) sim.serial = args->values.at("--serial");
  const std::string model = args->values.count("--model") ? args->values.at("--model") : "cps";
  if (model != "cps" && model != "mpt") return tool_.Usage("the model is cps or mpt");

  tool_.Start(options);
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  if (args->values.count("--image")) {
    if (int32_t result = indFileHandling(tool_.main_, nullptr, nullptr)
                             .ReadImage(args->values.at("--image"), image))
      return result;
  } else {
    // The model is chosen before the load, so that the reference image copied next is that model's
    // template. With --image the file supplies the image instead.
    tool_.main_.Radio.ModelIsCps = model == "cps" ? 1 : 0;
    tool_.main_.LoadInitialFile();
    image.Assign(tool_.main_.Radio.ReferenceImage);
  }
  SystemTickClock clock;
  LoopPacer pacer(clock);
  Platform::SetPacing(&pacer);
  // From here an interrupt, a request to terminate or a closed terminal just sets ended; the wait
  // then returns and the radio is stopped in order.
  std::signal(SIGINT, End);
  std::signal(SIGTERM, End);
  std::signal(SIGHUP, End);
  // The radio's options travel inside fleet in both cases, and a single radio takes them out again
  // on the next lines; sim is moved from and not to be used after this.
  fleet.radio = std::move(sim);
  const int status = is_fleet ? PlayFleet(link, image, std::move(fleet), pacer)
                              : PlayRadio(link, image, std::move(fleet.radio), pacer);
  Platform::SetPacing(nullptr);
  return status;
}
