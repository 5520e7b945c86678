// Whole runs, as users start them: two to four inputs of mixed kinds (AAF in
// UTF-8 or the code page, QCK, a Talmiron or Morinus chart file, a folder of
// chart files) converted in one run into a scratch folder, the settings
// picked by the first byte. Each input after the first is loaded into the
// stores the one before it used, so anything the run keeps of an input past
// its next load shows under AddressSanitizer.
//
// Layout: a settings byte, then up to four inputs, each a kind byte, a
// length byte and that many bytes times 16 (cut at the end of the data).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "aaf.h"
#include "engine.h"
#include "qck.h"

namespace {

namespace fs = std::filesystem;

struct Stores {
    AAF output_aaf;
    QCK output_qck;
    AAF input_aaf;
    QCK input_qck;
};

class QuietObserver : public RunObserver {
public:
    void ShowCounter(int) override {}
    void ProcessPendingEvents() override {}
    void SelectEntry(int) override {}
};

// Never destroyed, so that the removal at exit still finds it.
const fs::path &Scratch()
{
    static const fs::path *const scratch = [] {
        auto *path = new fs::path(fs::temp_directory_path() / ("kelmora-run-fuzz-" + std::to_string(getpid())));
        fs::remove_all(*path);
        // libFuzzer ends with exit() once its time is up.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Scratch(), ignored);
        });
        return path;
    }();
    return *scratch;
}

void Write(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The input `index` of kind `kind` in the scratch folder; the list's entry.
std::string MakeInput(int index, uint8_t kind, const std::string &bytes)
{
    const fs::path base = Scratch() / "in";
    const std::string name = "input" + std::to_string(index);
    switch (kind % 6) {
    case 0:
        Write(base / (name + ".aaf"), "\xEF\xBB\xBF" + bytes);
        return (base / (name + ".aaf")).string();
    case 1:
        Write(base / (name + ".aaf"), bytes);
        return (base / (name + ".aaf")).string();
    case 2:
        Write(base / (name + ".qck"), bytes);
        return (base / (name + ".qck")).string();
    case 3:
    case 4:
        // Talmiron or Morinus: the reader tells them apart by their bytes.
        Write(base / (name + ".hor"), bytes);
        return (base / (name + ".hor")).string();
    default: {
        // A folder of the chart file and its copy under another name.
        const fs::path folder = base / name;
        fs::create_directories(folder);
        Write(folder / "a.hor", bytes);
        Write(folder / "b.hor", bytes);
        return folder.string();
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static auto stores = std::make_unique<Stores>();
    const uint8_t settings_byte = data[0];
    size_t at = 1;
    fs::remove_all(Scratch());
    fs::create_directories(Scratch() / "in");
    fs::create_directories(Scratch() / "out");

    std::vector<std::string> list;
    while (list.size() < 4 && at + 2 <= size) {
        const uint8_t kind = data[at];
        const size_t length = std::min<size_t>(size_t{data[at + 1]} * 16, size - at - 2);
        list.push_back(MakeInput(static_cast<int>(list.size()), kind,
                                 std::string(reinterpret_cast<const char *>(data + at + 2), length)));
        at += 2 + length;
    }
    if (list.size() < 2)
        return 0;

    static const Target kTargets[] = {Target::Aaf, Target::Qck, Target::Csv, Target::Num, Target::Hor};
    RunSettings settings;
    settings.target = kTargets[settings_byte % 5];
    settings.mode = settings_byte & 0x08 ? Mode::AllInOne : Mode::SeparateFiles;
    settings.skip_duplicates = settings_byte & 0x10;
    settings.keep_findings = settings_byte & 0x20;
    if (settings_byte & 0x40)
        settings.report_path = (Scratch() / "findings.csv").string();
    // Zones only now and then: loading them is the dearest part of a small run.
    if ((settings_byte & 0x87) == 0x80)
        settings.zone_checking = ZoneChecking::Check;
    else if ((settings_byte & 0x87) == 0x81)
        settings.zone_checking = ZoneChecking::Fix;
    settings.output_folder = (Scratch() / "out").string();

    ConversionRun run(stores->output_aaf, stores->output_qck, stores->input_aaf, stores->input_qck);
    QuietObserver observer;
    bool abort_flag = false;
    const RunReport report = run.Run(list, settings, observer, abort_flag);
    // What the run says it wrote is there.
    for (const WrittenOutput &output : report.written)
        if (!fs::exists(output.path))
            __builtin_trap();
    return 0;
}
