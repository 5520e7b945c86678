// kelmora-convert with Morinus chart files and folders as inputs: how they are
// told from Talmiron files, grouped into units, and brought back from a
// Morinus folder that Kelmora wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aaf.h"
#include "chart.h"
#include "engine.h"
#include "line_formats.h"
#include "qck.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The path is wrapped in std::string first because + cannot join two C strings.
std::string Data(const std::string &name)
{
    return std::string(KELMORA_TEST_DATA) + "/" + name;
}

// The samples folder lies two levels above the test data, so the path climbs with "/../../"
// instead of needing a macro of its own.
std::string Sample(const std::string &name)
{
    return std::string(KELMORA_TEST_DATA) + "/../../samples/" + name;
}

// Each test gets its own scratch folder: inputs are written into it, Convert runs the real program
// on them, and results land in its "out" subfolder, which SetUp makes beforehand. Tests judge a
// run by its exit status, its two output streams and the files it left. A test that converts more
// than once into the same folder empties it between runs when it looks at names or counts, since
// OutputNames cannot tell one run's files from another's.
class MorinusInput : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "out");
        output = (folder / "out").string();
    }

    ProgramOutcome Convert(const std::vector<std::string> &arguments) const
    {
        std::vector<std::string> argv = {KELMORA_CONVERT, "--quiet"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunProgram(argv, folder);
    }

    // Morinus chart files written by Python's pickle (protocol 2), one per
    // name: a woman born in Budapest.
    void WriteMorinusFiles(const std::vector<std::pair<fs::path, std::string>> &files) const
    {
        // PrintToString puts the path in double quotes and escapes backslashes, which Python reads
        // as a string literal too. The name goes between single quotes as it is, so it must hold
        // neither a quote nor a backslash.
        std::string script = "import pickle, sys\nfiles = [\n";
        for (const auto &[path, name] : files)
            script += "    (" + testing::PrintToString(path.string()) + ", '" + name + "'),\n";
        // Each value is dumped as a pickle of its own, so a file is a row of 27 pickles, and their
        // order alone gives them meaning. The second one is the sex: False here for a woman, True
        // in the script further down, whose charts come out as M.
        script +=
            "]\n"
            "for path, name in files:\n"
            "    with open(path, 'wb') as f:\n"
            "        for v in [name, False, 0, False, 1980, 2, 29, 5, 0, 0, 0, 0, True, 1, 0, False,\n"
            "                  'Budapest (Hungary)', 19, 4, 0, True, 47, 30, 0, True, 100, '']:\n"
            "            pickle.dump(v, f, protocol=2)\n";
        // The script prints nothing, so any output means it went wrong. ASSERT_EQ can only stand
        // in a function returning void, which is why this helper returns nothing.
        ASSERT_EQ(RunPython(script, {}, folder), "");
    }

    std::vector<std::string> OutputNames() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(output))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before tests address
        // them by index. Subfolders are listed as well, but not entered.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The first CSV field of each line: the surname.
    static std::vector<std::string> Surnames(const fs::path &csv)
    {
        std::vector<std::string> surnames;
        const std::string content = ReadWholeFile(csv);
        // There is no step in the loop header because lines differ in length; the body moves "at"
        // past each line. Empty content gives an empty list, and no line is skipped as a heading.
        for (size_t at = 0; at < content.size();) {
            const size_t line_end = content.find("\r\n", at);
            const std::string line = content.substr(at, line_end - at);
            surnames.push_back(line.substr(0, line.find(',')));
            // A last line without "\r\n" ends the loop here. Adding 2 to npos would wrap round to
            // 1 and read the content again from its second byte.
            at = line_end == std::string::npos ? content.size() : line_end + 2;
        }
        return surnames;
    }

    ScratchFolder scratch;
    // A reference into scratch, so scratch must stay declared above it: members are initialized in
    // the order of their declaration.
    const fs::path &folder = scratch.path();
    std::string output;
};

