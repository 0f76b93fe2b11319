#include "link/port_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace norvane {

namespace {

#ifndef NORVANE_INSTALL_LIBDIR
#define NORVANE_INSTALL_LIBDIR "lib"
#endif

// The folder of the running program, from /proc/self/exe; empty when unknown.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

void* OpenLibrary(const std::string& file) {
  // RTLD_NODELETE: even a stray dlclose would keep the port's state alive.
  return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

}  // namespace

PortLibrary::PortLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

void* PortLibrary::Load() {
  if (handle_ != nullptr) return handle_;
  handle_ = OpenLibrary(fileName_);
  if (handle_ != nullptr) return handle_;
  const char* error = dlerror();
  lastError_ = error != nullptr ? error : fileName_ + ": cannot be loaded";
  if (fileName_.find('/') != std::string::npos) return nullptr;

  const std::string folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  // In the build the library lies next to the program; once installed, in
  // the program's private folder <libdir>/norvane.
  const std::string candidates[] = {
      folder + "/" + fileName_,
      folder + "/../" NORVANE_INSTALL_LIBDIR "/norvane/" + fileName_,
  };
  for (const std::string& candidate : candidates) {
    handle_ = OpenLibrary(candidate);
    if (handle_ != nullptr) return handle_;
    dlerror();  // the first explanation is the useful one
  }
  return nullptr;
}

void* PortLibrary::FindAddress(const char* exportName) {
  void* library = Load();
  if (library == nullptr) return nullptr;
  dlerror();
  void* address = dlsym(library, exportName);
  if (address == nullptr) {
    const char* error = dlerror();
    lastError_ = error != nullptr ? error : fileName_ + ": no " + exportName;
  }
  return address;
}

}  // namespace norvane
