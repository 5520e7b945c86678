// kelmora-convert: the window's conversion run on a list of files given on the
// command line, writing into --output-dir instead of the program's folder;
// with --list, the charts of the files instead, with nothing written.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "aaf.h"
#include "engine.h"
#include "console.h"
#include "files.h"
#include "help_text.h"
#include "listing_output.h"
#include "qck.h"
#include "terminal_progress.h"
#include "zones.h"

namespace {

constexpr int kExitWritten = 0;
// An output not written, an input passed over, or an interrupted run.
constexpr int kExitNotWritten = 1;
constexpr int kExitUsage = 2;

// The help text starts with the same usage line that a usage error shows.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App *, std::string) const override { return help_text::kUsage; }
};

struct Options {
    std::string target = "aaf";
    bool all_in_one = false;
    std::string output_folder = ".";
    int code_page = kDefaultCodePage;
    bool quiet = false;
    bool skip_duplicates = false;
    bool check_zones = false;
    bool fix_zones = false;
    std::string report_path;
    bool keep_existing = false;
    bool list = false;
    bool csv = false;
    std::vector<std::string> files;
};

// The window's closing lines: what was written goes to standard output;
// every warning, the findings' counts, and a headline that is not a
// success, to standard error. The headline comes last.
void PrintSummary(const RunReport &report)
{
    const RunClosing closing = ClosingOf(report);
    for (const std::string &line : closing.written)
        std::cout << line << '\n';
    std::cout.flush();
    for (const std::string &line : closing.warnings)
        std::cerr << line << '\n';
    for (const std::string &line : closing.findings)
        std::cerr << line << '\n';
    std::cerr.flush();
    (report.Succeeded() ? std::cout : std::cerr) << closing.headline << '\n';
}

int Convert(const Options &options)
{
    if (const Result made = files::CreateDirectories(options.output_folder.c_str()); !made) {
        std::cerr << message_text::CannotCreateOutputFolder(options.output_folder, made.reason()) << '\n';
        return kExitNotWritten;
    }

    std::vector<std::string> list;
    AddToFileList(list, options.files);

    RunSettings settings;
    settings.target = TargetNamed(options.target)->target;
    settings.mode = options.all_in_one ? Mode::AllInOne : Mode::SeparateFiles;
    settings.output_folder = options.output_folder;
    settings.code_page = options.code_page;
    settings.skip_duplicates = options.skip_duplicates;
    settings.zone_checking = options.fix_zones     ? ZoneChecking::Fix
                             : options.check_zones ? ZoneChecking::Check
                                                   : ZoneChecking::Off;
    settings.report_path = options.report_path;
    settings.earlier_outputs = options.keep_existing ? EarlierOutputs::KeepBoth : EarlierOutputs::Replace;

    // Created in the window's order; each holds a whole file, so they live on the heap.
    auto output_aaf = std::make_unique<AAF>();
    auto output_qck = std::make_unique<QCK>();
    auto input_aaf = std::make_unique<AAF>();
    auto input_qck = std::make_unique<QCK>();
    ConversionRun run(*output_aaf, *output_qck, *input_aaf, *input_qck);

    bool abort_flag = false;
    TerminalProgress progress(list, abort_flag, !options.quiet && StandardErrorIsTerminal());
    CatchInterrupt();
    const RunReport report = run.Run(list, settings, progress, abort_flag);
    progress.Finish();

    PrintSummary(report);
    return report.Succeeded() ? kExitWritten : kExitNotWritten;
}

// The charts of the inputs on standard output; the inputs passed over, with
// their reasons, on standard error.
int List(const Options &options)
{
    std::vector<std::string> list;
    AddToFileList(list, options.files);
    const ChartListing listing = ListCharts(list, {options.code_page, options.check_zones});
    if (options.csv) {
        WriteStandardOutputAsBytes();
        PrintListingCsv(listing, stdout);
    } else {
        PrintListingText(listing, stdout);
    }
    std::fflush(stdout);
    for (const Result &input : listing.passed_over())
        std::cerr << message_text::PassedOver(input.path(), input.reason()) << '\n';
    return listing.passed_over().empty() ? kExitWritten : kExitNotWritten;
}

}  // namespace

int main(int argc, char **argv)
{
    Options options;
    CLI::App app{help_text::kAbout,
                 "kelmora-convert"};
    app.formatter(std::make_shared<UsageFormatter>());
    std::vector<std::string> target_names;
    for (const TargetFormat &format : kTargetFormats)
        target_names.push_back(format.name);
    CLI::Option *to_option = app.add_option("--to", options.target, help_text::kTo)
        ->check(CLI::IsMember(target_names).description(""))
        ->type_name("aaf|qck|num|csv|hor");
    CLI::Option *all_in_one_flag =
        app.add_flag("--all-in-one", options.all_in_one, help_text::kAllInOne);
    CLI::Option *output_dir_option =
        app.add_option("--output-dir", options.output_folder,
                       help_text::kOutputDir)
            ->type_name("DIR");
    app.add_option("--code-page", options.code_page,
                   help_text::kCodePage)
        ->check(CLI::IsMember({1250, 1251, 1252, 1253, 1254, 1257}).description(""))
        ->type_name("1250|1251|1252|1253|1254|1257");
    app.add_flag("--skip-duplicates", options.skip_duplicates,
                 help_text::kSkipDuplicates);
    app.add_flag("--check-zones", options.check_zones,
                 help_text::kCheckZones);
    CLI::Option *fix_zones_flag = app.add_flag(
        "--fix-zones", options.fix_zones,
        help_text::kFixZones);
    app.add_option("--report", options.report_path,
                   help_text::kReport)
        ->type_name("FILE");
    CLI::Option *keep_existing_flag = app.add_flag(
        "--keep-existing", options.keep_existing,
        help_text::kKeepExisting);
    app.add_flag("--quiet", options.quiet, help_text::kQuiet);
    CLI::Option *list_flag =
        app.add_flag("--list", options.list, help_text::kList)
            ->excludes(to_option)
            ->excludes(all_in_one_flag)
            ->excludes(output_dir_option)
            ->excludes(fix_zones_flag)
            ->excludes(keep_existing_flag);
    app.add_flag("--csv", options.csv, help_text::kCsv)->needs(list_flag);
    app.add_option("FILE", options.files, help_text::kFiles)
        ->required()
        ->type_name("");
    app.set_version_flag("--version", "kelmora-convert " KELMORA_VERSION " (time-zone data " +
                                          std::string(TimeZoneDataVersion()) + ")");
    // Only the "--" and "-" forms: a path such as "/charts/clients.aaf",
    // which Windows takes as well, is an input, not an option.
    app.allow_windows_style_options(false);

    ShowConsoleTextAsUtf8();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    std::vector<const char *> argument_texts;
    for (const std::string &argument : arguments)
        argument_texts.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argument_texts.size()), argument_texts.data());
    } catch (const CLI::ParseError &error) {
        // --help and --version end parsing with a success code.
        if (error.get_exit_code() == 0)
            return app.exit(error);
        std::cerr << "kelmora-convert: " << error.what() << '\n' << help_text::kUsage;
        return kExitUsage;
    }

    try {
        return options.list ? List(options) : Convert(options);
    } catch (const std::bad_alloc &) {
        std::cerr << "kelmora-convert: " << message_text::kNotEnoughMemory << '\n';
        return kExitNotWritten;
    }
}
