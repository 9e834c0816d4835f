// How close a full read and a full write come to the speed of the line: the
// simulated radio on a pseudo-terminal moves bytes no faster than the line
// speed allows, and the time of the transfer is set against the time its
// bytes need on the wire (10 bits a byte at the line's speed). A ratio of 1
// would be a line that never idles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "image/cmcEeprom.h"
#include "link/CloneSpeeds.h"
#include "link/cmcCloneDrv.h"
#include "link/cmcRadioSim.h"
#include "platform/LoopPacer.h"
#include "platform/Platform.h"
#include "platform/PseudoTerminal.h"
#include "platform/SystemTickClock.h"

namespace {

void CloneTransfer(benchmark::State& state, bool high, bool write) {
  SystemTickClock clock;
  LoopPacer pacer(clock);
  Platform::SetClock(&clock);
  Platform::SetPacing(&pacer);
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  for (int32_t a = 0; a < image.Size(); ++a) image.SetByte(a, static_cast<uint8_t>(a * 7 + 3));
  for (auto _ : state) {
    PseudoTerminal line;
    if (!line.Open()) {
      state.SkipWithError(line.Error().c_str());
      break;
    }
    cmcRadioSim::Options options;
    options.pace = true;
    cmcRadioSim radio(line, image, options);
    radio.Start();
    cmcCloneDrv driver;
    driver.SetModelCodes(0x2457, 0);
    driver.SetAddressRange(write ? 128 : 0, 8191);
    driver.UseSpeed(CloneSpeedOf(high), line.DevicePath());
    std::optional<CloneResult> code;
    const auto done = [&code](dst_CDrv_Result& result) { code = result.Code; };
    const auto start = std::chrono::steady_clock::now();
    if (write)
      driver.StartWrite(image, done);
    else
      driver.StartRead(done);
    pacer.RunUntil([&] { return code.has_value(); }, 120000);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != CloneResult::Ok) {
      state.SkipWithError("the transfer failed");
      break;
    }
    state.SetIterationTime(seconds);
    state.counters["wire_s"] = radio.WireSeconds();
    state.counters["ratio"] = seconds / radio.WireSeconds();
  }
  Platform::SetPacing(nullptr);
  Platform::SetClock(nullptr);
}

void BM_CloneRead38400(benchmark::State& state) { CloneTransfer(state, true, false); }
void BM_CloneWrite38400(benchmark::State& state) { CloneTransfer(state, true, true); }
void BM_CloneRead9600(benchmark::State& state) { CloneTransfer(state, false, false); }
void BM_CloneWrite9600(benchmark::State& state) { CloneTransfer(state, false, true); }

BENCHMARK(BM_CloneRead38400)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CloneWrite38400)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CloneRead9600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CloneWrite9600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
