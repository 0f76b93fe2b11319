// The scale selection window.
