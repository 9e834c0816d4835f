// Fleet runs against simulated radios plugged one after another into the same
// device path, each with its serial: which radio gets which row, what the log
// holds, and how a run resumes and stops.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/exchange/cmcCsv.h"
#include "app/fleet/indFleetLog.h"
#include "app/fleet/indFleetRun.h"
#include "app/indFileHandling.h"
#include "support/CloneManFixture.h"
#include "support/FaultTargets.h"

namespace {

constexpr int32_t kComment = 0x240;
// ExpectHolds starts comparing at this address, so a difference in the bytes below it does not
// fail a test.
constexpr int32_t kUserFirst = 128;

// A radio waiting to be plugged in.
struct Plug {
  std::string serial;
  cmcRadioSim::Options options;
};

// The fixture is also the run's observer, and its callbacks move the radios along. A record
// appended or a radio passed over calls Unplug, which arms the plugger, whose callback then calls
// PlugNext. Entry n of images belongs to the n-th radio plugged, counted over the whole test, even
// across several runs.
class FleetRunTest : public CloneManTest, public indFleetObserver {
 protected:
  FleetRunTest() {
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(log.Open(temp.File("log.csv"), error)) << error;
    run.SetDevice(link);
    run.SetPollInterval(20);
    plugger.SetCallback([this](cmcTask& task) {
      // The negative interval makes each Unplug lead to one PlugNext. It also shows that no
      // plugging is pending, which the resume test waits for.
      task.SetInterval(-1);
      PlugNext();
    });
  }

  cmcEeprom Image(const std::string& comment) const {
    cmcEeprom image;
    image.Assign(main.Radio.ReferenceImage);
    // Sixteen spaces are added before the cut, so there are always 16 bytes for SetBlock to read:
    // "ROW alpha" has 9 characters and gets 7 spaces, and a longer comment is cut off.
    const std::string padded = (comment + std::string(16, ' ')).substr(0, 16);
    image.SetBlock(kComment, reinterpret_cast<const uint8_t*>(padded.data()), 16);
    return image;
  }
  // Row numbers start at 2, so the first name is row 2. Serials must be empty or have an entry for
  // each name, since serials[i] is read unchecked.
  std::vector<dstFleetRadio> Rows(const std::vector<std::string>& names,
                                  const std::vector<std::string>& serials = {}) const {
    std::vector<dstFleetRadio> rows;
    for (size_t i = 0; i < names.size(); ++i)
      rows.push_back({static_cast<int32_t>(i + 2), names[i], serials.empty() ? "" : serials[i],
                      Image("ROW " + names[i])});
    return rows;
  }
  // Plugs the radios in turn: the next one some polls after the one before
  // has its record (or is passed over).
  void Radios(std::vector<Plug> radios) {
    waiting.assign(radios.begin(), radios.end());
    PlugNext();
  }
  void PlugNext() {
    // The simulator was built on the line, so it goes before the line is closed. With nobody
    // waiting, the function ends here with the device path unplugged.
    sim.reset();
    line.Close();
    if (waiting.empty()) return;
    cmcRadioSim::Options options = waiting.front().options;
    options.serial = waiting.front().serial;
    waiting.pop_front();
    ASSERT_TRUE(line.Open(link)) << line.Error();
    sim = std::make_unique<cmcRadioSim>(line, Image("RADIO " + options.serial), options);
    sim->Start();
    sims.push_back(sim.get());
    // An empty place for this radio's memory, which Unplug fills. Until then a comparison with
    // this entry says nothing about the radio.
    images.emplace_back();
  }
  // Runs inside the run's own callbacks, so it only copies the memory and stops the simulator;
  // PlugNext destroys it later, from the plugger's callback. The interval of 100 is five polls of
  // 20, which gives the run time to see the path without a radio.
  void Unplug() {
    images.back().Assign(sim->Image());
    sim->Stop();
    plugger.SetInterval(100);
  }
  void RunToEnd() {
    RunUntil([&] { return !run.IsRunning(); }, 60000);
  }
  // The radio plugged n-th (from 0) holds the row's image.
  void ExpectHolds(size_t n, const std::string& name) {
    ASSERT_LT(n, images.size());
    const cmcEeprom row = Image("ROW " + name);
    // ASSERT stops at the first differing byte, so a wrong image gives one message and not one per
    // address.
    for (int32_t a = kUserFirst; a < cmcEeprom::kImageSize; ++a)
      ASSERT_EQ(images[n].GetByte(a), row.GetByte(a)) << "radio " << n << " at " << a;
  }
  void ExpectUntouched(size_t n, const std::string& serial) {
    ASSERT_LT(n, images.size());
    // Compares the whole image, including the bytes below kUserFirst, with the one PlugNext gave
    // the radio.
    EXPECT_TRUE(images[n].Equals(Image("RADIO " + serial)));
  }
  // The log as the CSV reader reads it: name, serial, result, per record.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    const cmcCsv::Table table = cmcCsv::Read(ReadWholeFile(log.Path()));
    EXPECT_EQ(table.records.at(0).fields, indFleetLog::Heading());
    for (size_t i = 1; i < table.records.size(); ++i) {
      const auto& f = table.records[i].fields;
      // An empty field leaves its space behind: a record without a name reads " 0A10000F 1", and
      // one without name and serial reads "  11".
      lines.push_back(f.at(1) + " " + f.at(2) + " " + f.at(3));
    }
    return lines;
  }

