// Printing through a real print queue: the test starts a CUPS daemon of its
// own in a temporary folder (its own configuration, spool and cups-pdf
// output folder, reached through its own socket), with a cups-pdf queue on
// Letter paper as the default printer. A report and the connection sheets
// go through the print window's printing as a user starts them, and come
// back as the PDF files cups-pdf writes: on Letter paper, every word inside
// the printable area, each file and document titled after its job.
//
// cups-pdf reads its settings only from the system's folder; the daemon runs
// in a mount namespace of its own where the test's settings file stands over
// that one, so the system's files are never changed.
#include "files/language.h"
#include "print/core/printwindowlogic.h"
#include "print/qt/printwindow.h"
#include "support/pdftools.h"
#include "support/recordingplatform.h"
#include "support/sheetfixture.h"
#include "support/tempdir.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

using namespace marlune;
using namespace marlune::testing;

namespace {

const QString kQueue = QStringLiteral("MarluneLetter");
const char *const kCupsd = "/usr/sbin/cupsd";
const char *const kBackend = "/usr/lib/cups/backend/cups-pdf";
const char *const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
const char *const kSystemCupsPdfConf = "/etc/cups/cups-pdf.conf";

void writeText(const std::string &path, const std::string &text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Runs a command to its end; its standard output, or "" when it failed.
bool runCommand(const QString &program, const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
        if (output)
            *output = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return true;
}

} // namespace

class PrintQueueTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> root;
    QProcess cupsd;
    QString socket;
    QString outDir;

