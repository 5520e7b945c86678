// Whole conversion runs started from the window, into a temporary output
// folder: both modes, Abort during and outside a run, unreadable inputs, a
// failed save and closing the window while a run is under way.

#include <functional>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "main_window.h"
#include "radio_group.h"
#include "window_test_support.h"

class ConversionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        inputs_ = std::make_unique<QTemporaryDir>();
        outputs_ = std::make_unique<QTemporaryDir>();
        documents_ = std::make_unique<QTemporaryDir>();
        dialogs_ = ScriptedDialogs();
        window_ = std::make_unique<TForm1>();
        window_->SetDialogs(dialogs_);
        window_->SetOutputFolder(QFile::encodeName(outputs_->path()).toStdString());
        window_->SetDocumentsFolder(QFile::encodeName(documents_->path()).toStdString());
        window_->show();
    }
    void cleanup()
    {
        window_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void separateFilesWriteOneUnitPerInput()
    {
        AddAafInputs({{"a.aaf", 2}, {"b.aaf", 15}});
        WriteQckDatabase(Input("c.qck"), 3, QStringLiteral("Qck"));
        window_->AddFiles({Input("c.qck")});

        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);

        ExpectOnlyMessage(QMessageBox::Information, QStringLiteral("Successful conversion!"));
        QCOMPARE(FolderEntries(Outputs()), (QStringList{"a.aaf", "b.aaf", "c.aaf"}));
        QCOMPARE(CountAafRecords(Output("a.aaf")), 2);
        QCOMPARE(CountAafRecords(Output("b.aaf")), 15);
        QCOMPARE(CountAafRecords(Output("c.aaf")), 3);
        // The last unit's final count stays on show.
        QCOMPARE(window_->Numero->text(), QStringLiteral("3"));
        ExpectIdle();
    }

    void allInOneWritesOneDatabase()
    {
        AddAafInputs({{"a.aaf", 4}, {"b.aaf", 7}});
        window_->Group2->SetItemIndex(1);
        window_->Group1->SetItemIndex(3);

        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);

        ExpectOnlyMessage(QMessageBox::Information, QStringLiteral("Successful conversion!"));
        const QStringList written = FolderEntries(Outputs());
        QCOMPARE(written.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^alldata\\d+\\.csv$")).match(written[0]).hasMatch(),
                 qPrintable(written[0]));
        QCOMPARE(window_->Numero->text(), QStringLiteral("11"));
        ExpectIdle();
    }

    void abortKeepsEarlierUnitsOnly()
    {
        AddAafInputs({{"a.aaf", 3}, {"b.aaf", 3}, {"c.aaf", 3}, {"d.aaf", 3}, {"e.aaf", 30}});
        bool disabled_during_run = false;
        OnEntrySelected([&](int row) {
            if (row != 4)
                return;
            disabled_during_run = !window_->AddButton->isEnabled() &&
                                  !window_->ConvertButton->isEnabled() &&
                                  !window_->Box->isEnabled() && !window_->Group1->isEnabled() &&
                                  window_->Button6->isEnabled();
            // Clicked while the run lets events through after the first record.
            QTimer::singleShot(0, window_->Button6, [this] {
                QTest::mouseClick(window_->Button6, Qt::LeftButton);
            });
        });

        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);

        QVERIFY(disabled_during_run);
        ExpectOnlyMessage(QMessageBox::Warning, QStringLiteral("Conversion aborted!"));
        QCOMPARE(FolderEntries(Outputs()), (QStringList{"a.aaf", "b.aaf", "c.aaf", "d.aaf"}));
        ExpectIdle();
    }

    void abortWhileIdleDoesNotStopTheNextRun()
    {
        AddAafInputs({{"a.aaf", 2}});
        QTest::mouseClick(window_->Button6, Qt::LeftButton);
        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);
        ExpectOnlyMessage(QMessageBox::Information, QStringLiteral("Successful conversion!"));
        QCOMPARE(FolderEntries(Outputs()), QStringList{"a.aaf"});
    }

    void unreadableInputsEndWithAWarningNamingThem()
    {
        WriteBytes(Input("empty.aaf"), QByteArray());
        WriteBytes(Input("noise.qck"), "no chart here\r\n");
        WriteBytes(Input("short.hor"), QByteArray(12, 'x'));
        WriteBytes(Input("notes.txt"), "#A93:Doe,Jane,F,15.03.1980g,12:30,Praha,CZ\r\n");
        window_->AddFiles({Input("empty.aaf"), Input("noise.qck"), Input("short.hor"),
                           Input("notes.txt")});

        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);

        QCOMPARE(dialogs_.messages.size(), 1);
        QCOMPARE(dialogs_.messages[0].icon, QMessageBox::Warning);
        const QStringList lines = dialogs_.messages[0].text.split('\n');
        QCOMPARE(lines.value(0), QStringLiteral("No chart was found in the listed files."));
        QCOMPARE(lines.size(), 5);
        for (const char *name : {"empty.aaf", "noise.qck", "short.hor", "notes.txt"})
            QVERIFY2(lines.filter(QStringLiteral("Passed over ")).filter(QLatin1String(name)).size() == 1,
                     qPrintable(dialogs_.messages[0].text));
        QCOMPARE(FolderEntries(Outputs()), QStringList());
        ExpectIdle();
    }

    void passedOverInputFollowsWhatWasWritten()
    {
        AddAafInputs({{"a.aaf", 2}});
        WriteBytes(Input("short.hor"), QByteArray(12, 'x'));
        window_->AddFiles({Input("short.hor")});

        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);

        QCOMPARE(dialogs_.messages.size(), 1);
        QCOMPARE(dialogs_.messages[0].icon, QMessageBox::Warning);
        QCOMPARE(dialogs_.messages[0].text,
                 QStringLiteral("Wrote 2 charts into 1 output.\nPassed over ") + Input("short.hor") +
                     QStringLiteral(": not a Morinus chart file"));
        QCOMPARE(FolderEntries(Outputs()), QStringList{"a.aaf"});
    }

    void failedSaveIsReportedNotSuccess()
    {
        AddAafInputs({{"a.aaf", 2}});
        QVERIFY(QDir(outputs_->path()).mkpath(QStringLiteral("a.aaf/in the way")));

        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);

        QCOMPARE(dialogs_.messages.size(), 1);
        QCOMPARE(dialogs_.messages[0].icon, QMessageBox::Warning);
        QVERIFY2(dialogs_.messages[0].text.contains(QStringLiteral("Could not write")) &&
                     dialogs_.messages[0].text.contains(QStringLiteral("a.aaf")),
                 qPrintable(dialogs_.messages[0].text));
        ExpectIdle();
    }

    // An installed program's folder cannot be written: the outputs go to
    // "Kelmora" in the documents folder, and the message says so.
    void outputsGoToTheDocumentsFolderWhenTheProgramsCannotBeWritten()
    {
        AddAafInputs({{"a.aaf", 2}});
        window_->SetOutputFolder(QFile::encodeName(outputs_->filePath(QStringLiteral("missing"))).toStdString());

        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);

        const QString kelmora = QDir(documents_->path()).filePath(QStringLiteral("Kelmora"));
        QCOMPARE(FolderEntries(kelmora), QStringList{"a.aaf"});
        ExpectOnlyMessage(QMessageBox::Information,
                          QStringLiteral("Successful conversion!\nThe converted files are in ") +
                              QDir::toNativeSeparators(kelmora) + QStringLiteral("."));
    }

    void dropsAreRefusedDuringARun()
    {
        AddAafInputs({{"a.aaf", 2}});
        WriteBytes(Input("late.aaf"), "x");
        bool refused = false;
        OnEntrySelected([&](int) {
            refused = !DropFiles(*window_->Box, {Input("late.aaf")}) && window_->Box->count() == 1;
        });
        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);
        QVERIFY(refused);
    }

    void closingDuringARunAbortsThenCloses()
    {
        AddAafInputs({{"a.aaf", 3}, {"b.aaf", 30}});
        OnEntrySelected([&](int row) {
            if (row == 1)
                QTimer::singleShot(0, window_.get(), [this] { window_->close(); });
        });

        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);

        QVERIFY(!window_->isVisible());
        QVERIFY(dialogs_.messages.isEmpty());
        QVERIFY(!window_->OutputAaf && !window_->OutputQck && !window_->InputAaf &&
                !window_->InputQck);
        QCOMPARE(FolderEntries(Outputs()), QStringList{"a.aaf"});
        // A click reaching the closed window finds no stores and does nothing.
        QTest::mouseClick(window_->ConvertButton, Qt::LeftButton);
        QVERIFY(dialogs_.messages.isEmpty());
    }