  void Waiting() override { ++waits; }
  void RadioConnected(const std::string& serial) override { connected.push_back(serial); }
  // A radio passed over gets no record, so RecordAppended never comes for it. Without the Unplug
  // here it would stay plugged in and the run would wait forever.
  void AlreadyWritten(const std::string& serial) override {
    passed_over.push_back(serial);
    Unplug();
  }
  void RowChanged(const Row& row) override {
    states.push_back(row);
    if (stop_at_percent >= 0 && row.state == stop_state && row.percent >= stop_at_percent) {
      // Disarmed before the call, so later progress reports, or one made from within Stop, do not
      // stop the run again.
      stop_at_percent = -1;
      run.Stop();
    }
  }
  void RecordAppended(const indFleetLog::Record&) override { Unplug(); }
  void Ended(bool all, const std::string& why) override {
    ended_all = all;
    ended_error = why;
  }

  std::string error;
  std::string link = temp.File("radio");
  indFleetLog log;
  // Declared after the log it refers to, so it is built after the log and destroyed before it.
  indFleetRun run{main, log, backups, *this};
  PseudoTerminal line;
  // Declared after the line it uses, so it is destroyed first.
  std::unique_ptr<cmcRadioSim> sim;
  std::deque<Plug> waiting;
  std::vector<cmcRadioSim*> sims;
  std::vector<cmcEeprom> images;  // each radio's memory when it was unplugged
  cmcTask plugger;
  int waits = 0;
  std::vector<std::string> connected;
  std::vector<std::string> passed_over;
  std::vector<Row> states;
  // Negative means that no stop is asked for; otherwise the first report in stop_state at or above
  // this percentage stops the run.
  int32_t stop_at_percent = -1;
  State stop_state = State::Writing;
  bool ended_all = false;
  std::string ended_error;
};

