/*
 * Ties each output format to the function that writes it, and writes the Morinus format as a
 * folder of charts. The writers share one signature, so a caller can pick a row of kTargetFormats
 * and write through it without knowing the format. The QCK format is written from the QCK store,
 * the other four from the AAF store.
 */
#include "engine.h"

#include "aaf.h"
#include "chart.h"
#include "files.h"
#include "line_formats.h"
#include "morinus_writer.h"
#include "qck.h"

namespace {

// The stores keep their reason beside their bool.
template <typename Store>
Result ReportOf(Store &store, bool written)
{
    // The save is an argument of this call, so it has finished before last_error is read.
    return written ? Result() : Result::Failed(store.last_error);
}

Result WriteAaf(const OutputStores &stores, const std::string &path, int)
{
    return ReportOf(stores.aaf, stores.aaf.SaveAaf(path.c_str()));
}

Result WriteQck(const OutputStores &stores, const std::string &path, int)
{
    return ReportOf(stores.qck, stores.qck.SaveQck(path.c_str()));
}

Result WriteNum(const OutputStores &stores, const std::string &path, int)
{
    return ReportOf(stores.aaf, stores.aaf.SaveLines(path.c_str(), kNumLines));
}

Result WriteCsv(const OutputStores &stores, const std::string &path, int)
{
    return ReportOf(stores.aaf, stores.aaf.SaveLines(path.c_str(), kCsvLines));
}

Result WriteHor(const OutputStores &stores, const std::string &path, int code_page)
{
    return WriteMorinusFolder(stores.aaf, path, code_page);
}

}  // namespace

// The order of the rows matters: the window uses its chosen target item as an index into them, and
// FormatOf falls back on the first. The empty extension of "hor" makes OutputNames::Claim treat
// that output as a folder.
const std::array<TargetFormat, 5> kTargetFormats = {{
    {Target::Aaf, "aaf", "AAF (MegaStar, AstroSys)", ".aaf", false, false, WriteAaf, kAafWritten},
    {Target::Qck, "qck", "QCK (Solar Fire, Janus, Kepler)", ".qck", false, true, WriteQck, kQckWritten},
    {Target::Num, "num", "NUM (Numerology)", ".num", false, false, WriteNum, kNumWritten},
    {Target::Csv, "csv", "CSV (Excel)", ".csv", false, false, WriteCsv, kCsvWritten},
    {Target::Hor, "hor", "HOR (Morinus, Valens)", "", true, false, WriteHor, kMorinusWritten},
}};

const TargetFormat &FormatOf(Target target)
{
    for (const TargetFormat &format : kTargetFormats) {
        if (format.target == target)
            return format;
    }
    return kTargetFormats[0];
}

const TargetFormat *TargetNamed(std::string_view name)
{
    for (const TargetFormat &format : kTargetFormats) {
        // The match is exact, case included: "csv" finds its row, "CSV" gives null.
        if (name == format.name)
            return &format;
    }
    return nullptr;
}

namespace {

Result WriteMorinusCharts(AAF &store, const std::string &folder, int code_page)
{
    MorinusFolderWriter writer(code_page);
    if (const Result opened = writer.Open(folder); !opened)
        return opened;
    store.Rewind();
    // The body runs before NextRecord is asked, so the store must hold at least one record;
    // WriteMorinusFolder checks that first.
    do {
        store.ParseRecord();
        writer.Write(store, FieldText(store.notes));
    } while (store.NextRecord());
    return writer.Finish();
}

}  // namespace

// A folder of the same name is never written into: its charts of an earlier
// run would stand beside this run's as if they were of it. The new folder
// is written beside it and takes its place only when every chart is in it.
Result WriteMorinusFolder(AAF &store, const std::string &folder, int code_page)
{
    // Checked before any folder is opened, so an empty store leaves an earlier folder as it was.
    if (!store.cursor())
        return Result::Failed(failure_text::kNoCharts);
    if (!files::DirectoryExists(folder.c_str()))
        return WriteMorinusCharts(store, folder, code_page);
    files::SafeOutputFolder replacement;
    if (const Result opened = replacement.Open(folder); !opened)
        return opened;
    // The charts go to the replacement's own path, not to `folder`. A failure returns before
    // Commit, the step that puts the new folder in place.
    if (const Result written = WriteMorinusCharts(store, replacement.path(), code_page); !written)
        return written;
    return replacement.Commit();
}
