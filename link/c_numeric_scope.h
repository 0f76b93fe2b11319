#pragma once
// printf and strtod take the decimal point from the process's LC_NUMERIC, which
// a toolkit may set from the desktop (a German desktop writes "1,5"). The
// conditioner's number texts always carry ".", so the conversions run under
// the "C" rules for the life of this scope (on the calling thread only).

#include <locale.h>

namespace norvane {

class CNumericScope {
 public:
  CNumericScope()
      : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))),
        previous_(c_ != static_cast<locale_t>(0) ? uselocale(c_) : static_cast<locale_t>(0)) {}
  ~CNumericScope() {
    if (c_ == static_cast<locale_t>(0)) return;
    uselocale(previous_);
    freelocale(c_);
  }
  CNumericScope(const CNumericScope&) = delete;
  CNumericScope& operator=(const CNumericScope&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

}  // namespace norvane