TEST_F(FleetRunTest, EachRadioGetsTheRowOfItsSerial) {
  // Plugged in an order other than the table's, so handing out rows in turn would fail: the first
  // radio, 0A100002, must get the second row, bravo.
  Radios({{"0A100002", {}}, {"0A100003", {}}, {"0A100001", {}}});
  run.StartWrite(Rows({"alpha", "bravo", "charlie"}, {"0A100001", "0A100002", "0A100003"}));
  RunToEnd();
  EXPECT_TRUE(ended_all);
  EXPECT_TRUE(run.AllWritten());
  ExpectHolds(0, "bravo");
  ExpectHolds(1, "charlie");
  ExpectHolds(2, "alpha");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"bravo 0A100002 0", "charlie 0A100003 0",
                                                  "alpha 0A100001 0"}));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FleetRunTest, WithoutSerialsTheRadiosGetTheRowsInOrderAndTheLogHoldsTheirFiles) {
  run.SetVerify(true);
  Radios({{"0A100007", {}}, {"0A100005", {}}});
  run.StartWrite(Rows({"alpha", "bravo"}));
  RunToEnd();
  EXPECT_TRUE(ended_all);
  ExpectHolds(0, "alpha");
  ExpectHolds(1, "bravo");
  EXPECT_GT(waits, 0);
  // The log's hash is that of the row's image saved as a clone file.
  ASSERT_EQ(log.Records().size(), 2u);
  // The expected hash is worked out separately: the same image is saved through the clone file
  // writer and the bytes of that file are hashed.
  cmcEeprom row = Image("ROW bravo");
  ASSERT_EQ(indFileHandling::WriteCloneFile(temp.File("bravo.zcf"), row, main.ModelCode, 0), 0);
  QFile file(QString::fromStdString(temp.File("bravo.zcf")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string sha =
      QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
  const cmcCsv::Table table = cmcCsv::Read(ReadWholeFile(log.Path()));
  // The heading and two radios, so records[2] is bravo's.
  ASSERT_EQ(table.records.size(), 3u);
  EXPECT_EQ(table.records[2].fields[5], sha);
  EXPECT_EQ(table.records[2].fields[4], "written and verified");
  EXPECT_TRUE(
      std::regex_match(table.records[2].fields[0],
                       std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}[+-][0-9]{2}:[0-9]{2}")));
  // Progress reports repeat a state with a new percentage; runs of the same state are folded into
  // one entry, leaving three per radio.
  std::vector<indFleetObserver::State> seen;
  for (const Row& r : states)
    if (seen.empty() || seen.back() != r.state) seen.push_back(r.state);
  using S = indFleetObserver::State;
  EXPECT_EQ(seen, (std::vector<S>{S::Writing, S::Verifying, S::Written, S::Writing, S::Verifying,
                                  S::Written}));
}

TEST_F(FleetRunTest, ARadioWrittenAlreadyIsNotWrittenAgain) {
  // The second plug repeats a serial that has just been written. It must not use up bravo, which
  // goes to the third radio.
  Radios({{"0A100001", {}}, {"0A100001", {}}, {"0A100002", {}}});
  run.StartWrite(Rows({"alpha", "bravo"}));
  RunToEnd();
  ExpectHolds(0, "alpha");
  ExpectUntouched(1, "0A100001");
  ExpectHolds(2, "bravo");
  EXPECT_EQ(passed_over, std::vector<std::string>{"0A100001"});
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"alpha 0A100001 0", "bravo 0A100002 0"}));
}

