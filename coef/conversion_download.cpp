// The conversion coefficient download.
