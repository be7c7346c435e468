#pragma once
// Reading result files: the text blocks that Validate All and Benchmark All
// append, and the JSON files of an unattended run with --json.  A reader
// never gives up on a file at the first fault: it notes the fault with the
// file and line and goes on with what it can still read.
#include "ResultFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

enum class TBlockKind { Validation, Benchmark };

struct TResultBlock {
    QString FileName;
    int Index = 0;        // 1-based within its file
    int Line = 0;         // the line its header (or the JSON object) begins on
    TBlockKind Kind = TBlockKind::Benchmark;
    QString Date;         // as the header gives it: date and time
    QString Processor;    // the processor description
    QString ProcessorTag; // the tag of the result file names
    QString Os;
    QString FigureName = QStringLiteral("runtime");  // runtime or floor
    QList<TResultEntry> Entries;  // in the order of the file

    // The processor description, else the tag, else the file name.
    QString Machine() const;
};

struct TReadProblem {
    QString FileName;
    int Line = 0;         // 0 when the fault is the file as a whole
    QString Message;

    // "FILE:LINE: message", or "FILE: message" without a line.
    QString Text() const;
};

struct TReadResult {
    QList<TResultBlock> Blocks;
    QList<TReadProblem> Problems;
};

// Reads one file, as JSON when its first character other than white space
// is "{", otherwise as text blocks.
TReadResult ReadResultFile(const QString &FileName);
TReadResult ReadResultBytes(const QByteArray &Bytes, const QString &FileName);

// A header or report line as text: UTF-8 where the bytes are UTF-8, else
// Latin-1, so that no byte is lost or turned into a replacement character.
QString DecodeLine(const QByteArray &Bytes);