TEST_F(FleetRunTest, ARadioThatFailsMidWriteIsLoggedAndTriedAgainWhenItComesBack) {
  cmcRadioSim::Options hangs;
  hangs.hang_up = 100;
  // The failed radio leaves its row open, so 0A100002 gets alpha. When 0A100001 returns, its
  // failed record does not count as written, and it gets bravo, the next open row.
  Radios({{"0A100001", hangs}, {"0A100002", {}}, {"0A100001", {}}});
  run.StartWrite(Rows({"alpha", "bravo"}));
  RunToEnd();
  EXPECT_TRUE(ended_all);
  ExpectHolds(1, "alpha");
  ExpectHolds(2, "bravo");
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "alpha 0A100001 3");  // the port went away
  EXPECT_TRUE(log.Records()[0].sha256.empty());
  EXPECT_EQ(log.Records()[0].text, Head(CloneResult::PortLost));
  EXPECT_EQ(lines[1], "alpha 0A100002 0");
  EXPECT_EQ(lines[2], "bravo 0A100001 0");
  // The run reports through its observer alone.
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FleetRunTest, ARadioThatFailsItsVerificationIsLoggedAsFailed) {
  run.SetVerify(true);
  cmcRadioSim::Options stuck;
  // The comment's second character is 'O' in the row and 'A' in the radio, so the byte that does
  // not change is sure to fail the comparison.
  stuck.stuck_address = kComment + 1;  // "ROW" and "RADIO" differ there
  Radios({{"0A100001", stuck}, {"0A100002", {}}});
  run.StartWrite(Rows({"alpha"}));
  RunToEnd();
  EXPECT_TRUE(ended_all);
  ExpectHolds(1, "alpha");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"alpha 0A100001 12", "alpha 0A100002 0"}));
  EXPECT_TRUE(log.Records()[0].sha256.empty());
  ASSERT_FALSE(states.empty());
  // The first failed state must give the observer the same reason as the log's text.
  const auto failed = std::find_if(states.begin(), states.end(),
                                   [](const Row& r) { return r.state == State::Failed; });
  ASSERT_NE(failed, states.end());
  EXPECT_EQ(failed->reason, log.Records()[0].text);
}

TEST_F(FleetRunTest, ARadioNotInTheTableIsRefusedAndLogged) {
  Radios({{"0A10000F", {}}, {"0A100001", {}}});
  run.StartWrite(Rows({"alpha"}, {"0A100001"}));
  RunToEnd();
  ExpectUntouched(0, "0A10000F");
  ExpectHolds(1, "alpha");
  // The refused radio is logged with its serial, result 1 and no row name, and the run goes on to
  // the next radio.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{" 0A10000F 1", "alpha 0A100001 0"}));
}

TEST_F(FleetRunTest, StartedAgainWithItsLogARunSkipsTheWrittenRows) {
  Radios({{"0A100001", {}}});
  run.StartWrite(Rows({"alpha", "bravo", "charlie"}));
  // Stopped once the first radio is logged.
  RunUntil([&] { return log.Records().size() == 1; });
  run.Stop();
  RunToEnd();
  EXPECT_FALSE(ended_all);
  // The plugger is still armed from the first radio's Unplug. If Radios were called before it
  // fired, the late PlugNext would take away the first radio of the second run and plug the next
  // one.
  RunUntil([&] { return plugger.Interval() < 0; });

  // A second log object on the same file, so what the resumed run knows of the written rows comes
  // from the file alone.
  indFleetLog again;
  ASSERT_TRUE(again.Open(log.Path(), error)) << error;
  indFleetRun resumed(main, again, backups, *this);
  resumed.SetDevice(link);
  resumed.SetPollInterval(20);
  Radios({{"0A100001", {}}, {"0A100002", {}}, {"0A100003", {}}});
  resumed.StartWrite(Rows({"alpha", "bravo", "charlie"}));
  RunUntil([&] { return !resumed.IsRunning(); }, 60000);
  EXPECT_TRUE(resumed.AllWritten());
  ExpectHolds(0, "alpha");
  // Indexes carry on from the first run: radio 0 was plugged there, and radio 1 is the same serial
  // plugged again and passed over.
  ExpectUntouched(1, "0A100001");
  ExpectHolds(2, "bravo");
  ExpectHolds(3, "charlie");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"alpha 0A100001 0", "bravo 0A100002 0",
                                                  "charlie 0A100003 0"}));
  // A log that holds every row ends the run at once.
  indFleetRun done(main, again, backups, *this);
  // No device is set and no events are processed before the checks, so the run has to end within
  // StartWrite.
  done.StartWrite(Rows({"alpha", "bravo", "charlie"}));
  EXPECT_FALSE(done.IsRunning());
  EXPECT_TRUE(done.AllWritten());
}