private:
    struct AafInput {
        const char *name;
        int charts;
    };

    QString Input(const char *name) const { return inputs_->filePath(QLatin1String(name)); }
    QString Output(const char *name) const { return outputs_->filePath(QLatin1String(name)); }
    QDir Outputs() const { return QDir(outputs_->path()); }

    void AddAafInputs(std::initializer_list<AafInput> inputs)
    {
        QStringList paths;
        for (const AafInput &input : inputs) {
            WriteAafDatabase(Input(input.name), input.charts, QLatin1String(input.name).left(1));
            paths.append(Input(input.name));
        }
        window_->AddFiles(paths);
    }

    // The run selects each AAF or QCK entry before converting it.
    void OnEntrySelected(std::function<void(int)> action)
    {
        connect(window_->Box, &QListWidget::currentRowChanged, window_.get(),
                [action](int row) {
                    if (row >= 0)
                        action(row);
                });
    }

    void ExpectOnlyMessage(QMessageBox::Icon icon, const QString &text)
    {
        QCOMPARE(dialogs_.messages.size(), 1);
        QCOMPARE(dialogs_.messages[0].text, text);
        QCOMPARE(dialogs_.messages[0].icon, icon);
    }

    void ExpectIdle()
    {
        const TForm1 &window = *window_;
        for (QWidget *control : std::initializer_list<QWidget *>{
                 window.AddButton, window.Button1, window.Button3, window.Button4,
                 window.ConvertButton, window.Group1, window.Group2, window.Box})
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(window_->Box->selectedItems().isEmpty());
    }

    ScriptedDialogs dialogs_;
    std::unique_ptr<QTemporaryDir> inputs_;
    std::unique_ptr<QTemporaryDir> outputs_;
    std::unique_ptr<QTemporaryDir> documents_;
    std::unique_ptr<TForm1> window_;
};

QTEST_MAIN(ConversionWindowTest)
#include "conversion_window_test.moc"
