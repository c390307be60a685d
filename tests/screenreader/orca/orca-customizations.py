# Orca reads this at start: its debug log line by line (it opens it block-buffered), at INFO
# level: what it said, the events it saw and when it interrupted speech.
import orca.debug as _debug

if _debug.debugFile:
    _debug.debugFile.reconfigure(line_buffering=True)
    _debug.debugLevel = _debug.LEVEL_INFO
