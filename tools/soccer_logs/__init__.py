"""Readers of the simulator's logs: game log, text log and the players' debug views."""
