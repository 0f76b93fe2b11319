// The scale selection window over a scale presets file.
