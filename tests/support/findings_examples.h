#pragma once
// A run's report with findings, for the tests of the closing message: a QCK
// run that could not keep a chart's notes and sex.

#include "conversion_run.h"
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