TEST_F(FleetRunTest, StopDuringAWriteLetsItFinishWithTheLogWhole) {
  Radios({{"0A100001", {}}, {"0A100002", {}}});
  // stop_state is Writing by default, so the stop comes halfway through alpha. The write still
  // completes with result 0, and the second radio is never connected.
  stop_at_percent = 50;
  run.StartWrite(Rows({"alpha", "bravo"}));
  RunToEnd();
  EXPECT_FALSE(ended_all);
  ExpectHolds(0, "alpha");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"alpha 0A100001 0"});
  EXPECT_EQ(connected, std::vector<std::string>{"0A100001"});
}

TEST_F(FleetRunTest, StopWhileWaitingEndsAtOnce) {
  run.StartWrite(Rows({"alpha"}));
  RunUntil([&] { return waits > 0; });
  run.Stop();
  // Checked without processing events in between, so Stop itself must have ended the run.
  EXPECT_FALSE(run.IsRunning());
  EXPECT_FALSE(ended_all);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(FleetRunTest, AnUpdateKeepsWhatTheMergeKeepsAndRefusesTheOtherModel) {
  cmcRadioSim::Options other;
  other.wrong_model = true;
  Radios({{"0A100009", other}, {"0A100001", {}}, {"0A100002", {}}});
  const cmcEeprom base = Image("BASE");
  int merged = 0;
  run.StartUpdate([&](const cmcEeprom& read, std::string& why) -> std::optional<cmcEeprom> {
    // The merge is not called for the radio of the other model, so the second call is for the
    // third radio, 0A100002.
    if (++merged == 2) {
      why = "refused by the merge";
      return std::nullopt;
    }
    // The base, with the radio's comment kept.
    cmcEeprom image;
    image.Assign(base);
    for (int32_t a = kComment; a < kComment + 16; ++a) image.SetByte(a, read.GetByte(a));
    return image;
  });
  // An update has no table of rows to finish, so the test itself stops the run after the third
  // record.
  RunUntil([&] { return log.Records().size() == 3; }, 60000);
  run.Stop();
  RunToEnd();
  ExpectUntouched(0, "0A100009");
  // Images made by Image differ only in their comment, so the base with the radio's comment kept
  // equals the radio's own image.
  const cmcEeprom expected = Image("RADIO 0A100001");
  for (int32_t a = kUserFirst; a < cmcEeprom::kImageSize; ++a)
    ASSERT_EQ(images[1].GetByte(a), expected.GetByte(a)) << a;
  ExpectUntouched(2, "0A100002");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"  11", " 0A100001 0", " 0A100002 1"}));
  EXPECT_EQ(log.Records()[2].text, "refused by the merge");
}

TEST_F(FleetRunTest, ALogThatCannotBeWrittenEndsTheRunWithWhy) {
  SmallFileSystem full(temp.File("full"));
  ASSERT_TRUE(full.Mounted()) << "a tmpfs could not be mounted";
  // A log that ends at the end of a memory page: the next record needs a new one.
  const std::string heading = "time,name,serial,result,text,sha256\r\n";
  // The heading takes 37 bytes, the record's start 9 and its end 3, so 4096 - 37 - 12 = 4047
  // letters fill the page exactly.
  const std::string before =
      heading + "t,x,S9,5," + std::string(4096 - heading.size() - 12, 'n') + ",\r\n";
  ASSERT_EQ(before.size(), 4096u);
  temp.Write("full/log.csv", before);
  indFleetLog small;
  ASSERT_TRUE(small.Open(temp.File("full/log.csv"), error)) << error;
  // Filled only after the log has been written and opened; from here on an append finds no space.
  full.Fill();
  indFleetRun filling(main, small, backups, *this);
  filling.SetDevice(link);
  filling.SetPollInterval(20);
  Radios({{"0A100001", {}}, {"0A100002", {}}});
  filling.StartWrite(Rows({"alpha", "bravo"}));
  RunUntil([&] { return !filling.IsRunning(); }, 60000);
  EXPECT_EQ(ended_error, temp.File("full/log.csv") + ": No space left on device");
  // Only the record that was there before: the failed append must leave neither a record in memory
  // nor part of one in the file.
  EXPECT_EQ(small.Records().size(), 1u);
  EXPECT_EQ(ReadWholeFile(small.Path()), before);
  EXPECT_EQ(connected, std::vector<std::string>{"0A100001"});
}

