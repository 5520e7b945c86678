#pragma once
// A run's report with findings, for the tests of the closing message: a QCK
// run that could not keep a chart's notes and sex.

#include "engine.h"
#include "finding_text.h"

// "Successful conversion!" when `succeeded`, else an input passed over; the
// findings' summary lines are kFindingsSummary.
inline RunReport ReportWithFindings(bool succeeded = true)
{
    RunReport report;
    report.started = true;
    report.written.push_back({"out/clients.qck", 1});
    if (!succeeded)
        report.skipped.push_back(Result::Failed("not an AAF database").About("noise.aaf"));
    report.findings.SetTargetName("QCK");
    report.findings.KeepDetails(true);
    report.findings.AddChart({"clients.aaf", "1", "Kovács, Éva"});
    report.findings.Add({FindingKind::NotKept, ChartField::Notes, 0, "first visit", "",
                         finding_text::NotKept(ChartField::Notes, "first visit", "QCK")});
    report.findings.Add(
        {FindingKind::NotKept, ChartField::Sex, 0, "F", "", finding_text::NotKept(ChartField::Sex, "F", "QCK")});
    return report;
}

// In the summary's order: the fields as a report lists them.
inline constexpr char kFindingsSummary[] = "QCK: 1 chart lost its sex\nQCK: 1 chart lost its notes";

// Findings of every kind the findings dialogs tell apart, of five charts of
// two inputs, in this order: record 12 of clients.aaf, not kept; record 3,
// kept in another form; record 5, a check and a zone; record 1 of
// family.qck, a duplicate of record 5 whose name is in other letters.
inline RunFindings FindingsOfEveryKind()
{
    RunFindings findings;
    findings.SetTargetName("QCK");
    findings.KeepDetails(true);
    findings.AddChart({"/charts/clients.aaf", "12", "Novák, Tomáš"});
    findings.Add({FindingKind::NotKept, ChartField::Notes, 0, "first visit", "",
                  finding_text::NotKept(ChartField::Notes, "first visit", "QCK")});
    findings.AddChart({"/charts/clients.aaf", "3", "Kovács, Éva"});
    findings.Add({FindingKind::OtherForm, ChartField::Zone, static_cast<int>(HeldForm::SavingInZone),
                  "UTC+01:00, daylight saving +1 h", "UTC+02:00",
                  "zone UTC+01:00, daylight saving +1 h written as UTC+02:00"});
    findings.AddChart({"/charts/clients.aaf", "5", "Müller, Anna"});
    findings.Add({FindingKind::Check, ChartField::Date, static_cast<int>(CheckKind::ImpossibleDate), "30.02.1970",
                  "", "impossible date 30.02.1970, written as 01.03.1970"});
    findings.Add({FindingKind::Check, ChartField::Zone, static_cast<int>(CheckKind::ZoneNotUsedThere), "UTC+01:00",
                  "", "Europe/Budapest used UTC+02:00 (CEST) at that moment"});
    findings.AddChart({"/charts/family.qck", "1", "MÜLLER, anna"});
    findings.Add({FindingKind::Duplicate, ChartField::Name, 0, "MÜLLER, anna", "",
                  "duplicate of record 5 of clients.aaf"});
    return findings;
}
