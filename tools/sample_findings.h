/*
 * Builds, from fixed texts, the run result that both screenshot programs hand to a FindingsDialog.
 * Charts and findings go in by turns: AddChart names a chart, and the Add calls after it carry
 * that chart's findings. No database is read or converted for it.
 */
#pragma once
// The findings the pictures of the findings dialog show: those of a QCK run
// over charts like the samples', worded as a run words them.

#include "finding_text.h"
#include "review.h"

// `folder` is joined to the file names as it stands, so it must end with a separator.
inline RunFindings SampleFindings(const std::string &folder)
{
    RunFindings findings;
    findings.SetTargetName("QCK");
    findings.KeepDetails(true);
    const std::string clients = folder + "klienci_krakow.aaf";
    auto not_kept = [&findings](ChartField field, const std::string &before) {
        findings.Add({FindingKind::NotKept, field, 0, before, "", finding_text::NotKept(field, before, "QCK")});
    };
    findings.AddChart({clients, "1", "Szymańska, Zofia"});
    not_kept(ChartField::Sex, "F");
    findings.AddChart({clients, "2", "Horváth, Péter"});
    not_kept(ChartField::Sex, "M");
    not_kept(ChartField::Notes, "born during a summer storm");
    findings.AddChart({clients, "3", "Černá, Božena"});
    not_kept(ChartField::Sex, "F");
    const std::string long_name = "Kovács-Horváth, Éva Mária";
    const std::string cut_name = "Kovács-Horváth,Éva Mári";
    findings.AddChart({folder + "workshop 2023.aaf", "4", long_name});
    // The 23 counts characters, not UTF-8 bytes: without the space after its comma the name has
    // 24, so the last letter goes.
    findings.Add({FindingKind::Cut, ChartField::Name, 23, long_name, cut_name,
                  finding_text::Cut(ChartField::Name, 23, long_name, cut_name)});
    not_kept(ChartField::Sex, "F");
    findings.AddChart({folder + "workshop 2023.aaf", "7", "Szymańska, Zofia"});
    not_kept(ChartField::Sex, "F");
    findings.Add({FindingKind::Duplicate, ChartField::Name, 0, "Szymańska, Zofia", "",
                  "duplicate of record 1 of klienci_krakow.aaf"});
    findings.AddChart({folder + "workshop 2023.aaf", "9", "Nowak, Łucja"});
    // For a Check finding the number carries the CheckKind instead of a length.
    findings.Add({FindingKind::Check, ChartField::Date, static_cast<int>(CheckKind::ImpossibleDate), "31.04.1988",
                  "", "impossible date 31.04.1988, written as 30.04.1988"});
    return findings;
}
