// The configuration report window.
