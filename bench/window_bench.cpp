// The window's run against the command-line converter: the same
// 1,000,000-chart AAF database converted to the same target, once in the real
// main window on Qt's offscreen platform and once by kelmora-convert. The
// counter "window_to_convert" is the ratio of the two times; on a machine
// shared with other work "cpu_window_to_convert", the ratio of the processor
// times (user and system), is the steadier figure.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSettings>

#include "main_window.h"
#include "radio_group.h"
#include "window_dialogs.h"

namespace {

namespace fs = std::filesystem;
constexpr int kCharts = 1000000;

// No one is there to read the messages; the last one is kept to check the run.
class SilentDialogs : public WindowDialogs {
public:
    QStringList ChooseFiles(QFileDialog &) override { return {}; }
    QString ChooseFolder(QFileDialog &) override { return {}; }
    bool AskYesNo(QWidget *, const QString &) override { return false; }
    void ShowMessage(QWidget *, QMessageBox::Icon, const QString &text) override { last = text; }
    // A run with findings: its closing message, closed as OK.
    QAbstractButton *AskChoice(QMessageBox &box) override
    {
        last = box.text().section(QLatin1Char('\n'), 0, 0);
        return nullptr;
    }
    QString ChooseSavePath(QFileDialog &) override { return {}; }
    bool EditOptions(OptionsDialog &) override { return false; }
    void ShowFindings(FindingsDialog &) override {}
    void OpenFolder(const QString &) override {}
    QString last;
};

QApplication &Application()
{
    static int argc = 1;
    static char name[] = "window_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroyed among the static objects it
    // would outlive parts of Qt it still uses.
    static QApplication *const application = new QApplication(argc, argv);
    // The window remembers no output folder of the user's, which would take
    // the place of the folder given.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QFile::decodeName((fs::temp_directory_path() / "kelmora-window-bench").string().c_str()));
    return *application;
}

const fs::path &WorkFolder()
{
    static const fs::path folder = fs::temp_directory_path() / "kelmora-window-bench";
    return folder;
}

// The benchmark database, made once by the script the converter's benchmark uses.
fs::path Input()
{
    const fs::path input = WorkFolder() / ("charts_" + std::to_string(kCharts) + ".aaf");
    if (!fs::exists(input)) {
        const std::string command = "python3 '" KELMORA_BENCH_INPUT_SCRIPT "' '" +
                                    WorkFolder().string() + "' " + std::to_string(kCharts);
        if (std::system(command.c_str()) != 0)
            return {};
    }
    return input;
}

fs::path FreshOutputFolder(const char *name)
{
    const fs::path folder = WorkFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

double Seconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// User and system time used so far by this process or by its ended children.
double ProcessorSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval &time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_WindowAgainstConvert(benchmark::State &state)
{
    static const char *const kTargetNames[] = {"aaf", "qck", "num", "csv", "hor"};
    const int target = static_cast<int>(state.range(0));
    Application();
    const fs::path input = Input();
    if (input.empty()) {
        state.SkipWithError("cannot make the benchmark database");
        return;
    }

    double window_seconds = 0;
    double convert_seconds = 0;
    double window_processor = 0;
    double convert_processor = 0;
    for (auto _ : state) {
        SilentDialogs dialogs;
        MainWindow window;
        window.SetDialogs(dialogs);
        window.session().SetProgramFolder(FreshOutputFolder("window").string());
        window.AddFiles({QFile::decodeName(input.string().c_str())});
        window.target_group->SetItemIndex(target);
        window.show();
        // A user clicks Convert in a window that is already on the screen.
        QApplication::processEvents();

        const double window_processor_start = ProcessorSeconds(RUSAGE_SELF);
        const auto window_start = std::chrono::steady_clock::now();
        window.convert_button->click();
        const double window_run = Seconds(std::chrono::steady_clock::now() - window_start);
        window_processor += ProcessorSeconds(RUSAGE_SELF) - window_processor_start;
        if (dialogs.last != QLatin1String("Successful conversion!")) {
            state.SkipWithError("the window's run did not succeed");
            return;
        }

        const std::string command = "'" KELMORA_CONVERT "' --quiet --to " +
                                    std::string(kTargetNames[target]) + " --output-dir '" +
                                    FreshOutputFolder("convert").string() + "' '" +
                                    input.string() + "'";
        const double convert_processor_start = ProcessorSeconds(RUSAGE_CHILDREN);
        const auto convert_start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const double convert_run = Seconds(std::chrono::steady_clock::now() - convert_start);
        convert_processor += ProcessorSeconds(RUSAGE_CHILDREN) - convert_processor_start;
        if (status != 0) {
            state.SkipWithError("kelmora-convert failed");
            return;
        }

        state.SetIterationTime(window_run);
        window_seconds += window_run;
        convert_seconds += convert_run;
    }
    state.counters["window_s"] = benchmark::Counter(window_seconds / state.iterations());
    state.counters["convert_s"] = benchmark::Counter(convert_seconds / state.iterations());
    state.counters["window_to_convert"] = benchmark::Counter(window_seconds / convert_seconds);
    state.counters["cpu_window_to_convert"] = benchmark::Counter(window_processor / convert_processor);
    fs::remove_all(WorkFolder() / "window");
    fs::remove_all(WorkFolder() / "convert");
}

}  // namespace

BENCHMARK(BM_WindowAgainstConvert)
    ->ArgName("target")
    ->Arg(0)
    ->Arg(3)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);
