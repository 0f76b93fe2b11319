// The file transfer window.
