#pragma once
// Whether a file descriptor is a terminal, and how wide that terminal is,
// for the one-line progress display of unattended runs.

bool IsTerminal(int Fd);
// Columns of the terminal on Fd; 0 when it is no terminal or does not say.
int TerminalColumns(int Fd);
// Writes all of Bytes to Fd, retrying after interruptions; false on failure.
bool WriteAll(int Fd, const char *Bytes, int Size);
