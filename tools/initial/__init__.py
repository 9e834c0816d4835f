"""Field table, value codecs and derived values of the initial clone files."""
