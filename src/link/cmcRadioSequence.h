#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "link/cmcRadioSim.h"
#include "link/cmcTask.h"
#include "link/cmcTick.h"
#include "platform/PseudoTerminal.h"

// Simulated radios connected one after another at one link path, as a
// technician plugs them into the same cable in turn. Each radio is a
// cmcRadioSim on a pseudo-terminal of its own; while none is connected the
// link path is gone. A radio leaves (its line closes under the program) once
// it has taken a whole acknowledged write and then no read or write has gone
// on for the grace time, so that a verifying read keeps it; or, unwritten, once
// it has been connected for the stay time. The next one connects after the
// gap. Serviced on the main thread's pacing.
class cmcRadioSequence {
 public:
  struct Options {
    // The radios' serial texts in the order they connect; a serial that comes
    // again is the same radio again, holding the image it was written with.
    std::vector<std::string> serials;
    // Every radio paces as this one does; its faults belong to the radio at
    // position faulty (from 0) alone, or to every radio when faulty is -1.
    // Its serial and its written callback are not used.
    cmcRadioSim::Options radio;
    int32_t faulty = -1;
    int32_t grace_ms = 500;
    int32_t gap_ms = 200;
    int32_t stay_ms = -1;  // -1: an unwritten radio stays until written
    bool last_stays = false;
    // Called with the radio's serial and image after each write it took.
    std::function<void(const std::string& serial, const cmcEeprom& image)> written;
  };

  // Each radio starts with image, until it is written.
  cmcRadioSequence(std::string link_path, const cmcEeprom& image, Options options);
  cmcRadioSequence(const cmcRadioSequence&) = delete;
  cmcRadioSequence& operator=(const cmcRadioSequence&) = delete;
  ~cmcRadioSequence() { Stop(); }

  // Connects the first radio; false, with the reason in Error(), when its
  // line cannot be opened.
  bool Start();
  // Disconnects the radio connected now and ends the sequence.
  void Stop();
  // One turn: lets the radio connected now leave, or the next one connect.
  void Service();

  // The position of the radio connected now; -1 between two radios.
  int32_t Connected() const { return radio_ ? position_ : -1; }
  // True once the last radio has left, or a line could not be opened.
  bool IsOver() const { return over_; }
  const std::string& Error() const { return error_; }
  // The image the radio with this serial holds now.
  const cmcEeprom& ImageOf(const std::string& serial) const;
  const std::string& LinkPath() const { return link_path_; }

 private:
  bool Connect();
  void Leave();
  bool ShouldLeave();
  // True when a frame of a read or a write has come since the last turn.
  bool TransferHeard();
  bool IsLast() const;
  cmcRadioSim::Options OptionsOf(int32_t position);

  std::string link_path_;
  cmcEeprom start_image_;
  Options options_;
  std::map<std::string, cmcEeprom> images_;
  int32_t position_ = 0;
  std::unique_ptr<PseudoTerminal> line_;
  std::unique_ptr<cmcRadioSim> radio_;
  size_t heard_ = 0;  // frames of the radio connected now looked at so far
  bool in_transfer_ = false;
  cmcTick quiet_;  // the grace, from the end of the last transfer
  cmcTick stay_;
  cmcTick gap_;
  bool over_ = false;
  std::string error_;
  cmcTask worker_;
};
