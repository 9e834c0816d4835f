#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/dstToolCommand.h"
#include "app/indMain.h"
#include "app/print/PdfPrinterModule.h"
#include "app/shown/indCellReference.h"
#include "app/shown/indCellTyping.h"
#include "app/shown/indPageReference.h"
#include "overlay/cmcGTex.h"
#include "platform/ConsoleMessageBox.h"
#include "platform/LoadedModule.h"

class cmcCellCapsule;
class cmcCellObj;

// The headless tool: the program's core driven from the command line.
class indCommandLine {
  friend class indCloneCommandLine;
  friend class indFleetCommandLine;

 public:
  using Options = dstToolOptions;
  static constexpr int kUsageError = 64;
  static constexpr int kCannotCreate = 73;
  // An inconsistent overlay or data folder (sysexits' configuration error).
  static constexpr int kConfigurationError = 78;
  explicit indCommandLine(std::string executable_path);
  ~indCommandLine();
  int Run(const std::vector<std::string>& args);
  // The folder of the overlay and the initial files: the executable's folder
  // when the overlay lies there, otherwise ../share/qx48dn beside it.
  static std::string DefaultDataDir(const std::string& executable_path);
  // The printing module: the executable's folder when the module lies there
  // (the build tree), otherwise its installed folder beside the programs'.
  static std::string PrintingModulePath(const std::string& executable_path);

 private:
  // Every command of the tool, in the order the usage lists them.
  std::vector<dstToolCommand> Commands();
  std::string UsageText();
  // The usage line, the lines of the commands given and the notes.
  std::string UsageText(const std::vector<dstToolCommand>& commands);
  bool ParseOptions(const std::vector<std::string>& args, Options& options);
  int Usage(const std::string& problem);
  void Start(const Options& options);
  // Every command's check of the data folder before it starts: the whole
  // overlay and both models' initial files; a fault ends the tool with 78.
  // The images read are the run's initial images: each file is read once.
  void CheckDataFolder();
  void UseFrequencyPlan();
  void StartImage();
  int32_t OpenImage(const std::string& path);
  int32_t SaveImage(const std::string& path);
  bool CheckOut(const Options& options, const std::string& file) const;

  int Check(const Options& options);
  int New(const Options& options);
  int Pages(const Options& options);
  int Cells(const Options& options);
  int Get(const Options& options);
  int Set(const Options& options);
  int Act(const Options& options);
  int Warnings(const Options& options);
  int Sheet(const Options& options);
  int Print(const Options& options);
  void PrintSheet(const std::string& name);
  // The factory of the printing module, loaded on the first call; null with
  // the reason in error when the module cannot be loaded.
  PdfPrinterModule::Factory PdfPrinter(std::string& error);

  using Target = indPageReference::Target;
  indPageReference References(bool maker);
  static std::string OverlayFormError(const std::vector<std::string>& texts);
  static bool Resolve(const indPageReference& references, const std::vector<std::string>& texts,
                      std::vector<Target>& targets, std::string& error);
  static std::string NameOf(const Target& target, const std::string& given);
  static int Refuse(const std::string& name, const std::string& given,
                    const indCellTyping::Refusal& refusal);
  std::string DrawnText(cmcCellObj cell);

  std::string executable_path_;
  cmcGTex text_table_;
  indMain main_;
  ConsoleMessageBox messages_;
  std::optional<LoadedModule> printing_module_;
};