TEST_F(FleetRunTest, StopDuringAnUpdatesReadCancelsItAndWritesNothing) {
  Radios({{"0A100001", {}}});
  stop_state = State::Reading;
  stop_at_percent = 20;
  int merged = 0;
  run.StartUpdate([&](const cmcEeprom& read, std::string&) -> std::optional<cmcEeprom> {
    ++merged;
    cmcEeprom image;
    image.Assign(read);
    return image;
  });
  RunToEnd();
  // The read was cancelled at 20 percent, so no image ever reached the merge, yet the radio still
  // gets a record with result 1.
  EXPECT_EQ(merged, 0);
  ExpectUntouched(0, "0A100001");
  EXPECT_EQ(LogLines(), std::vector<std::string>{" 0A100001 1"});
  EXPECT_EQ(log.Records()[0].text, "stopped before writing");
}

TEST(FleetLogTest, AFileThatIsNotALogIsRefusedAndLeftAlone) {
  TempDir temp;
  const std::string path = temp.Write("table.csv", "name,serial\r\nalpha,1\r\n");
  indFleetLog log;
  std::string error;
  EXPECT_FALSE(log.Open(path, error));
  EXPECT_EQ(error, path +
                       ":1: not a fleet log: its first row is not "
                       "time,name,serial,result,text,sha256");
  EXPECT_EQ(ReadWholeFile(path), "name,serial\r\nalpha,1\r\n");
  // Each entry makes a special file and names the kind it must still be after Open has refused it,
  // so replacing it with a regular file would fail.
  const struct {
    const char* name;
    bool (*make)(const std::string&);
    mode_t kind;
  } others[] = {{"pipe", MakeFifo, S_IFIFO}, {"device", MakeCharDevice, S_IFCHR}};
  for (const auto& other : others) {
    SCOPED_TRACE(other.name);
    const std::string target = temp.File(other.name);
    ASSERT_TRUE(other.make(target));
    EXPECT_FALSE(log.Open(target, error));
    EXPECT_EQ(error, target + ": not a regular file");
    EXPECT_TRUE(IsKind(target, other.kind));
  }
}

TEST(FleetLogTest, ARecordAfterALastLineWithoutItsEndStartsALineOfItsOwn) {
  TempDir temp;
  const std::string path =
      temp.Write("log.csv", "time,name,serial,result,text,sha256\r\nt,alpha,S1,0,written,ab");
  indFleetLog log;
  std::string error;
  ASSERT_TRUE(log.Open(path, error)) << error;
  EXPECT_TRUE(log.NameWritten("alpha"));
  EXPECT_TRUE(log.SerialWritten("S1"));
  // Result 5 is a failure, so the record is kept but bravo does not count as written, unlike alpha
  // with its 0.
  ASSERT_TRUE(log.Append({"t2", "bravo", "S2", 5, "no answer", ""}, error)) << error;
  EXPECT_FALSE(log.NameWritten("bravo"));
  // Read back from the file by a fresh log: had the new record been joined to the unfinished line,
  // there would be one record and not two.
  indFleetLog back;
  ASSERT_TRUE(back.Open(path, error)) << error;
  ASSERT_EQ(back.Records().size(), 2u);
  EXPECT_EQ(back.Records()[1].name, "bravo");
  EXPECT_EQ(back.Records()[1].code, 5);
}

}  // namespace