// Talmiron and Morinus files in one list, and folders of either kind.
TEST_F(MorinusInput, ChartFilesAreToldApartAndGroupedIntoUnits)
{
    if (!PythonAvailable(folder))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes these fixtures";
    const fs::path charts = folder / "Charts 2023";
    const fs::path empty = folder / "empty";
    fs::create_directories(charts / "deeper");
    fs::create_directories(empty);
    // Only the top level of "Charts 2023" and its chart extension count, in either letter case:
    // "Eva Deeper" and "Eva Text" must not turn up in any output. A.hor is written after b.HOR but
    // holds Fold1, so the expected order Fold1, Fold2 comes from the file names.
    WriteMorinusFiles({{folder / "m1.hor", "Eva Mor1"},
                       {folder / "m2.hor", "Eva Mor2"},
                       {charts / "b.HOR", "Eva Fold2"},
                       {charts / "A.hor", "Eva Fold1"},
                       {charts / "deeper" / "c.hor", "Eva Deeper"},
                       {charts / "notes.txt", "Eva Text"}});
    fs::copy_file(Data("run_talmiron_a.hor"), charts / "talmiron.hor");
    // Names that sort the Talmiron files between the Morinus ones.
    fs::copy_file(Data("run_talmiron_a.hor"), folder / "l_talmiron.hor");
    fs::copy_file(Data("run_talmiron_b.hor"), folder / "m15.hor");
    fs::copy_file(Data("run_talmiron_bad.hor"), charts / "z.hor");
    fs::copy_file(Data("run_talmiron_bad.hor"), empty / "bad.hor");
    // The list is out of order on purpose: m15, m2, l_talmiron, m1 must come out as l_talmiron,
    // m1, m15, m2. "m1.hor" precedes "m15.hor" because "." sorts before "5". The empty folder is
    // given with a trailing slash, which the message about it must not show.
    const std::vector<std::string> inputs = {(folder / "m15.hor").string(), (folder / "m2.hor").string(),
                                             (folder / "l_talmiron.hor").string(), (folder / "m1.hor").string(),
                                             Data("run_talmiron_bad.hor"), charts.string(), empty.string() + "/"};

    std::vector<std::string> arguments = {"--to", "csv", "--output-dir", output};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    const ProgramOutcome separate = Convert(arguments);
    // Inputs that were passed over make the status 1, even though the rest were converted and
    // written.
    EXPECT_EQ(separate.status, 1);
    const std::vector<std::string> names = OutputNames();
    // One file for the folder, one for the loose Morinus charts and one for the loose Talmiron
    // charts. Sorted by bytes, "C" comes before "m" and "m" before "t", which fixes the indexes
    // below.
    ASSERT_EQ(names.size(), 3u) << separate.out << separate.err;
    EXPECT_EQ(names[0], "Charts 2023.csv");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    ASSERT_EQ(names[1].rfind("morinus", 0), 0u);
    ASSERT_EQ(names[2].rfind("talmiron", 0), 0u);
    // 7 and 8 are the lengths of "morinus" and "talmiron". What is left is the number and the
    // extension, so "morinus5.csv" would pair with "talmiron5.csv".
    EXPECT_EQ(names[1].substr(7), names[2].substr(8)) << "one unit number for both";
    EXPECT_EQ(Surnames(fs::path(output) / names[1]), (std::vector<std::string>{"Mor1", "Mor2"}));
    // The literal is split after \xE1 because a hex escape takes in every hex digit that follows,
    // and the "c" of "cs" is one.
    EXPECT_EQ(Surnames(fs::path(output) / names[2]), (std::vector<std::string>{"Kov\xE1" "cs", "Nowak"}));
    // A folder is one unit whatever its files are: the Talmiron chart shares this CSV with the
    // Morinus ones, in the order of the file names.
    EXPECT_EQ(Surnames(fs::path(output) / names[0]), (std::vector<std::string>{"Fold1", "Fold2", "Kov\xE1" "cs"}));
    // Passed over: the bad file of the list, the bad file in the folder, and
    // the folder without a chart, whose bad file is named too.
    for (const std::string &line :
         {"Passed over " + Data("run_talmiron_bad.hor") + ": not a Morinus chart file\n",
          "Passed over " + (charts / "z.hor").string() + ": not a Morinus chart file\n",
          "Passed over " + (empty / "bad.hor").string() + ": not a Morinus chart file\n",
          "Passed over " + empty.string() + ": no chart files\n"})
        EXPECT_NE(separate.err.find(line), std::string::npos) << line << separate.err;

    // Without this the three files of the first run would still be there, and the check for a
    // single output would fail.
    fs::remove_all(output);
    fs::create_directories(output);
    arguments.insert(arguments.begin(), "--all-in-one");
    const ProgramOutcome all_in_one = Convert(arguments);
    EXPECT_EQ(all_in_one.status, 1);
    ASSERT_EQ(OutputNames().size(), 1u);
    const std::vector<std::string> surnames = Surnames(fs::path(output) / OutputNames()[0]);
    // Four charts from the loose files and three from the folder; inputs that were passed over add
    // no line.
    ASSERT_EQ(surnames.size(), 7u);
    // The chart files in list order, Talmiron and Morinus alike, then the folder.
    EXPECT_EQ(std::vector<std::string>(surnames.begin(), surnames.begin() + 4),
              (std::vector<std::string>{"Kov\xE1" "cs", "Mor1", "Nowak", "Mor2"}));
    EXPECT_EQ(std::vector<std::string>(surnames.begin() + 4, surnames.end()),
              (std::vector<std::string>{"Fold1", "Fold2", "Kov\xE1" "cs"}));
}

