#pragma once
// What a deep validation's result says to the user: lines for standard
// error, a JSON object, and command lines that replay the failure.
// Formatting only; the result is what RunDeepValidation returned.
#include "DeepValidation.h"

#include <QJsonObject>
#include <QStringList>

#include <string>
#include <string_view>

// Who is replayed: the program, the shared object the candidate came from
// (empty for a built-in entry) and the candidate's catalogue name.
struct TDeepReplay {
    std::string Program = "TarveskBV";
    std::string LoadFile;
    std::string Name;
    int Placements = 0;        // the --placements the copy was made with, 0 for none
};

// Text as one shell word: as it is when it holds only characters no shell
// treats specially, otherwise between single quotes (a quote inside as '\'').
std::string ShellQuote(std::string_view Text);

// "Program [--load FILE [--placements N]] --filter '^NAME$' --deep --seed N [--deep-seconds S] -V":
// the whole search again, which meets the same case if the budget reaches it.
std::string DeepSeedReplayCommand(const TDeepReplay &Replay, uint64_t Seed, double RandomSeconds);
// "Program [--load FILE] --filter '^NAME$' --deep-case 'CASE' -V": this one case alone.
std::string DeepCaseReplayCommand(const TDeepReplay &Replay, const TDeepCase &Case);

// One line that begins with the candidate's name and says what failed,
// then indented lines: the input, the call, the expected and the returned
// result, where the search met it (seed, shrinking), the replay command.
// Every line ends with a line feed.
std::string FormatDeepFailure(const TDeepReplay &Replay, const TDeepFailure &Failure);
// "NAME: deep validation passed (seed N, C calls, S s; texts at 0x00010000,
// 0x80000000 and 0xFFFFE000)", a class the kernel refused texts of named
// so, from the record DeepResultJson made (in this process or in a worker
// alike).
QString DeepPassedText(const QString &Name, const QJsonObject &Record);
// "NAME: the kernel refused all (some) of the deep validation's texts at
// 0x80000000: nothing was (not every case was) tested there", one for each
// address class whose texts the kernel refused, from the same record; none
// when every text was placed.
QStringList DeepRefusedWarnings(const QString &Name, const QJsonObject &Record);

// The failure record: kind, what, breaches, text (described), text_length,
// null_text, address_modulo_64, text_address ("0x7FFFFFFF"), placement
// (end, start, across), address_class (anywhere, low, straddle, high),
// condition (none, signals, threads), character, eax, count, start_index,
// expected, returned (null when there was none), fault_offset, phase, seed
// (a string: 64 bits do not fit a JSON number), random_case, first_found,
// shrink_trials, case (as --deep-case takes it), replay (this case alone),
// replay_search (the search again with the seed).
QJsonObject DeepFailureJson(const TDeepReplay &Replay, const TDeepFailure &Failure);
// passed, seed, calls, random_cases, signals_landed, seconds,
// address_classes (class, at, placed, refused for each class the search got
// to), and failure when there is one.
QJsonObject DeepResultJson(const TDeepReplay &Replay, const TDeepResult &Result);
