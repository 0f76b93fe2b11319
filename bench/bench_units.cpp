#include "bench/bench_units.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "coef/linearisation_keys.h"

namespace norvane::bench {

std::unique_ptr<sim::PtyConditioner> StartPacedUnit(const std::string& model) {
  sim::ConditionerConfig config;
  config.modelNumber = model;
  auto unit = std::make_unique<sim::PtyConditioner>(config);
  unit->SetPacing(true);
  if (unit->Start() != 0) {
    std::fprintf(stderr, "norvane-bench: no pseudo-terminal for the simulated conditioner\n");
    std::exit(1);
  }
  return unit;
}

LinearisationTable BenchTable() {
  LinearisationTable table;
  char text[16];
  for (std::size_t k = 0; k < table.size(); ++k) {
    std::snprintf(text, sizeof text, "%+.3f", static_cast<double>(k) * 0.021 - 0.3);
    table[k] = text;
  }
  return table;
}

void WriteBenchSetValueFile(const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  file << "[set632x]\r\nmodule=6150\r\nTC=0\r\nADC=5\r\noutrange=2\r\nT_m0=-1000\r\n"
          "T_m100=9000\r\nburnout=0\r\nPAUSE=1\r\nPAUSEtime=7\r\nuser0data=3\r\n"
          "userSdata=-2\r\n";
  const LinearisationTable table = BenchTable();
  for (std::size_t k = 0; k < table.size(); ++k) {
    file << LinearisationKey(k) << '=' << table[k] << "\r\n";
  }
}

}  // namespace norvane::bench