// Letters that the code page cannot hold are counted, and the run still
// succeeds; in a code page that holds them nothing is lost.
TEST_F(MorinusInput, LettersTheCodePageCannotHoldAreCounted)
{
    if (!PythonAvailable(folder))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes these fixtures";
    WriteMorinusFiles({{folder / "ivan.hor", "Иван Петров"}, {folder / "lucja.hor", "Łucja Nowak"}});
    // A Talmiron chart after the one that lost letters has lost none.
    fs::copy_file(Data("run_talmiron_a.hor"), folder / "j_talmiron.hor");
    const std::vector<std::string> inputs = {(folder / "ivan.hor").string(), (folder / "j_talmiron.hor").string(),
                                             (folder / "lucja.hor").string()};

    std::vector<std::string> arguments = {"--to", "csv", "--all-in-one", "--output-dir", output};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    const ProgramOutcome central = Convert(arguments);
    EXPECT_EQ(central.status, 0);
    // The count comes first; the findings' counts follow it.
    EXPECT_EQ(FirstLine(central.err), "1 chart held characters that code page 1250 cannot hold; each was written as \"?\".");
    EXPECT_NE(central.err.find("CSV: 1 chart had letters of its name written as '?'\n"), std::string::npos);
    EXPECT_NE(central.out.find("Successful conversion!"), std::string::npos);
    EXPECT_EQ(Surnames(fs::path(output) / OutputNames()[0]), (std::vector<std::string>{"??????", "Kov\xE1" "cs", "Nowak"}));

    fs::remove_all(output);
    fs::create_directories(output);
    arguments.insert(arguments.begin(), {"--code-page", "1251"});
    const ProgramOutcome cyrillic = Convert(arguments);
    EXPECT_EQ(cyrillic.status, 0);
    EXPECT_EQ(FirstLine(cyrillic.err), "1 chart held characters that code page 1251 cannot hold; each was written as \"?\".");
    EXPECT_EQ(Surnames(fs::path(output) / OutputNames()[0])[0], "\xCF\xE5\xF2\xF0\xEE\xE2");
}

// The caller owns the store. A failed load is recorded with EXPECT_TRUE, since ASSERT_TRUE cannot
// be used in a function that returns a value; the pointer is never null.
std::unique_ptr<AAF> LoadAaf(const fs::path &path)
{
    auto store = std::make_unique<AAF>();
    EXPECT_TRUE(store->Load(path.string().c_str())) << path;
    return store;
}

// Universal time in hours, the day left aside: what a chart's moment comes to.
double UniversalHours(const Chart &chart)
{
    // Code -1 marks local mean time, which follows the longitude at 15 degrees an hour, east
    // positive. At 30 degrees east, a clock time of 12.0 gives 10.0.
    if (chart.dst_code == -1)
        return chart.clock_time - chart.longitude / 15.0;
    // The zone is added, so zones east of Greenwich are negative: 14.5 with zone -1 and one hour
    // of daylight saving gives 12.5. The result is not wrapped into 0 to 24.
    return chart.clock_time + chart.zone - DaylightSavingHours(chart.dst_code);
}

