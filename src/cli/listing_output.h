#pragma once
// The chart listing as kelmora-convert --list prints it: aligned text for a
// reader, or CSV for a spreadsheet.

#include <cstdio>

class ChartListing;

// A header line, then for each input a line with its path, encoding and
// count, followed by its charts, one a line, the columns aligned.
void PrintListingText(const ChartListing &listing, std::FILE *out);

// A header line, then a line per chart with its input's encoding last;
// RFC 4180, lines ending in CR LF.
void PrintListingCsv(const ChartListing &listing, std::FILE *out);
