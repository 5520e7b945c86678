// kelmora-convert with AAF databases written in UTF-8, with and without the
// byte-order mark: their texts reach every target in the run's code page,
// with "?" for a letter the page lacks. Python writes the inputs and judges
// the outputs with its own codecs and pickle.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"
#include "user_texts.h"

namespace {

namespace fs = std::filesystem;

// Central European and Cyrillic charts, and letters neither code page 1250
// nor 1251 holds ("中"; "€" both hold). Each record: surname, forename,
// place, country, notes.
constexpr char kCharts[] = R"(charts = [
    ('Kovács', 'Éva', 'Győr', 'Magyarország', 'Született Győrben'),
    ('Dvořák', 'Jiří', 'Plzeň', 'Česko', ''),
    ('Иванов', 'Пётр', 'Москва', 'Россия', 'Записано со слов матери'),
    ('Wiśniewska', 'Łucja 中', 'Łódź', 'Polska', '€ 中 zapisane'),
]
)";

// Writes plain.aaf and marked.aaf, the same records after the mark.
constexpr char kWriteInputs[] = R"(import sys, os
folder = sys.argv[1]
records = ''
for surname, forename, place, country, notes in charts:
    records += f'#A93:{surname},{forename},F,12.03.1975g,14:30,{place},{country}\r\n'
    records += '#B93:*,47N41,17E38,1he00,0\r\n'
    if notes:
        records += f'#ZNA:{notes}\r\n'
    records += '\r\n'
with open(os.path.join(folder, 'plain.aaf'), 'wb') as f:
    f.write(records.encode('utf-8'))
with open(os.path.join(folder, 'marked.aaf'), 'wb') as f:
    f.write(b'\xef\xbb\xbf' + records.encode('utf-8'))
)";

// For every output folder named "<input>_<code page>_<target>", checks that
// each text the target holds is there as the code page's bytes, "?" for
// each letter it lacks; Morinus charts, unpickled, hold the same letters.
// Prints every miss, and the number of charts that lose letters under each
// page.
constexpr char kJudge[] = R"(import sys, os, pickle
outputs = sys.argv[1]
held = {'aaf': (0, 1, 2, 3, 4), 'csv': (0, 1, 2, 3), 'qck': (0, 1, 2, 3), 'num': (0, 1, 4), 'hor': (0, 1, 2, 3, 4)}
for name in sorted(os.listdir(outputs)):
    _, page, target = name.split('_')
    codec = 'cp' + page
    folder = os.path.join(outputs, name)
    if target == 'hor':
        texts = []
        for root, _, files in os.walk(folder):
            for file in files:
                with open(os.path.join(root, file), 'rb') as f:
                    values = [pickle.load(f) for _ in range(27)]
                texts += [v for v in values if isinstance(v, str)]
        found = '\n'.join(texts)
    else:
        files = os.listdir(folder)
        with open(os.path.join(folder, files[0]), 'rb') as f:
            found = f.read()
    for chart in charts:
        for index in held[target]:
            text = chart[index]
            expected = text.encode(codec, 'replace')
            if target == 'hor':
                expected = expected.decode(codec)
            if expected not in found:
                print(name, 'lacks', repr(expected))
for page in ('1250', '1251'):
    lost = 0
    for chart in charts:
        try:
            ''.join(chart).encode('cp' + page)
        except UnicodeEncodeError:
            lost += 1
    print('lost', page, lost)
)";

TEST(Utf8AafInput, TextsReachEveryTargetInTheCodePage)
{
    ScratchFolder scratch;
    const fs::path &folder = scratch.path();
    if (!PythonAvailable(folder))
        GTEST_SKIP() << "python3 is not installed; Python's codecs write and judge these files";
    ASSERT_EQ(RunPython(std::string(kCharts) + kWriteInputs, {folder.string()}, folder), "");

    const fs::path outputs = folder / "outputs";
    std::vector<std::string> lost_lines;
    for (const char *input : {"plain", "marked"}) {
        for (const int code_page : {1250, 1251}) {
            for (const char *target : {"aaf", "qck", "num", "csv", "hor"}) {
                const std::string name = std::string(input) + "_" + std::to_string(code_page) + "_" + target;
                SCOPED_TRACE(name);
                const fs::path output = outputs / name;
                const ProgramOutcome run = RunProgram(
                    {KELMORA_CONVERT, "--quiet", "--to", target, "--code-page", std::to_string(code_page),
                     "--output-dir", output.string(), (folder / (std::string(input) + ".aaf")).string()},
                    folder);
                EXPECT_EQ(run.status, 0) << run.err;
                lost_lines.push_back(name + ": " + run.err);
            }
        }
    }

    const std::string judged = RunPython(std::string(kCharts) + kJudge, {outputs.string()}, folder);
    EXPECT_EQ(judged.find(" lacks "), std::string::npos) << judged;
    for (const std::string &line : lost_lines) {
        const std::string code_page = line.find("_1250_") != std::string::npos ? "1250" : "1251";
        const size_t counted = judged.find("lost " + code_page + " ");
        ASSERT_NE(counted, std::string::npos) << judged;
        const long long charts = std::stoll(judged.substr(counted + 10));
        EXPECT_NE(line.find(message_text::LostCharacters(charts, std::stoi(code_page))), std::string::npos) << line;
    }
}

}  // namespace