// The key by which the round trip pairs its charts, and the label in its failure messages. A chart
// without a forename gets no leading space.
std::string ShownName(const Chart &chart)
{
    const std::string forename(ShownForename(FieldText(chart.forename)));
    return forename.empty() ? std::string(FieldText(chart.surname)) : forename + " " + std::string(FieldText(chart.surname));
}

// What Morinus keeps of the notes: a line feed for each line end and ";" for
// ",".
std::string MorinusNotes(const char *notes)
{
    std::string kept;
    for (const char *c = notes; *c; ++c) {
        // Only a carriage return directly before a line feed is dropped; a lone one is kept.
        // Reading c[1] stays within the string, as c is not yet at the terminator. "a,b\r\nc"
        // becomes "a;b\nc".
        if (*c == '\r' && c[1] == '\n')
            continue;
        kept += *c == ',' ? ';' : *c;
    }
    return kept;
}

// AAF -> Morinus folder -> AAF gives the same charts as AAF -> AAF, within
// what Morinus carries; the folder converts back in one step, beside the
// folder itself.
TEST_F(MorinusInput, AafChartsComeBackFromAMorinusFolder)
{
    for (const std::string &database : {Sample("klienci_krakow.aaf"), Data("run_clients.aaf"), Data("aaf_mixed.aaf")}) {
        SCOPED_TRACE(database);
        fs::remove_all(output);
        fs::create_directories(fs::path(output) / "direct");
        // The yardstick is the database after one AAF conversion, not the input itself, so changes
        // that writing AAF makes anyway are not blamed on Morinus. It goes into "direct" because
        // the returned file has the same name.
        ASSERT_EQ(Convert({"--to", "aaf", "--output-dir", output + "/direct", database}).status, 0);
        ASSERT_EQ(Convert({"--to", "hor", "--output-dir", output, database}).status, 0);
        const std::string stem = fs::path(database).stem().string();
        const ProgramOutcome back = Convert({"--to", "aaf", "--output-dir", output, (fs::path(output) / stem).string()});
        ASSERT_EQ(back.status, 0) << back.err;

        std::unique_ptr<AAF> original = LoadAaf(fs::path(output) / "direct" / (stem + ".aaf"));
        std::unique_ptr<AAF> returned = LoadAaf(fs::path(output) / (stem + ".aaf"));
        // The folder's files come in the order of their names.
        int charts = 0;
        // A loaded store already stands on its first record, so each record is parsed before
        // NextRecord moves on.
        do {
            original->ParseRecord();
            // Only the original's date parts are passed through WrittenDatePart; the returned ones
            // are compared just as they were parsed.
            for (int32_t *part : {&original->year, &original->month, &original->day})
                *part = WrittenDatePart(*part);
            bool found = false;
            // The two stores differ in order, so every original searches the returned store from
            // its start.
            returned->Rewind();
            do {
                returned->ParseRecord();
                // In a do-while loop, continue jumps to the condition, so NextRecord still runs
                // and the search goes on. Charts with the same name and date all meet the first
                // such record.
                if (ShownName(*returned) != ShownName(*original) || returned->year != original->year ||
                    returned->month != original->month || returned->day != original->day)
                    continue;
                found = true;
                // Morinus charts bring back E and F unchanged; any other value is expected as M.
                const char expected_sex = original->sex == 'E' ? 'E' : original->sex == 'F' ? 'F' : 'M';
                EXPECT_EQ(returned->sex, expected_sex) << ShownName(*original);
                EXPECT_EQ(returned->gregorian, original->gregorian) << ShownName(*original);
                EXPECT_EQ(returned->dst_code == -1, original->dst_code == -1) << ShownName(*original);
                // Clock, zone and daylight saving are compared by the moment they add up to, not
                // one by one: zone -1 with an hour of daylight saving equals zone -2 without. The
                // tolerance is one second of time here and one second of arc for the coordinates
                // below.
                EXPECT_NEAR(UniversalHours(*returned), UniversalHours(*original), 1.0 / 3600) << ShownName(*original);
                EXPECT_NEAR(returned->longitude, original->longitude, 1.0 / 3600) << ShownName(*original);
                EXPECT_NEAR(returned->latitude, original->latitude, 1.0 / 3600) << ShownName(*original);
                EXPECT_EQ(std::string(FieldText(returned->place)), std::string(FieldText(original->place)));
                EXPECT_EQ(std::string(FieldText(returned->country)), std::string(FieldText(original->country)));
                EXPECT_EQ(MorinusNotes(returned->notes), MorinusNotes(original->notes)) << ShownName(*original);
            } while (!found && returned->NextRecord());
            EXPECT_TRUE(found) << ShownName(*original) << " did not come back";
            ++charts;
        } while (original->NextRecord());
        // Guards against a pass in which no chart was compared.
        EXPECT_GT(charts, 0);

        // A folder beside its own conversion keeps its name for itself.
        ASSERT_EQ(Convert({"--to", "hor", "--output-dir", output, (fs::path(output) / stem).string()}).status, 0);
        EXPECT_TRUE(fs::is_directory(fs::path(output) / (stem + "_2")));
    }
}

