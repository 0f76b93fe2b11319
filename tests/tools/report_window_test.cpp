// The configuration report window against the simulated conditioner.
