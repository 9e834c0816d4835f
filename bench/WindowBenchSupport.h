#pragma once
// What the window benchmarks share: the run's application on the offscreen
// platform, and a main controller on a model's initial image with the
// project's overlay, installed as the program's own while it lives (the
// application is made with the first).
#include <string>

#include "app/indMain.h"
#include "overlay/cmcGTex.h"

inline const std::string kBenchDataDir = QX_SOURCE_DATA_DIR;

class BenchModel {
 public:
  explicit BenchModel(bool cps);
  ~BenchModel();
  BenchModel(const BenchModel&) = delete;
  BenchModel& operator=(const BenchModel&) = delete;

  cmcGTex table;
  indMain main;
};
