#pragma once
// Run-time binding of the serial port library by its file name. The library is
// loaded once it can be found and never unloaded, so the one port it holds
// stays open between calls; every function is looked up by its exported name
// at every call, so a library that lacks one is noticed at that call.

#include <string>

namespace norvane {

// The serial port library's file, found next to the program (or in
// ../lib/norvane, the program's private library folder, after installation).
inline constexpr char kPortLibraryFile[] = "libportlink.so";

class PortLibrary {
 public:
  // A bare file name is looked for by the loader's rules (the program's
  // RUNPATH points at its own folder), then in the program's folder and in
  // ../lib/norvane beside it; a name with a slash is taken as a path.
  explicit PortLibrary(std::string fileName = kPortLibraryFile);

  const std::string& FileName() const { return fileName_; }

  // The exported function of that name, or nullptr when the library or the
  // function is missing (LastError() then tells why).
  template <typename Function>
  Function* Find(const char* exportName) {
    return reinterpret_cast<Function*>(FindAddress(exportName));
  }

  // The loader's explanation of the last failed load or lookup.
  const std::string& LastError() const { return lastError_; }

 private:
  void* FindAddress(const char* exportName);
  void* Load();

  std::string fileName_;
  void* handle_ = nullptr;
  std::string lastError_;
};

}  // namespace norvane
