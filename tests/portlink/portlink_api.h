// The serial port library as a program that is not ours sees it: loaded at run time from
// its file and each function looked up by name.
#pragma once

#include "portlink/portlink.h"

namespace portlink_test {

struct PortlinkApi {
  decltype(&::ShowMsg) ShowMsg;
  decltype(&::comOpen) comOpen;
  decltype(&::comClose) comClose;
  decltype(&::SetTimeout) SetTimeout;
  decltype(&::SetReadTimeout) SetReadTimeout;
  decltype(&::Allread) Allread;
  decltype(&::sendData) sendData;
  decltype(&::returnLoop) returnLoop;
};

// Loads the library once per process and never unloads it, as the program does. Null when
// the library or one of its functions is missing; LoadError() then says why.
const PortlinkApi* Portlink();
const char* LoadError();

}  // namespace portlink_test
