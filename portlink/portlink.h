/* The serial port library: one serial port per process behind eight plain C functions.
 * The program loads libportlink.so at run time and looks each function up by name.
 *
 * Result codes of the transfer functions and of comOpen/comClose:
 *   0 success
 *   1 the port could not be opened and configured (comOpen), or not closed (comClose)
 *   3 a transfer did not complete in time, no answer character arrived, or the port refused
 *     a character; a line that is gone (unplugged adapter, hung-up terminal) fails at once
 *   4 too much data (input that does not stop, an answer over 1000 characters,
 *     a text over 31 characters) or no text/buffer given
 *   6 the port is not open
 * SetTimeout and SetReadTimeout answer the other way round: non-zero on success, 0 on failure.
 */
#ifndef PORTLINK_PORTLINK_H
#define PORTLINK_PORTLINK_H

#if defined(_WIN32)
#define PORTLINK_API __declspec(dllexport)
#else
#define PORTLINK_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Shows a message to the user; returns 1, the OK answer. */
PORTLINK_API int ShowMsg(const char* text, const char* caption);

/* Opens "COMn" or a device path at 9600 baud, 8 data bits, no parity, 1 stop bit. */
PORTLINK_API int comOpen(const char* portName);
PORTLINK_API int comClose(void);

/* Read and write time-outs of 1000 ms. Non-zero on success. */
PORTLINK_API int SetTimeout(void);
/* Read time-outs of the given length; write time-outs unchanged. Non-zero on success. */
PORTLINK_API int SetReadTimeout(int milliseconds);

/* Discards whatever the input holds. */
PORTLINK_API int Allread(void);
/* Writes a text of at most 31 characters, one character at a time. */
PORTLINK_API int sendData(const char* text);
/* Reads one answer up to and including its carriage return into a buffer of at least
 * 1001 bytes and ends it with a NUL; waits at most firstWaitMs for the first character
 * and 1000 ms for each further one. */
PORTLINK_API int returnLoop(char* buffer, int firstWaitMs);

#ifdef __cplusplus
}
#endif

#endif /* PORTLINK_PORTLINK_H */
