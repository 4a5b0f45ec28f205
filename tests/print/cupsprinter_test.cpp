// SPDX-License-Identifier: MIT
// Printing to real CUPS queues: a private cupsd on a free port of 127.0.0.1, in a folder of the
// test's own, with queues that write their jobs to files. What the server recorded for a job is
// what a printer would have been told.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "fake_prompter.h"
#include "modal.h"
#include "phonebook/readingindex.h"
#include "print/printcommands.h"
#include "print/printdialog.h"
#include "print_fixture.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

// A PostScript printer description that lists the sizes given, the first one the queue's
// default; the job stays PDF on its way to the file.
QByteArray Ppd(const QList<std::pair<QByteArray, QByteArray>>& sizes) {
    QByteArray ppd =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
        "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n"
        "*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n*ModelName: \"Test\"\n"
        "*ShortNickName: \"Test\"\n*NickName: \"Test\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
        "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
        "*TTRasterizer: Type42\n"
        "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n";
    for (const char* option : {"PageSize", "PageRegion"}) {
        ppd += QByteArray("*OpenUI *") + option + ": PickOne\n*OrderDependency: 10 AnySetup *" +
               option + "\n*Default" + option + ": " + sizes.front().first + "\n";
        for (const auto& [name, points] : sizes) {
            ppd += QByteArray("*") + option + " " + name + ": \"<</PageSize[" + points +
                   "]>>setpagedevice\"\n";
        }
        ppd += QByteArray("*CloseUI: *") + option + "\n";
    }
    ppd += "*DefaultImageableArea: " + sizes.front().first +
           "\n*DefaultPaperDimension: " + sizes.front().first + "\n";
    for (const auto& [name, points] : sizes) {
        ppd += "*ImageableArea " + name + ": \"0 0 " + points + "\"\n";
        ppd += "*PaperDimension " + name + ": \"" + points + "\"\n";
    }
    return ppd + "*DefaultFont: Courier\n";
}

int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(s);
    return port;
}

bool Listening(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return up;
}

