#pragma once
// A worker's standard error as the tool shows it: one line at a time, each
// prefixed by the name of what the worker runs (a candidate, an object),
// with every control character escaped, so that nothing a routine writes
// can move the cursor, set the terminal's title, overwrite a line or ring
// a bell.  Bounded: at most LineLimit bytes of a line and ShownLimit bytes
// of a worker are shown, the rest is counted in one closing line.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Line as text that only prints: UTF-8 where it is, every other byte, every
// control character (C0, DEL, C1) and every format character (bidirectional
// overrides, zero-width ones) as \xHH of its bytes.
QByteArray EscapedLine(QByteArrayView Line);

class TWorkerErrorLines {
public:
    // Show gets each finished line, prefix and line end included.
    TWorkerErrorLines(const QString &Name, std::function<void(const QByteArray &)> Show);

    // What the worker wrote next.  Lines that begin with Hidden (the
    // worker's own last word, which its end's reason quotes) are not shown.
    void Add(QByteArrayView Bytes);
    // The worker has ended: a last line without its line end, and the count
    // of what was not shown.
    void Finish();

    static constexpr qsizetype LineLimit = 1000;
    static constexpr qsizetype ShownLimit = 64 * 1024;
    static constexpr QByteArrayView Hidden = "TarveskBV: ";

private:
    void endLine();

    QByteArray Prefix;
    std::function<void(const QByteArray &)> Show;
    QByteArray Line;           // the current line, at most LineLimit bytes of it
    qint64 LineRest = 0;       // its bytes beyond
    qint64 Shown = 0;
    qint64 LeftOut = 0;        // bytes of lines not shown for the limit
};
