#pragma once
// The words of the findings, apart from the other texts a user sees
// (user_texts.h) since only the review uses them. Texts are UTF-8.

#include <string>

#include "finding.h"

namespace finding_text {

// "name", "clock time": how the report's field column and the findings name a field.
const char *FieldName(ChartField field);

// The kind of a check, as the chart listing shows it: "impossible date".
const char *CheckName(CheckKind kind);

// "QCK: 312 charts lost their notes", "Check: 3 charts have an impossible date".
std::string SummaryLine(const std::string &target_name, FindingKind kind, ChartField field, int detail,
                        long long count);

// "notes not kept: QCK has no notes", "sex not kept: QCK has none".
std::string NotKept(ChartField field, const std::string &before, const std::string &target_name);
// "name cut to 23 characters: 'Kovács-Horváth, Éva Mária' → 'Kovács-Horváth,Éva Mári'".
std::string Cut(ChartField field, int kept, const std::string &before, const std::string &after);
// "'ő' written as '?': code page 1250 has no such letter".
std::string LetterReplaced(const std::string &letters, int code_page);
// "clock time 10:48:35 written as 10:49".
std::string Changed(ChartField field, const std::string &before, const std::string &after);
// "duplicate of record 12 of clients.aaf", "possible duplicate of ...".
std::string DuplicateOf(const std::string &earlier, bool certain);

}  // namespace finding_text

namespace finding_text {
// A check, with the doubtful value as the input held it: "impossible date:
// 30.02.1985", "empty name".
std::string Check(CheckKind kind, const std::string &value);
}  // namespace finding_text