QString Program(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                           QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

struct Job {
    QString media;
    QString state;
};

class CupsPrinter : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"cupsd", "lpadmin", "ipptool"}) {
            if (Program(name).isEmpty()) {
                GTEST_SKIP() << name << " is not installed (Debian cups, cups-ipp-utils)";
            }
        }
        ASSERT_TRUE(dir.isValid());
        // The filters run as the server's own user, who must reach the folder.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        const QDir root(dir.path());
        for (const char* sub : {"spool", "cache", "state", "log", "ppd", "out", "tmp"}) {
            root.mkdir(QString::fromLatin1(sub));
        }
        QFile::setPermissions(root.filePath(QStringLiteral("tmp")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                  QFileDevice::WriteOther | QFileDevice::ExeOther);
        port = FreePort();
        ASSERT_NE(port, 0);
        server = QStringLiteral("127.0.0.1:%1").arg(port);
        Write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\nBrowsing No\n"
                                                           "DefaultAuthType None\n"
                                                           "WebInterface No\nLogLevel info\n"
                                                           "JobRetryLimit 0\n"
                                                           "<Location />\n  Order allow,deny\n"
                                                           "  Allow all\n</Location>\n")
                                                .arg(server)
                                                .toUtf8());
        QByteArray files = "FileDevice Yes\nSandboxing Relaxed\nSystemGroup root\n";
        for (const auto& [key, sub] :
             {std::pair{"ServerRoot", ""}, std::pair{"RequestRoot", "spool"},
              std::pair{"CacheDir", "cache"}, std::pair{"StateDir", "state"},
              std::pair{"TempDir", "tmp"}, std::pair{"AccessLog", "log/access_log"},
              std::pair{"ErrorLog", "log/error_log"}, std::pair{"PageLog", "log/page_log"},
              std::pair{"Printcap", "printcap"}}) {
            files +=
                QByteArray(key) + " " + root.filePath(QString::fromLatin1(sub)).toUtf8() + "\n";
        }
        Write(QStringLiteral("cups-files.conf"), files);
        cupsd.setProcessChannelMode(QProcess::MergedChannels);
        cupsd.start(Program("cupsd"),
                    {QStringLiteral("-f"), QStringLiteral("-c"),
                     root.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                     root.filePath(QStringLiteral("cups-files.conf"))});
        if (!cupsd.waitForStarted() ||
            !QTest::qWaitFor([&] { return Listening(port) || cupsd.state() != QProcess::Running; },
                             20000) ||
            !Listening(port)) {
            GTEST_SKIP() << "a private cupsd does not start here: "
                         << cupsd.readAll().toStdString();
        }
        // The sizes in points as the printer's description gives them; the queue's default
        // first, as on the queues where postcards came out on Letter and A4.
        AddQueue(QStringLiteral("cards"),
                 Ppd({{"Letter", "612 792"}, {"A4", "595 842"}, {"Postcard", "283 420"}}));
        AddQueue(QStringLiteral("sheets"), Ppd({{"A4", "595 842"}, {"Letter", "612 792"}}));
        qputenv("CUPS_SERVER", server.toUtf8());
        if (!QPrinterInfo::availablePrinterNames().contains(u"cards"_qs)) {
            // libcups keeps the first server it was given: one such test a process, as ctest runs
            // them.
            GTEST_SKIP() << "Qt's CUPS print support does not see the private server";
        }

        Record r = PrintEntry(u"加藤 花子"_qs, u"かとう"_qs, u"100-0001"_qs,
                              u"東京都千代田区千代田1-1"_qs);
        tables.Add(r);
        index = RebuildReadingIndex(tables, false);
        options.layout = PrintLayout::Postcard;
        main.resize(400, 300);
        main.show();
    }

    void TearDown() override {
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            if (!cupsd.waitForFinished(10000)) {
                cupsd.kill();
                cupsd.waitForFinished();
            }
        }
    }

    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Run(const char* program, const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Program(program), args);
        EXPECT_TRUE(p.waitForFinished(60000)) << program;
        const QByteArray out = p.readAll();
        EXPECT_EQ(p.exitCode(), 0) << program << ": " << out.toStdString();
        return out;
    }

    void AddQueue(const QString& name, const QByteArray& ppd) {
        const QString ppdFile = QDir(dir.path()).filePath(name + QStringLiteral(".ppd"));
        Write(name + QStringLiteral(".ppd"), ppd);
        const QString out = QDir(dir.path()).filePath(QStringLiteral("out/") + name + u".pdf"_qs);
        Run("lpadmin",
            {QStringLiteral("-h"), server, QStringLiteral("-p"), name, QStringLiteral("-E"),
             QStringLiteral("-v"), u"file://"_qs + out, QStringLiteral("-P"), ppdFile});
    }

    // The jobs the server holds for a queue, in the order they came.
    std::vector<Job> Jobs(const QString& queue) {
        Write(QStringLiteral("jobs.test"),
              "{\n OPERATION Get-Jobs\n GROUP operation-attributes-tag\n"
              " ATTR charset attributes-charset utf-8\n"
              " ATTR naturalLanguage attributes-natural-language en\n"
              " ATTR uri printer-uri $uri\n ATTR keyword which-jobs all\n"
              " ATTR keyword requested-attributes job-id,media,job-state\n"
              " STATUS successful-ok\n DISPLAY job-id\n DISPLAY media\n DISPLAY job-state\n}\n");
        const QString csv = QString::fromUtf8(
            Run("ipptool",
                {QStringLiteral("-c"), QStringLiteral("ipp://%1/printers/%2").arg(server, queue),
                 QDir(dir.path()).filePath(QStringLiteral("jobs.test"))}));
        std::vector<Job> jobs;
        for (const QString& line : csv.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
            const QStringList fields = line.split(u',');
            if (fields.size() == 3) {
                jobs.push_back({fields[1], fields[2]});
            }
        }
        return jobs;
    }

    QString Output(const QString& queue) const {
        return QDir(dir.path()).filePath(QStringLiteral("out/") + queue + u".pdf"_qs);
    }

    PrintContext Context() { return {tables, index, selected, fileName, secretsVisible, options}; }

    QTemporaryDir dir;
    QProcess cupsd;
    int port = 0;
    QString server;
    RecordTables tables;
    std::vector<int> index;
    std::vector<int> selected;
    QString fileName = u"/home/hanako/住所録.TXT"_qs;
    bool secretsVisible = false;
    PrintOptions options;
    FakePrompter prompter;
    QWidget main;
};