// Names and places as Morinus users write them: "London, GBR" splits into
// place and country, and no comma is left to split an AAF, QCK or CSV field.
TEST_F(MorinusInput, PlacesWithCommasSplitIntoPlaceAndCountry)
{
    if (!PythonAvailable(folder))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes these fixtures";
    struct Expected {
        const char *surname, *forename, *place, *country;
    };
    // In the order of the files a.hor, b.hor and c.hor. A comma in the name puts the surname
    // first; the last comma of a place, or its brackets, sets off the country. Commas left after
    // that become semicolons, as in "Seattle; WA".
    const Expected expected[] = {
        {"Doe", "John; Jr.", "London", "GBR"},
        {"Lee", "Ann", "Seattle; WA", "USA"},
        {"Rossi", "Mario", "Rome", "Lazio; Italy"},
    };
    const fs::path charts = folder / "charts";
    fs::create_directories(charts);
    // Protocol 4 here against protocol 2 in WriteMorinusFiles, so the program has to read both.
    // The commas in the notes must survive in the AAF.
    const std::string script =
        "import pickle, sys\n"
        "charts = [('a.hor', 'Doe, John, Jr.', 'London, GBR'), ('b.hor', 'Ann Lee', 'Seattle, WA, USA'),\n"
        "          ('c.hor', 'Mario Rossi', 'Rome (Lazio, Italy)')]\n"
        "for file, name, place in charts:\n"
        "    with open(sys.argv[1] + '/' + file, 'wb') as f:\n"
        "        for v in [name, True, 0, False, 1980, 2, 29, 5, 0, 0, 0, 0, True, 1, 0, False,\n"
        "                  place, 19, 4, 0, True, 47, 30, 0, True, 100, '#note: born, they say, at dawn']:\n"
        "            pickle.dump(v, f, protocol=4)\n";
    ASSERT_EQ(RunPython(script, {charts.string()}, folder), "");

    for (const char *target : {"aaf", "qck", "csv"})
        ASSERT_EQ(Convert({"--to", target, "--output-dir", output, charts.string()}).status, 0) << target;

    std::unique_ptr<AAF> aaf = LoadAaf(fs::path(output) / "charts.aaf");
    QCK qck;
    ASSERT_TRUE(qck.Load((fs::path(output) / "charts.qck").string().c_str()));
    const std::string csv = ReadWholeFile(fs::path(output) / "charts.csv");
    size_t csv_line = 0;
    // The AAF store, the QCK store and the CSV text advance together, one chart a turn, so all
    // three must keep the order of the files.
    for (const Expected &chart : expected) {
        SCOPED_TRACE(chart.surname);
        aaf->ParseRecord();
        EXPECT_EQ(FieldText(aaf->surname), chart.surname);
        EXPECT_EQ(FieldText(aaf->forename), chart.forename);
        EXPECT_EQ(FieldText(aaf->place), chart.place);
        EXPECT_EQ(FieldText(aaf->country), chart.country);
        EXPECT_STREQ(aaf->notes, "#note: born, they say, at dawn");
        aaf->NextRecord();

        qck.ParseRecord();
        EXPECT_EQ(FieldText(qck.surname), chart.surname);
        EXPECT_EQ(FieldText(qck.forename), chart.forename);
        EXPECT_EQ(FieldText(qck.place), chart.place);
        EXPECT_EQ(FieldText(qck.country), chart.country);
        qck.NextRecord();

        const size_t line_end = csv.find("\r\n", csv_line);
        // A result of 0 means the line begins with this text, for the first chart "Doe,John;
        // Jr.,M,1980.02.29,g,".
        EXPECT_EQ(csv.substr(csv_line, line_end - csv_line).find(std::string(chart.surname) + "," + chart.forename + ",M,1980.02.29,g,"), 0u);
        EXPECT_NE(csv.substr(csv_line, line_end - csv_line).find(std::string(",") + chart.place + "," + chart.country), std::string::npos);
        csv_line = line_end + 2;
    }

    // Through AAF and back, the country comes back in its brackets.
    ASSERT_EQ(Convert({"--to", "hor", "--output-dir", output, (fs::path(output) / "charts.aaf").string()}).status, 0);
    int londons = 0;
    // In pickle's text protocol "." ends the value before, "V" opens a string and a line feed
    // closes it. The pattern therefore matches the place as a whole value, not as part of a longer
    // one.
    for (const fs::directory_entry &entry : fs::directory_iterator(fs::path(output) / "charts"))
        londons += ReadWholeFile(entry.path()).find(".VLondon (GBR)\n") != std::string::npos;
    EXPECT_EQ(londons, 1);
}

