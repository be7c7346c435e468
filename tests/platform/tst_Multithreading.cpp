// Whether sibling threads run, from a made-up sysfs processor folder per
// case: the kernel's smt files, and the older kernels' sibling lists.
#include "Multithreading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each row becomes a set of small files below a fresh temporary folder, and
// SimultaneousMultithreading is given that folder's path, so the outcome doesn't hang on the
// processor or kernel of the machine running the test. Qt Test runs the slot once per row of its
// _data partner, with a new folder each time, so no row sees another's files.
class TMultithreadingTest : public QObject {
    Q_OBJECT

private slots:
    void fromTheKernelsFiles_data();
    void fromTheKernelsFiles();
};

void TMultithreadingTest::fromTheKernelsFiles_data()
{
    QTest::addColumn<QString>("Control");    // smt/control; "-" for no file
    QTest::addColumn<QString>("Active");     // smt/active
    QTest::addColumn<QString>("Siblings");   // cpu0/topology/thread_siblings_list
    QTest::addColumn<QString>("Expected");
    QTest::newRow("on") << "on" << "1" << "0,8" << "on";
    QTest::newRow("switched off") << "off" << "0" << "0" << "off";
    QTest::newRow("forced off") << "forceoff" << "0" << "0" << "off";
    // The control file still says on, but active is 0: the answer follows what runs, not what is
    // permitted.
    QTest::newRow("siblings offline") << "on" << "0" << "0" << "off";
    QTest::newRow("a processor without") << "notsupported" << "0" << "0" << "not supported";
    QTest::newRow("a kernel without") << "notimplemented" << "0" << "0" << "not supported";
    QTest::newRow("old kernel, two threads by list") << "-" << "-" << "0,8" << "on";
    QTest::newRow("old kernel, two threads by range") << "-" << "-" << "0-1" << "on";
    QTest::newRow("old kernel, one thread") << "-" << "-" << "0" << "off";
    // With no file to read the answer is an empty string, kept apart from "off".
    QTest::newRow("nothing told") << "-" << "-" << "-" << "";
}

void TMultithreadingTest::fromTheKernelsFiles()
{
    QFETCH(QString, Control);
    QFETCH(QString, Active);
    QFETCH(QString, Siblings);
    QFETCH(QString, Expected);
    QTemporaryDir Folder;
    // Opening a QFile for writing doesn't create missing folders, so both must exist before Put
    // runs.
    QVERIFY(QDir(Folder.path()).mkpath(QStringLiteral("smt")));
    QVERIFY(QDir(Folder.path()).mkpath(QStringLiteral("cpu0/topology")));
    // Gives true for "-" without creating the file, so QVERIFY accepts a file left out on purpose.
    // File closes, and so flushes, on return, before the tested function reads it.
    auto Put = [&](const QString &Name, const QString &Text) {
        if (Text == QLatin1String("-"))
            return true;
        QFile File(Folder.filePath(Name));
        return File.open(QIODevice::WriteOnly) && File.write(Text.toLatin1() + '\n') > 0;
    };
    QVERIFY(Put(QStringLiteral("smt/control"), Control));
    QVERIFY(Put(QStringLiteral("smt/active"), Active));
    QVERIFY(Put(QStringLiteral("cpu0/topology/thread_siblings_list"), Siblings));
    QCOMPARE(QString::fromStdString(SimultaneousMultithreading(Folder.path().toStdString())), Expected);
}

QTEST_APPLESS_MAIN(TMultithreadingTest)
#include "tst_Multithreading.moc"