// The print dialog as a user leaves it: the queue chosen, everything else as the queue has it.
void PrintOn(QPrintDialog* dialog, const QString& queue) {
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    const int at = printers->findText(queue);
    ASSERT_GE(at, 0) << queue.toStdString();
    printers->setCurrentIndex(at);
    dialog->accept();
}

void OkOnForm(PrintDialog* form, std::function<void()> next) {
    next();
    form->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
}

TEST_F(CupsPrinter, PostcardsGoOutOnPostcardsWhateverTheQueuesDefault) {
    WhenModal<PrintDialog>([](PrintDialog* form) {
        OkOnForm(form,
                 [] { WhenModal<QPrintDialog>([](QPrintDialog* d) { PrintOn(d, u"cards"_qs); }); });
    });
    ASSERT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::Printed);
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(u'/').toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<Job> jobs = Jobs(u"cards"_qs);
            return jobs.size() == 1 && jobs[0].state == u"completed";
        },
        30000))
        << "the job did not complete";
    EXPECT_EQ(Jobs(u"cards"_qs)[0].media.toStdString(), "Postcard");
    // What reached the printer: a postcard page, not the queue's Letter.
    const QImage page = Rasterise(Output(u"cards"_qs), 1, 50);
    EXPECT_NEAR(page.width() * 25.4 / 50, 100.0, 1.0);
    EXPECT_NEAR(page.height() * 25.4 / 50, 148.0, 1.0);
}

// The preview's print button, which runs the print dialog on the preview's printer.
void PrintFromPreview(const QString& queue) {
    WhenModal<PrintDialog>([queue](PrintDialog* form) {
        OkOnForm(form, [queue] {
            WhenModal<QPrintPreviewDialog>([queue](QPrintPreviewDialog* preview) {
                WhenModal<QPrintDialog>([queue](QPrintDialog* d) { PrintOn(d, queue); });
                for (QAction* action : preview->findChildren<QAction*>()) {
                    if (action->text() == u"Print"_qs) {
                        action->trigger();
                        return;
                    }
                }
                ADD_FAILURE() << "the preview has no print button";
                preview->reject();
            });
        });
    });
}

TEST_F(CupsPrinter, PrintButtonOfThePreviewPrintsOnPostcards) {
    PrintFromPreview(u"cards"_qs);
    ASSERT_EQ(RunPrint(&main, prompter, Context(), true), PrintOutcome::Printed);
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(u'/').toStdString();
    const std::vector<Job> jobs = Jobs(u"cards"_qs);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].media.toStdString(), "Postcard");
}

TEST_F(CupsPrinter, PrinterWithoutPostcardsIsSaidAndGetsNoJob) {
    WhenModal<PrintDialog>([](PrintDialog* form) {
        OkOnForm(form, [] {
            WhenModal<QPrintDialog>([](QPrintDialog* d) { PrintOn(d, u"sheets"_qs); });
        });
    });
    EXPECT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::Failed);
    PrintFromPreview(u"sheets"_qs);
    EXPECT_EQ(RunPrint(&main, prompter, Context(), true), PrintOutcome::Failed);
    const QString said = u"このプリンターには、はがきの用紙がありません\nsheets"_qs;
    EXPECT_EQ(prompter.BoxTexts(), QStringList({said, said}));
    EXPECT_TRUE(Jobs(u"sheets"_qs).empty());
}

}  // namespace
