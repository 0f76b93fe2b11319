#pragma once
// An audit trail that keeps the rows it is given, for tests of the writers:
// which rows an operation left, without a file.

#include <ostream>
#include <string>
#include <vector>

#include "model/audit_trail.h"

namespace norvane {

// Rows print whole in a failed expectation.
inline void PrintTo(const AuditRow& row, std::ostream* out) {
  *out << "{port " << row.port << ", model " << row.model << ", serial " << row.serial << ", "
       << row.operation << ", " << row.result << " \"" << row.step << "\", files";
  for (const std::string& file : row.files) *out << " " << file;
  *out << ", sha256";
  for (const std::string& hash : row.sha256) *out << " " << hash;
  *out << "}";
}

}  // namespace norvane

namespace norvane::testing {

class RecordingAudit final : public AuditTrail {
 public:
  bool Record(const AuditRow& row, std::string&) override {
    rows.push_back(row);
    return true;
  }
  std::vector<AuditRow> rows;
};

}  // namespace norvane::testing
