#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "image/cmcBuff.h"
#include "image/cmcEeprom.h"
#include "link/cmcFrameCollector.h"
#include "link/cmcLineTime.h"
#include "link/cmcTask.h"
#include "platform/PseudoTerminal.h"

// The radio's side of the clone protocol on a pseudo-terminal: it answers the
// identification request with its block, serves reads with 512 data frames
// and the end frame, takes writes frame by frame and acknowledges them, and
// follows the speed-change frames. A frame only reaches it when the line runs
// at the radio's speed with 8 data bits and one stop bit; anything else is
// noise to it. Serviced every millisecond on the main thread.
class cmcRadioSim {
 public:
  struct Options {
    bool silent = false;       // answers nothing
    bool wrong_model = false;  // replies with another model code
    int32_t map_revision = 5;
    int32_t ack = -1;  // the status of the end acknowledgement; -1: 00 when the write was whole
    int32_t drop_frame = -1;    // the read frame (from 0) that is left out
    int32_t bad_checksum = -1;  // the read frame whose checksum is wrong
    int32_t lower_case = -1;    // the read frame sent in lower-case digits
    int32_t end_count = -1;     // the count the read's end frame carries instead
    // Frames of each transfer, sent (read) or taken (write), before it falls
    // silent; the end frame counts as the one after the data frames.
    int32_t stop_after = -1;
    // Frames of a transfer, counted as for stop_after, after which it closes
    // its end of the line: the port vanishes under the program.
    int32_t hang_up = -1;
    int32_t duplicate = -1;      // the read frame sent twice (and counted twice in the end frame)
    int32_t reorder = -1;        // the read frame sent after the one that follows it
    bool no_ack = false;         // takes a whole write but never acknowledges it
    bool garbage = false;        // noise between the read frames
    int32_t stuck_address = -1;  // a byte of memory that keeps its value through writes
    // Bytes move no faster than the line speed: each reaches the other side
    // once the line has carried all of it.
    bool pace = false;
    std::string serial = "0A100001";  // the serial text, 8 characters
    // Called with the radio's image after each write it took.
    std::function<void(cmcEeprom& image)> written;
  };
  // A frame the radio heard, for tests and for the log.
  struct Heard {
    int32_t line_baud;   // the line's speed when it arrived
    int32_t radio_baud;  // the radio's speed then
    bool understood;     // line and radio agreed, so the radio took it
    uint8_t command;
    int32_t leading_fe;  // FE bytes before the frame's addresses
    std::string text;    // data and end frames: their text
  };
  static constexpr int32_t kPowerOnBaud = 9600;

  cmcRadioSim(PseudoTerminal& line, const cmcEeprom& image, Options options);
  cmcRadioSim(const cmcRadioSim&) = delete;
  cmcRadioSim& operator=(const cmcRadioSim&) = delete;

  // Starts and stops the service on the main thread's pacing.
  void Start();
  void Stop();
  // One turn: takes what has arrived, answers, sends what is due. Nothing
  // once the line is closed.
  void Service();

  const cmcEeprom& Image() const { return image_; }
  int32_t Baud() const { return baud_; }
  const std::vector<Heard>& Log() const { return heard_; }
  // Writes it took whole and acknowledged with 00.
  int32_t AcknowledgedWrites() const { return acknowledged_writes_; }
  // True while bytes are on their way: sent towards the program and not read
  // by it yet, or arrived from it and not taken yet.
  bool Busy() const;
  void ClearLog() { heard_.clear(); }
  // The seconds the bytes moved so far need on the wire: 10 bits a byte at
  // the speed of the line they moved on.
  double WireSeconds() const { return wire_seconds_; }
  // The identification block the radio answers with.
  std::vector<uint8_t> IdentBlock() const;

 private:
  bool LineAgrees(int32_t& line_baud) const;
  void Receive();
  void Take(uint8_t byte, int32_t line_baud, bool agrees);
  void Handle(const cmcBuff& frame, int32_t line_baud);
  void Reply(const std::vector<uint8_t>& frame);
  // Queues bytes to send; with pacing they go onto the line now.
  void Queue(const uint8_t* bytes, int32_t count);
  // True when the transfer goes no further after this many frames.
  bool Halts(int32_t frames);
  // The read frames in the order the radio sends them.
  std::vector<int32_t> ReadOrder() const;
  void ServeRead();
  void TakeData(const cmcBuff& frame);
  void EndWrite(const cmcBuff& frame);
  // Sends what is due; the number of bytes written.
  int32_t Transmit();

  PseudoTerminal& line_;
  cmcEeprom image_;
  cmcEeprom incoming_;  // a write in progress
  Options options_;
  int32_t baud_ = kPowerOnBaud;
  cmcFrameCollector collector_;
  int32_t leading_fe_ = 0;  // FE bytes in the run going on
  int32_t heard_fe_ = 0;    // FE bytes before the frame being collected
  bool writing_ = false;
  bool hanging_up_ = false;  // closes the line once the program has read what was sent
  bool write_ok_ = false;
  int32_t write_frames_ = 0;
  int32_t acknowledged_writes_ = 0;
  // Bytes read from the line that it has not carried all the way yet.
  struct Arrived {
    uint8_t value;
    int32_t line_baud;
    bool agrees;
  };
  std::deque<Arrived> arrived_;
  cmcBuff outgoing_;
  cmcLineTime receive_time_;
  cmcLineTime send_time_;
  double wire_seconds_ = 0;
  std::vector<Heard> heard_;
  cmcTask worker_;
};
