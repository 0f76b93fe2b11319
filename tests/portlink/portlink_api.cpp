#include "portlink_api.h"

#include <dlfcn.h>

namespace portlink_test {
namespace {

const char* g_error = "";

template <typename Function>
bool Look(void* library, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  if (*function == nullptr) g_error = dlerror();
  return *function != nullptr;
}

const PortlinkApi* Load() {
  static PortlinkApi api;
  void* library = dlopen(PORTLINK_PATH, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    g_error = dlerror();
    return nullptr;
  }
  const bool complete =
      Look(library, "ShowMsg", &api.ShowMsg) && Look(library, "comOpen", &api.comOpen) &&
      Look(library, "comClose", &api.comClose) && Look(library, "SetTimeout", &api.SetTimeout) &&
      Look(library, "SetReadTimeout", &api.SetReadTimeout) &&
      Look(library, "Allread", &api.Allread) && Look(library, "sendData", &api.sendData) &&
      Look(library, "returnLoop", &api.returnLoop);
  return complete ? &api : nullptr;
}

}  // namespace

const PortlinkApi* Portlink() {
  static const PortlinkApi* const api = Load();
  return api;
}

const char* LoadError() {
  return g_error;
}

}  // namespace portlink_test
