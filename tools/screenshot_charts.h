/*
 * Turns a table of UTF-8 client data into an AAF file. WriteClients fills the fields of one store
 * row by row, appends each row as a record and saves the file after the last, passing names and
 * places through InCodePage1250 on the way. The screenshot programs open the result with
 * ListingSettings{1250}, so the bytes written here and that setting have to agree.
 */
#pragma once
// The database the chart viewer's pictures show, written by the AAF store:
// a dozen invented clients, their names, places and notes in code page 1250.

#include <string>

#include "aaf.h"
#include "encodings.h"

namespace screenshot_charts {

// A UTF-8 text of Central European letters in code page 1250.
inline std::string InCodePage1250(const char *utf8)
{
    const UpperHalf &page = *CodePageUpperHalf(1250);
    std::string text;
    for (const auto *at = reinterpret_cast<const unsigned char *>(utf8); *at != 0;) {
        char32_t character = *at++;
        // Decodes two-byte sequences only: ń is C5 84, so 5 << 6 | 4 gives U+0144. Text must stay
        // below U+0800, as a longer sequence would be split wrongly. The test for 0 keeps a lead
        // byte at the end from carrying the loop past the terminator.
        if (character >= 0xC0 && *at != 0)
            character = ((character & 0x1F) << 6) | (*at++ & 0x3F);
        // A character the page lacks gives a negative result and becomes a question mark.
        const int byte = ByteOf(page, character);
        text += static_cast<char>(byte < 0 ? '?' : byte);
    }
    return text;
}

// Writes the database to `path`; false when it could not be written.
inline bool WriteClients(const std::string &path)
{
    struct Client {
        const char *surname, *forename;
        char sex;
        int day, month, year;
        // Hours with a decimal fraction: 21.75 is 21:45 and 6 + 5 / 60.0 is 6:05, where the .0
        // keeps the division from yielding 0.
        double clock_time;
        int dst_code;
        const char *place, *country;
        double latitude, longitude;
        const char *notes;
    };
    const Client clients[] = {
        {"Szymańska", "Zofia", 'F', 14, 2, 1962, 6 + 5 / 60.0, 0, "Kraków", "Poland", 50.05, 19.93, ""},
        {"Horváth", "Péter", 'M', 30, 7, 1990, 21.75, 60, "Pécs", "Hungary", 46.07, 18.23,
         "#ZNA:born during a summer storm"},
        {"Černá", "Božena", 'F', 1, 1, 2000, 0 + 1 / 60.0, 0, "Brno", "Czechia", 49.19, 16.61, ""},
        {"Kovács", "János", 'M', 20, 6, 1975, 8.25, 0, "Győr", "Hungary", 47.68, 17.63, ""},
        {"Nowak", "Łucja", 'F', 2, 11, 1988, 23 + 40 / 60.0, 0, "Łódź", "Poland", 51.77, 19.46,
         "#ZNA:time from her mother"},
        {"Dvořák", "Antonín", 'M', 8, 9, 1841, 12.0, -1, "Nelahozeves", "Czechia", 50.26, 14.30,
         "#ZNA:parish register, noon"},
        {"Tóth", "Ildikó", 'F', 7, 3, 1985, 14.5, 0, "Szeged", "Hungary", 46.25, 20.15, ""},
        {"Wiśniewski", "Paweł", 'M', 30, 4, 1979, 9.5, 60, "Gdańsk", "Poland", 54.35, 18.65, ""},
        {"Novák", "Tomáš", 'M', 23, 11, 1970, 6.25, 0, "Praha", "Czechia", 50.08, 14.42, ""},
        {"Farkas", "", '*', 12, 5, 1955, 5.5, 60, "Debrecen", "Hungary", 47.53, 21.63, ""},
        {"Procházková", "Hana", 'F', 17, 8, 1959, 9 + 28 / 60.0, 60, "Plzeň", "Czechia", 49.75, 13.38, ""},
        {"Zieliński", "Krzysztof", 'M', 5, 6, 1855, 10.8, 0, "Zielona Góra", "Poland", 51.94, 15.51, ""},
    };
    AAF store;
    for (const Client &client : clients) {
        store.ResetChart();
        CopyTextField(store.surname, kChartTextSize, InCodePage1250(client.surname).c_str());
        CopyTextField(store.forename, kChartTextSize, InCodePage1250(client.forename).c_str());
        CopyTextField(store.place, kChartTextSize, InCodePage1250(client.place).c_str());
        // Country and notes skip the conversion, so they have to stay ASCII in the table.
        CopyTextField(store.country, kChartTextSize, client.country);
        CopyTextField(store.notes, kNotesSize, client.notes);
        store.sex = client.sex;
        store.day = client.day;
        store.month = client.month;
        store.year = client.year;
        store.gregorian = 1;
        store.clock_time = client.clock_time;
        store.dst_code = client.dst_code;
        store.zone = -1.0;
        store.latitude = client.latitude;
        store.longitude = client.longitude;
        // A refused record returns before SaveAaf, so no partial database is saved.
        if (!store.AppendRecord())
            return false;
    }
    return store.SaveAaf(path.c_str());
}

}  // namespace screenshot_charts
