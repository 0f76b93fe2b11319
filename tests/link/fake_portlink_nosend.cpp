// A serial port library that lacks sendData: every other function is there and
// answers success, so a link bound to it gets past opening the port and meets
// the missing function at the first exchange.

extern "C" {
__attribute__((visibility("default"))) int ShowMsg(const char*, const char*) {
  return 1;
}
__attribute__((visibility("default"))) int comOpen(const char*) {
  return 0;
}
__attribute__((visibility("default"))) int comClose(void) {
  return 0;
}
__attribute__((visibility("default"))) int SetTimeout(void) {
  return 1;
}
__attribute__((visibility("default"))) int SetReadTimeout(int) {
  return 1;
}
__attribute__((visibility("default"))) int Allread(void) {
  return 0;
}
__attribute__((visibility("default"))) int returnLoop(char* buffer, int) {
  buffer[0] = '\0';
  return 3;
}
}
