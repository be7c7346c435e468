#pragma once
// The switches of an unattended run.  A parameter is a switch when it is
// "-" or "/" followed by exactly the switch letter, in either case; other
// parameters are ignored.
#include <QString>
#include <QStringList>

// Which switches the command line holds.  Both B and V may be set: the
// start-up handler runs Benchmark All then, and Validate All only without B.
struct TSwitches {
    bool C = false, B = false, V = false;
};

// Arguments without the program name.
TSwitches ParseSwitches(const QStringList &Arguments);

// "--help" and "--version", exactly as written, anywhere on the command line.
bool WantsHelp(const QStringList &Arguments);
bool WantsVersion(const QStringList &Arguments);

// What "--help" prints: the switches, what they do and which result files
// they write, in the current folder.
QString UsageText();
