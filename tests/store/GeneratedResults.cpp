/*
 * Builds benchmark result text whose content follows from the machine and run numbers alone, so a
 * test can generate the same block again and compare. The file writer joins such blocks in run
 * order.
 */
#include "GeneratedResults.h"

#include <QDateTime>
#include <QSaveFile>

#include <random>

QByteArray GeneratedBlock(int Machine, int Run)
{
    // Run 25 of machine 3 is dated 02.01.25 01:03:00. Machine 60 would share its dates with
    // machine 0 one run later, so numbers stay below 60.
    const QDateTime Date = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).addSecs(Run * 3600LL + Machine * 60LL);
    // Seeded per block, so a block does not depend on which others were generated before it.
    std::mt19937 Random(unsigned(Machine * 100003 + Run));
    std::uniform_int_distribution<int> Noise(0, 6);
    QByteArray Text = "[" + Date.toString(QStringLiteral("dd.MM.yy HH:mm:ss")).toLatin1()
        + "] Running \"TarveskBV\" benchmark version 1.3.1 with compiler settings: \"-O2 -march=i686\".\r\n";
    // the measured clock differs a little from run to run
    Text += QStringLiteral("OS: \"Linux (6.1.0) Debian GNU/Linux 12 (bookworm)\". CPU :\"Lab machine %1, 3000.%2 MHz "
                           "/ MMX SSE SSE2\".\r\n")
                .arg(Machine)
                .arg(Run % 10)
                .toLatin1();
    for (int Implementation = 0; Implementation < GeneratedImplementations; ++Implementation)
        for (int Copy = 0; Copy < 4; ++Copy) {
            // Implementation 2, copy 3 gives 300 + 74 + 4 plus noise, 378 to 384. Copies may
            // overlap, implementations cannot: 37 exceeds the largest spread, 12 + 6.
            const int Figure = 300 + 37 * Implementation + 4 * ((Copy + Implementation) % 4) + Noise(Random);
            Text += QStringLiteral("Tarvesk_Lab%1_%2\t%3\t%4\r\n")
                        .arg(Implementation, 2, 10, QLatin1Char('0'))
                        .arg(QChar(u'a' + Copy))
                        .arg(QString::number((Copy * 4 + Implementation) % 16, 16).toUpper())
                        .arg(Figure)
                        .toLatin1();
        }
    return Text + "\r\n";
}

QString WriteGeneratedFile(const QString &FileName, int Machine, int First, int Count)
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return File.errorString();
    for (int Run = First; Run < First + Count; ++Run)
        File.write(GeneratedBlock(Machine, Run));
    // A failed write makes commit fail too, so the loop needs no check, and an existing file then
    // stays untouched.
    return File.commit() ? QString() : File.errorString();
}
