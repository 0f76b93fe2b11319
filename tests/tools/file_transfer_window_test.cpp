// The file transfer window against the simulated conditioner.
