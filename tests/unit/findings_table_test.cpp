// The findings table both findings dialogs show: the kinds chosen, the text
// searched for in any letter case, the order of a column clicked, and the
// words around it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "findings_examples.h"
#include "window_session.h"
#include "encodings.h"

namespace {

// Each row shown as "input #record".
std::vector<std::string> Rows(const FindingsTable &table)
{
    std::vector<std::string> rows;
    for (size_t row = 0; row < table.row_count(); ++row)
        rows.push_back(table.Cell(row, 0) + " #" + table.Cell(row, 1));
    return rows;
}

class FindingsTableTest : public testing::Test {
protected:
    RunFindings findings = FindingsOfEveryKind();
    FindingsTable table{findings};
};

TEST_F(FindingsTableTest, ShowsEveryFindingInTheRunsOrderAtFirst)
{
    EXPECT_EQ(Rows(table), (std::vector<std::string>{"clients.aaf #12", "clients.aaf #3", "clients.aaf #5",
                                                     "clients.aaf #5", "family.qck #1"}));
    // The input as its file name, the whole path beside it; the rest as the
    // report has it.
    EXPECT_EQ(table.InputPath(4), "/charts/family.qck");
    EXPECT_EQ(table.Cell(1, 2), "Kovács, Éva");
    EXPECT_EQ(table.Cell(1, 3), "zone");
    EXPECT_EQ(table.Cell(1, 5), "UTC+02:00");
    EXPECT_EQ(table.Cell(9, 0), "") << "no such row";
    EXPECT_EQ(table.CountLine(), "5 findings");
    EXPECT_EQ(table.sort_column(), -1);
}

struct KindCase {
    FindingsShown shown;
    const char *item;
    std::vector<std::string> rows;
};

TEST_F(FindingsTableTest, ShowsTheKindsChosen)
{
    const KindCase cases[] = {
        {FindingsShown::All, "All findings (5)",
         {"clients.aaf #12", "clients.aaf #3", "clients.aaf #5", "clients.aaf #5", "family.qck #1"}},
        {FindingsShown::NotKept, "What the target could not keep (1)", {"clients.aaf #12"}},
        {FindingsShown::OtherForm, "Kept in another form (1)", {"clients.aaf #3"}},
        {FindingsShown::Checks, "Checks of doubtful data (1)", {"clients.aaf #5"}},
        {FindingsShown::Zones, "Zones (1)", {"clients.aaf #5"}},
        {FindingsShown::Duplicates, "Duplicates (1)", {"family.qck #1"}},
    };
    for (const KindCase &c : cases) {
        table.Show(c.shown);
        EXPECT_EQ(Rows(table), c.rows) << c.item;
        EXPECT_EQ(table.ShownItem(c.shown), c.item);
    }
    table.Show(FindingsShown::Zones);
    EXPECT_EQ(table.Cell(0, 6), "Europe/Budapest used UTC+02:00 (CEST) at that moment");
    EXPECT_EQ(table.CountLine(), "1 of 5 findings");
}

// The search looks in every column, the file name of the input among them,
// in any letter case, and with the kinds chosen.
TEST_F(FindingsTableTest, SearchesEveryColumnInAnyLetterCase)
{
    struct Case {
        const char *text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"müller", {"clients.aaf #5", "clients.aaf #5", "family.qck #1"}},
        {"FAMILY", {"family.qck #1"}},
        {"daylight SAVING", {"clients.aaf #3"}},
        {"record 5", {"family.qck #1"}},
        {"nobody", {}},
        {"", {"clients.aaf #12", "clients.aaf #3", "clients.aaf #5", "clients.aaf #5", "family.qck #1"}},
    };
    for (const Case &c : cases) {
        table.Search(c.text);
        EXPECT_EQ(Rows(table), c.rows) << c.text;
    }
    table.Search("Müller");
    table.Show(FindingsShown::Checks);
    EXPECT_EQ(Rows(table), std::vector<std::string>{"clients.aaf #5"});
    EXPECT_EQ(table.CountLine(), "1 of 5 findings");
}

// A click sorts by the column, a second one the other way round; records
// sort as numbers, texts without regard to letter case, and ties keep the
// order they had.
TEST_F(FindingsTableTest, SortsByTheColumnClicked)
{
    struct Case {
        int column;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {1, {"family.qck #1", "clients.aaf #3", "clients.aaf #5", "clients.aaf #5", "clients.aaf #12"}},
        {1, {"clients.aaf #12", "clients.aaf #5", "clients.aaf #5", "clients.aaf #3", "family.qck #1"}},
        {2, {"clients.aaf #3", "clients.aaf #5", "clients.aaf #5", "family.qck #1", "clients.aaf #12"}},
        {0, {"clients.aaf #3", "clients.aaf #5", "clients.aaf #5", "clients.aaf #12", "family.qck #1"}},
        {3, {"clients.aaf #5", "family.qck #1", "clients.aaf #12", "clients.aaf #3", "clients.aaf #5"}},
    };
    for (const Case &c : cases) {
        table.SortBy(c.column);
        EXPECT_EQ(Rows(table), c.rows) << c.column;
        EXPECT_EQ(table.sort_column(), c.column);
    }
    EXPECT_FALSE(table.sort_descending());
    table.SortBy(3);
    EXPECT_TRUE(table.sort_descending());
    // A filter keeps the order.
    table.Show(FindingsShown::Checks);
    table.Show(FindingsShown::All);
    EXPECT_EQ(Rows(table).front(), "clients.aaf #3");
}

TEST(LowerUtf8Letters, LowersTheLettersOfTheCodePages)
{
    struct Case {
        const char *text;
        const char *lowered;
    };
    const Case cases[] = {
        {"ABC xyz 123", "abc xyz 123"},
        {"ÁÉÍÓÖŐÚÜŰ", "áéíóöőúüű"},
        {"ŁÓDŹ ŻÓŁĆ ŃĘĄŚ", "łódź żółć ńęąś"},
        {"ČŘŠŽŤĎŇĚŮ", "čřšžťďňěů"},
        {"ĹĽĿ Ÿ İ", "ĺľŀ ÿ i"},
        {"ÐÞ × ß", "ðþ × ß"},
        {"КЛИЕНТЫ ЁЖ Ђ", "клиенты ёж ђ"},
        {"ΑΒΓ ΆΈΏ Σ", "αβγ άέώ σ"},
        {"\xFF stays", "\xFF stays"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LowerUtf8Letters(c.text), c.lowered) << c.text;
}

}  // namespace
