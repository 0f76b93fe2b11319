// The conversion coefficient download against the simulated conditioner.