// A Morinus chart as Morinus users save them, and what every target must
// hold of it: its names (code page 1250), its notes in AAF and NUM, and,
// converted back into a Morinus folder, its name and notes items as Python's
// pickle reads them (JSON, as json.dumps writes them).
struct MorinusTextCase {
    const char *file;
    const char *name_item, *notes_item;   // Python literals
    const char *surname, *forename;
    const char *notes;
    const char *name_back, *notes_back;
};

const MorinusTextCase kMorinusTextCases[] = {
    // Plain notes become comment lines, an empty line too, and come back
    // plain; a line with a tag of its own keeps it.
    {"a.hor", "'Juan P\u00e9rez'", "'Asesino y pederasta.'", "P\xE9rez", "Juan", "#COM:Asesino y pederasta.",
     R"("Juan P\u00e9rez")", R"("Asesino y pederasta.")"},
    {"b.hor", "'Ann Lee'", "'line one\\n\\nline three'", "Lee", "Ann", "#COM:line one\r\n#COM:\r\n#COM:line three",
     R"("Ann Lee")", R"("line one\n\nline three")"},
    {"c.hor", "'Eva Kiss'", "'#ZNAM:tagged\\r\\nplain\\n'", "Kiss", "Eva", "#ZNAM:tagged\r\n#COM:plain\r\n#COM:",
     R"("Eva Kiss")", R"("#ZNAM:tagged\nplain\n")"},
    // A generational suffix stays with the surname.
    {"d.hor", "'Alexander Christopher Vanderbilt-Montgomery III'", "''", "Vanderbilt-Montgomery III",
     "Alexander Christopher", "", R"("Alexander Christopher Vanderbilt-Montgomery III")", R"("")"},
    {"e.hor", "'Martin Luther King Jr.'", "''", "King Jr.", "Martin Luther", "", R"("Martin Luther King Jr.")",
     R"("")"},
    {"f.hor", "'Ede Sr'", "''", "Ede Sr", "", "", R"("Ede Sr")", R"("")"},
    // Without a name, the file's name is the name, split as one.
    {"Mars.hor", "'  '", "''", "Mars", "", "", R"("Mars")", R"("")"},
    {"Venus EF1.hor", "''", "''", "EF1", "Venus", "", R"("Venus EF1")", R"("")"},
};

std::string WithLineEnds(std::string text, const std::string &line_end)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + line_end.size()))
        text.replace(at, 2, line_end);
    return text;
}

// The records of a line format's output, each read by `read`, in order.
template <typename Read>
void ForEachLine(const fs::path &path, Read read)
{
    const std::string content = ReadWholeFile(path);
    std::vector<std::string> lines = Split(content, "\r\n");
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i)
        read(i, lines[i]);
}

