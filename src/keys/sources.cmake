# Sources of this subsystem: VELAROLL_PURE_SOURCES build natively too.
