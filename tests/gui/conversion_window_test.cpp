// Runs started from the window, into a temporary output folder: the choices
// of the radio groups, the counter and the progress bar, the controls dimmed
// during a run, Abort clicked and files dropped during a run, the window
// closed while a run is under way, and the question before an earlier run's
// outputs are replaced. What a run does and says is the session's, tested
// with it.

#include <functional>

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "main_window.h"
#include "radio_group.h"
#include "window_test_support.h"

// Drives whole conversions through the window: init() gives each test a fresh MainWindow, fresh
// scripted dialogs and temporary folders, and a test then lists its inputs with AddAafInputs() and
// clicks Convert. The run takes place inside that click, which returns when the run is over, so
// whatever must happen during a run is hooked up beforehand through OnEntrySelected(). Afterwards
// the tests read what the dialogs recorded, the files in Outputs() and the state of the controls.
class ConversionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseScratchSettings(settings_folder_.path()); }
    void init()
    {
        // Must come before the window is made, because a MainWindow takes up its remembered
        // settings while it is built.
        UseScratchSettings(settings_folder_.path());
        inputs_ = std::make_unique<QTemporaryDir>();
        outputs_ = std::make_unique<QTemporaryDir>();
        documents_ = std::make_unique<QTemporaryDir>();
        // Replaced while no window exists, so that neither answers nor messages of the test before
        // are left over. The tests fill in answers after SetDialogs() and read messages from this
        // same object.
        dialogs_ = ScriptedDialogs();
        window_ = std::make_unique<MainWindow>();
        window_->SetDialogs(dialogs_);
        // The runs write into this folder: Outputs() lists it and Closing() expects its path in
        // the message.
        window_->session().SetProgramFolder(QFile::encodeName(outputs_->path()).toStdString());
        window_->session().SetDocumentsFolder(QFile::encodeName(documents_->path()).toStdString());
        window_->show();
    }
    void cleanup()
    {
        // The window goes first, or it would itself be counted among the top-level widgets that
        // the next line wants gone.
        window_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Mode 1 with target 3 joins both inputs into a single file, so one output has to hold the 4 +
    // 7 = 11 charts.
    void radioChoicesReachTheRun()
    {
        AddAafInputs({{"a.aaf", 4}, {"b.aaf", 7}});
        ClickItem(*window_->mode_group, 1);
        ClickItem(*window_->target_group, 3);
        QCOMPARE(window_->mode_group->ItemIndex(), 1);
        QCOMPARE(window_->target_group->ItemIndex(), 3);

        QTest::mouseClick(window_->convert_button, Qt::LeftButton);

        const QStringList written = FolderEntries(Outputs());
        QCOMPARE(written.size(), 1);
        // The digits in the name are not known beforehand, so only the pattern is checked; the
        // name found then goes into the message expected below.
        QVERIFY2(QRegularExpression(QStringLiteral("^alldata\\d+\\.csv$")).match(written[0]).hasMatch(),
                 qPrintable(written[0]));
        ExpectOnlyMessage(QMessageBox::Information, Closing(QStringLiteral("Successful conversion!"),
                                                            {QStringLiteral("Wrote ") + written[0] +
                                                             QStringLiteral(": 11 charts")}));
        QCOMPARE(window_->chart_counter->text(), QStringLiteral("11"));
        QCOMPARE(window_->progress_bar->value(), 1000);
        ExpectIdle();
    }

    // Four inputs of three charts are finished when the fifth, with 30, is interrupted. The
    // finished outputs stay; the one begun leaves no file.
    void abortKeepsEarlierUnitsOnly()
    {
        AddAafInputs({{"a.aaf", 3}, {"b.aaf", 3}, {"c.aaf", 3}, {"d.aaf", 3}, {"e.aaf", 30}});
        bool disabled_during_run = false;
        OnEntrySelected([&](int row) {
            // Rows count from zero in the order of the list, so row 4 is e.aaf, the last and
            // longest input.
            if (row != 4)
                return;
            // Kept in a variable and checked after the run: a QVERIFY in here would return from
            // the lambda only, not from the test.
            disabled_during_run = !window_->add_files_button->isEnabled() &&
                                  !window_->add_folder_button->isEnabled() &&
                                  !window_->change_folder_button->isEnabled() &&
                                  !window_->convert_button->isEnabled() &&
                                  !window_->file_list->isEnabled() && !window_->target_group->isEnabled() &&
                                  window_->abort_button->isEnabled();
            // Clicked while the run lets events through after the first record.
            QTimer::singleShot(0, window_->abort_button, [this] {
                QTest::mouseClick(window_->abort_button, Qt::LeftButton);
            });
        });

        QTest::mouseClick(window_->convert_button, Qt::LeftButton);

        QVERIFY(disabled_during_run);
        // The 12 charts are 4 outputs of 3 each; whatever was converted of e.aaf is not counted.
        ExpectOnlyMessage(QMessageBox::Warning,
                          Closing(QStringLiteral("Conversion aborted! Wrote 12 charts into 4 outputs before the abort."),
                                  {"Wrote a.aaf: 3 charts", "Wrote b.aaf: 3 charts", "Wrote c.aaf: 3 charts",
                                   "Wrote d.aaf: 3 charts"}));
        QCOMPARE(FolderEntries(Outputs()), (QStringList{"a.aaf", "b.aaf", "c.aaf", "d.aaf"}));
        // The charts written, and the bar where the run stopped.
        QCOMPARE(window_->chart_counter->text(), QStringLiteral("12"));
        // Neither empty nor at its maximum of 1000: four inputs were done and the fifth was not.
        QVERIFY(window_->progress_bar->value() > 0 && window_->progress_bar->value() < 1000);
        ExpectIdle();
    }

    void dropsAreRefusedDuringARun()
    {
        AddAafInputs({{"a.aaf", 2}});
        WriteBytes(Input("late.aaf"), "x");
        bool refused = false;
        OnEntrySelected([&](int) {
            // Two things are asked for: the drop is turned down, and the list still holds nothing
            // but a.aaf.
            refused = !DropFiles(*window_->file_list, {Input("late.aaf")}) && window_->file_list->count() == 1;
        });
        QTest::mouseClick(window_->convert_button, Qt::LeftButton);
        QVERIFY(refused);
    }

    // Closing during a run asks; Yes stops it and closes the window.
    void closingDuringARunAsksAbortsThenCloses()
    {
        AddAafInputs({{"a.aaf", 3}, {"b.aaf", 30}});
        dialogs_.answers = {true};
        OnEntrySelected([&](int row) {
            // Row 1 is b.aaf, so a.aaf is complete by then. The close waits for the run to let
            // events through and so arrives in the middle of b.aaf.
            if (row == 1)
                QTimer::singleShot(0, window_.get(), [this] { window_->close(); });
        });

        QTest::mouseClick(window_->convert_button, Qt::LeftButton);

        QCOMPARE(dialogs_.questions.size(), 1);
        QVERIFY(dialogs_.questions[0].startsWith(QStringLiteral("A conversion is under way.")));
        QVERIFY(!window_->isVisible());
        // A run ended by closing the window shows no closing message, unlike one ended by Abort.
        QVERIFY(dialogs_.messages.isEmpty());
        QVERIFY(!window_->session().holds_stores());
        QCOMPARE(FolderEntries(Outputs()), QStringList{"a.aaf"});
    }

    // The three answers to the question before an earlier run's output is
    // written over, for a file and for a Morinus folder.
    void earlierOutputsAreReplacedOnlyWhenAsked_data()
    {
        // Target 1 writes the file a.qck, target 4 the folder a. Keeping both puts the new output
        // beside the old one with _2 added to its name; cancelling writes nothing, so just the
        // earlier entry is listed.
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("earlier_kept");
        QTest::newRow("file replaced") << 1 << "replace_button" << QStringList{"a.qck"} << false;
        QTest::newRow("file kept both") << 1 << "keep_both_button" << QStringList{"a.qck", "a_2.qck"} << true;
        QTest::newRow("file cancelled") << 1 << "cancel_button" << QStringList{"a.qck"} << true;
        QTest::newRow("folder replaced") << 4 << "replace_button" << QStringList{"a"} << false;
        QTest::newRow("folder kept both") << 4 << "keep_both_button" << QStringList{"a", "a_2"} << true;
        QTest::newRow("folder cancelled") << 4 << "cancel_button" << QStringList{"a"} << true;
    }
    void earlierOutputsAreReplacedOnlyWhenAsked()
    {
        QFETCH(int, target);
        QFETCH(QString, button);
        QFETCH(QStringList, expected);
        QFETCH(bool, earlier_kept);
        AddAafInputs({{"a.aaf", 2}});
        // The earlier output is planted by hand. For the folder it is a file inside a, which shows
        // whether replacing removes what the folder held.
        const QString earlier = target == 4 ? Outputs().filePath(QStringLiteral("a/Earlier.hor"))
                                            : Outputs().filePath(QStringLiteral("a.qck"));
        QDir().mkpath(QFileInfo(earlier).path());
        WriteBytes(earlier, "edited");
        window_->target_group->SetItemIndex(target);
        dialogs_.presses = {button};

        QTest::mouseClick(window_->convert_button, Qt::LeftButton);

        // The question is one message with buttons; a run that goes on adds its closing message as
        // the second. After Cancel there is no second one.
        QCOMPARE(dialogs_.choice_messages.size(), button == QLatin1String("cancel_button") ? 1 : 2);
        QVERIFY(dialogs_.choice_messages[0].text.endsWith(target == 4 ? QStringLiteral("\na (a folder)")
                                                                      : QStringLiteral("\na.qck")));
        QCOMPARE(dialogs_.choice_buttons[0], (QStringList{"replace_button=Replace", "keep_both_button=Keep both",
                                                          "cancel_button=Cancel"}));
        QCOMPARE(FolderEntries(Outputs()), expected);
        QFile earlier_file(earlier);
        // A file that is gone fails to open and counts as not kept, just like one whose content
        // has changed.
        const bool kept = earlier_file.open(QIODevice::ReadOnly) && earlier_file.readAll() == "edited";
        QCOMPARE(kept, earlier_kept);
        ExpectIdle();
    }

private:
    struct AafInput {
        const char *name;
        int charts;
    };

    QString Input(const char *name) const { return inputs_->filePath(QLatin1String(name)); }
    QDir Outputs() const { return QDir(outputs_->path()); }

    // Writes a database for each input and lists them all in one call. The third argument is the
    // first letter of the name, "a" for a.aaf. Tests that wait for a certain row rely on names
    // given in alphabetical order.
    void AddAafInputs(std::initializer_list<AafInput> inputs)
    {
        QStringList paths;
        for (const AafInput &input : inputs) {
            WriteAafDatabase(Input(input.name), input.charts, QLatin1String(input.name).left(1));
            paths.append(Input(input.name));
        }
        window_->AddFiles(paths);
    }

    // A click on the item's circle: a radio button takes clicks on its
    // circle and text only.
    static void ClickItem(const RadioGroup &group, int index)
    {
        // The buttons are taken in the order findChildren() returns them, which has to agree with
        // the numbering of ItemIndex(); an index out of range stops the program.
        QRadioButton *item = group.findChildren<QRadioButton *>().at(index);
        QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(6, item->height() / 2));
    }

    // The run selects each AAF or QCK entry before converting it.
    void OnEntrySelected(std::function<void(int)> action)
    {
        // The window is the context object, so the connection ends with it.
        connect(window_->file_list, &QListWidget::currentRowChanged, window_.get(),
                [action](int row) {
                    // The signal also reports -1, when no entry is current any more, and that is
                    // no entry being converted.
                    if (row >= 0)
                        action(row);
                });
    }

    // The run's one closing message, which offers Open folder where
    // something was written.
    void ExpectOnlyMessage(QMessageBox::Icon icon, const QString &text)
    {
        // Counted before anything is read: with both lists empty, the index 0 below would lie past
        // the end.
        QCOMPARE(dialogs_.messages.size() + dialogs_.choice_messages.size(), 1);
        const ScriptedDialogs::Message &message =
            dialogs_.messages.isEmpty() ? dialogs_.choice_messages[0] : dialogs_.messages[0];
        QCOMPARE(message.text, text);
        QCOMPARE(message.icon, icon);
    }

    // The headline, the line naming the folder with a colon at its end, then each output on a line
    // of its own, in the order given.
    QString Closing(const QString &headline, const QStringList &outputs) const
    {
        return headline + QStringLiteral("\nThe converted files are in ") + outputs_->path() + QLatin1Char(':') +
               QLatin1Char('\n') + outputs.join(QLatin1Char('\n'));
    }

    // What a finished run has to leave behind: the controls usable again, Abort dimmed and no
    // entry selected.
    void ExpectIdle()
    {
        const MainWindow &window = *window_;
        for (QWidget *control : std::initializer_list<QWidget *>{
                 window.add_files_button, window.about_button, window.remove_file_button,
                 window.clear_list_button, window.options_button, window.convert_button, window.target_group,
                 window.mode_group,
                 window.file_list})
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(!window_->abort_button->isEnabled());
        QVERIFY(window_->file_list->selectedItems().isEmpty());
    }

    QTemporaryDir settings_folder_;
    ScriptedDialogs dialogs_;
    // Made anew by init() for each test, which also deletes the folders of the test before, so no
    // output of another test can raise the question about replacing.
    std::unique_ptr<QTemporaryDir> inputs_;
    std::unique_ptr<QTemporaryDir> outputs_;
    std::unique_ptr<QTemporaryDir> documents_;
    // Declared last and so destroyed first, before the dialogs it uses.
    std::unique_ptr<MainWindow> window_;
};

// Supplies main(). The moc file included after it holds the meta-object code of the class above,
// which is defined in a source file and not in a header.
QTEST_MAIN(ConversionWindowTest)
#include "conversion_window_test.moc"