// Each case pickled by Python, converted to every target and read back by
// the target's reader; the Morinus folder by Python's pickle.
TEST_F(MorinusInput, NamesAndNotesReachEveryTargetWhole)
{
    if (!PythonAvailable(folder))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes and judges these charts";
    const fs::path charts = folder / "charts";
    fs::create_directories(charts);
    std::string script = "import pickle, sys\ncharts = [\n";
    for (const MorinusTextCase &chart : kMorinusTextCases)
        script += std::string("    ('") + chart.file + "', " + chart.name_item + ", " + chart.notes_item + "),\n";
    script +=
        "]\n"
        "for file, name, notes in charts:\n"
        "    with open(sys.argv[1] + '/' + file, 'wb') as f:\n"
        "        for v in [name, True, 0, False, 1980, 2, 29, 5, 0, 0, 0, 0, True, 1, 0, False,\n"
        "                  'Budapest (Hungary)', 19, 4, 0, True, 47, 30, 0, True, 100, notes]:\n"
        "            pickle.dump(v, f, protocol=0)\n";
    ASSERT_EQ(RunPython(script, {charts.string()}, folder), "");
    for (const char *target : {"aaf", "qck", "csv", "num", "hor"})
        ASSERT_EQ(Convert({"--to", target, "--output-dir", output, charts.string()}).status, 0) << target;

    // The folder's files come in the order of their names, letter case aside.
    std::vector<const MorinusTextCase *> in_order;
    for (const MorinusTextCase &chart : kMorinusTextCases)
        in_order.push_back(&chart);
    std::stable_sort(in_order.begin(), in_order.end(), [](const MorinusTextCase *a, const MorinusTextCase *b) {
        return ListedBefore(a->file, b->file);
    });

    std::unique_ptr<AAF> aaf = LoadAaf(fs::path(output) / "charts.aaf");
    QCK qck;
    ASSERT_TRUE(qck.Load((fs::path(output) / "charts.qck").string().c_str()));
    for (const MorinusTextCase *chart : in_order) {
        SCOPED_TRACE(chart->file);
        aaf->ParseRecord();
        EXPECT_EQ(FieldText(aaf->surname), chart->surname);
        EXPECT_EQ(FieldText(aaf->forename), chart->forename);
        EXPECT_STREQ(aaf->notes, chart->notes);
        aaf->NextRecord();
        // QCK keeps 23 characters of "surname,forename".
        qck.ParseRecord();
        const std::string two_fields = std::string(chart->surname) + (*chart->forename ? "," : "") + chart->forename;
        std::string qck_name(FieldText(qck.surname));
        if (*qck.forename)
            qck_name += "," + std::string(FieldText(qck.forename));
        EXPECT_EQ(qck_name, two_fields.substr(0, 23));
        qck.NextRecord();
    }
    ForEachLine(fs::path(output) / "charts.csv", [&](size_t i, const std::string &line) {
        SCOPED_TRACE(in_order[i]->file);
        Chart chart{};
        ReadCsvLine(line, chart);
        EXPECT_EQ(FieldText(chart.surname), in_order[i]->surname);
        EXPECT_EQ(FieldText(chart.forename), in_order[i]->forename);
    });
    ForEachLine(fs::path(output) / "charts.num", [&](size_t i, const std::string &line) {
        SCOPED_TRACE(in_order[i]->file);
        Chart chart{};
        char notes[kNotesSize] = {};
        ReadNumLine(line, chart, notes);
        const std::string forename = in_order[i]->forename;
        EXPECT_EQ(FieldText(chart.surname), (forename.empty() ? "" : forename + " ") + in_order[i]->surname);
        EXPECT_EQ(std::string(notes), WithLineEnds(in_order[i]->notes, "\v"));
    });

    std::vector<std::string> expected;
    for (const MorinusTextCase &chart : kMorinusTextCases)
        expected.push_back(std::string(chart.name_back) + " " + chart.notes_back);
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> judged = MorinusItemsByPython(fs::path(output) / "charts", "0, 26", folder);
    EXPECT_EQ(judged, expected);
}

}  // namespace