    QString logOf() const
    {
        QFile f(QString::fromStdString(root->file("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    // The PDF cups-pdf wrote for a job, found by its title at the start of
    // the file name once the queue has finished every job; "" when none came.
    QString waitForPdf(const QString &title)
    {
        QString pending = QStringLiteral("?");
        for (int i = 0; i < 600 && !pending.trimmed().isEmpty(); ++i) {
            QTest::qWait(100);
            if (!runCommand(QStringLiteral("lpstat"), {QStringLiteral("-h"), socket, QStringLiteral("-o")}, &pending))
                pending = QStringLiteral("?");
        }
        const QStringList found = QDir(outDir).entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
        return found.size() == 1 ? outDir + QLatin1Char('/') + found.first() : QString();
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("printing through a queue needs a CUPS daemon of the test's own, which only root can start");
        for (const char *file : {kCupsd, kBackend, kPpd, kSystemCupsPdfConf})
            if (!std::filesystem::exists(file))
                QSKIP(qPrintable(QStringLiteral("CUPS or cups-pdf is not installed (no %1): run scripts/deps.sh")
                                     .arg(QString::fromLatin1(file))));
        root = std::make_unique<TempDir>();
        // The filters run as the daemon's own user: they have to reach the spool.
        std::filesystem::permissions(root->path(), std::filesystem::perms::owner_all |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::group_exec |
                                                       std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec);
        for (const char *d : {"etc", "etc/ppd", "spool", "tmp", "cache", "state", "log", "out", "pdfspool"})
            std::filesystem::create_directories(root->file(d));
        std::filesystem::permissions(root->file("tmp"), std::filesystem::perms::all);
        std::filesystem::permissions(root->file("out"), std::filesystem::perms::all);
        socket = QString::fromStdString(root->file("cups.sock"));
        outDir = QString::fromStdString(root->file("out"));

        writeText(root->file("etc/cupsd.conf"),
                  "LogLevel warn\n"
                  "Listen " + socket.toStdString() + "\n"
                  "Browsing No\n"
                  "WebInterface No\n"
                  "DefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        writeText(root->file("etc/cups-files.conf"),
                  "ServerRoot " + root->file("etc") + "\n"
                  "RequestRoot " + root->file("spool") + "\n"
                  "TempDir " + root->file("tmp") + "\n"
                  "CacheDir " + root->file("cache") + "\n"
                  "StateDir " + root->file("state") + "\n"
                  "ErrorLog " + root->file("log/error_log") + "\n"
                  "AccessLog " + root->file("log/access_log") + "\n"
                  "PageLog " + root->file("log/page_log") + "\n"
                  "ServerBin /usr/lib/cups\n"
                  "DataDir /usr/share/cups\n"
                  "SystemGroup root\n"
                  "Sandboxing Relaxed\n");
        // cups-pdf: every job into the test's folder; it names the file after
        // the job's title.
        writeText(root->file("cups-pdf.conf"),
                  "Out " + root->file("out") + "\n"
                  "AnonDirName " + root->file("out") + "\n"
                  "Spool " + root->file("pdfspool") + "\n"
                  "Log " + root->file("log") + "\n");

        cupsd.setProcessChannelMode(QProcess::MergedChannels);
        cupsd.start(QStringLiteral("unshare"),
                    {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                     QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount --bind \"$1\" \"$2\" && exec \"$3\" -f -c \"$4\" -s \"$5\""),
                     QStringLiteral("sh"), QString::fromStdString(root->file("cups-pdf.conf")),
                     QString::fromLatin1(kSystemCupsPdfConf), QString::fromLatin1(kCupsd),
                     QString::fromStdString(root->file("etc/cupsd.conf")),
                     QString::fromStdString(root->file("etc/cups-files.conf"))});
        QString state;
        bool running = false;
        for (int i = 0; i < 200 && !running && cupsd.state() != QProcess::NotRunning; ++i) {
            QTest::qWait(100);
            running = runCommand(QStringLiteral("lpstat"), {QStringLiteral("-h"), socket, QStringLiteral("-r")},
                                 &state) &&
                      state.contains(QStringLiteral("is running"));
        }
        if (!running) {
            const QString said = QString::fromLocal8Bit(cupsd.readAll()) + logOf();
            stopDaemon();
            QSKIP(qPrintable(QStringLiteral("the test's own CUPS daemon could not be started: ") + said));
        }
        QString said;
        QVERIFY2(runCommand(QStringLiteral("lpadmin"),
                            {QStringLiteral("-h"), socket, QStringLiteral("-p"), kQueue, QStringLiteral("-E"),
                             QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                             QString::fromLatin1(kPpd), QStringLiteral("-o"), QStringLiteral("PageSize=Letter")},
                            &said),
                 qPrintable(said + logOf()));
        QVERIFY2(runCommand(QStringLiteral("lpadmin"), {QStringLiteral("-h"), socket, QStringLiteral("-d"), kQueue},
                            &said),
                 qPrintable(said));
        // The program finds the queue as any program would: through the
        // server its environment names.
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }

    void cleanupTestCase() { stopDaemon(); }

    void reportAndSheetsComeOutOnTheQueuesLetterPaper()
    {
        Model m;
        consoleFixture(m);
        for (std::string_view key : kTextKeys)
            m.ling.lingtext[std::string(key)] = std::string(key);
        m.prjbase = "ORGAN";
        RecordingPlatform p;
        PrintWindow w(m, p);
        w.show();
        QVERIFY(w.systemPrinterPresent());
        QCOMPARE(w.printer().outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(w.printer().printerName(), kQueue);
        // The queue's own paper, not Qt's A4.
        QCOMPARE(w.printer().pageLayout().pageSize().id(), QPageSize::Letter);
        const QRectF printable = w.printer().pageLayout().paintRectPoints();

        p.replies = {MsgResult::Yes};
        w.menuAction(int(PrintCommand::ExtendedAll))->trigger();
        p.replies = {MsgResult::Yes};
        w.menuAction(int(PrintCommand::ConnectionSheets))->trigger();
        // Two questions, no error report, and no PDF file asked for.
        QCOMPARE(p.messages.size(), size_t(2));
        QVERIFY(p.saveRequests.empty());

        for (const QString &title : {QStringLiteral("ORGAN-extended"), QStringLiteral("ORGAN-connections")}) {
            const QString pdf = waitForPdf(title);
            QVERIFY2(!pdf.isEmpty(), qPrintable(title + QStringLiteral(" never came out: ") +
                                                QDir(outDir).entryList().join(QLatin1Char(' ')) + logOf()));
            QVERIFY2(pdfInfo(pdf, QStringLiteral("Title")).contains(title),
                     qPrintable(pdfInfo(pdf, QStringLiteral("Title"))));
            QVERIFY2(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts")),
                     qPrintable(pdfInfo(pdf, QStringLiteral("Page size"))));
            QVERIFY(pdfPages(pdf) >= 1);
            const std::vector<PdfWord> words = pdfWords(pdf);
            QVERIFY(!words.empty());
            QVERIFY2(wordOutside(words, printable).isEmpty(), qPrintable(wordOutside(words, printable)));
        }
    }

private:
    void stopDaemon()
    {
        if (cupsd.state() == QProcess::NotRunning)
            return;
        cupsd.terminate();
        if (!cupsd.waitForFinished(10000)) {
            cupsd.kill();
            cupsd.waitForFinished(5000);
        }
    }
};

QTEST_MAIN(PrintQueueTest)
#include "tst_printqueue.moc"
