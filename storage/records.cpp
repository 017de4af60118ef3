/*
 * Converts the high-score tables to and from their file bytes, builds the defaults, and finds and
 * fills a result's place. Places count from 1 while indexes count from 0, and the search relies on
 * each table being sorted best first.
 */
#include "storage/records.h"

#include "storage/little_endian.h"

namespace gw {

namespace {

constexpr std::string_view kAnonymous = "Anonymous";

// Place 1 gets 3000 and place 10 gets 300.
std::int32_t DefaultScore(int place) {
    return 3300 - 300 * place;
}

}  // namespace

RecordsBytes ToBytes(const TRecords& records) {
    RecordsBytes b{};
    std::size_t at = 0;
    for (const TRecordTable& table : records) {
        for (const TRecordEntry& e : table) {
            // An entry is a length byte, ten characters at 1..10, the padding at 11 and the score
            // at 12..15.
            PutShortString(b, at, e.Name);
            b[at + 11] = e.Padding;
            PutLittleI32(b, at + 12, e.Score);
            at += kRecordEntryBytes;
        }
    }
    return b;
}

TRecords RecordsFromBytes(const RecordsBytes& bytes) {
    TRecords records;
    std::size_t at = 0;
    for (TRecordTable& table : records) {
        for (TRecordEntry& e : table) {
            GetShortString(bytes, at, e.Name);
            e.Padding = bytes[at + 11];
            e.Score = GetLittleI32(bytes, at + 12);
            at += kRecordEntryBytes;
        }
    }
    return records;
}

TRecords DefaultRecords() {
    TRecords records;
    for (int t = 1; t <= kRecordTables; ++t) {
        // Ten characters without a terminator, so sizeof is the text length and fills the name
        // exactly.
        const char name[] = {'A', 'n', 'o', 'n', 'y', 'm', 'o', 'u', 's', static_cast<char>('0' + t)};
        for (int place = 1; place <= kRecordPlaces; ++place) {
            TRecordEntry& e = records[t - 1][place - 1];
            e.Name.Assign(std::string_view(name, sizeof name));
            e.Score = DefaultScore(place);
        }
    }
    return records;
}

void ClearTable(TRecordTable& table) {
    for (int place = 1; place <= kRecordPlaces; ++place) {
        table[place - 1].Name.Assign(kAnonymous);
        table[place - 1].Score = DefaultScore(place);
    }
}

std::optional<int> PlaceInTable(const TRecordTable& table, std::int32_t score) {
    std::optional<int> place;
    // Runs from worst to best, so the last hit is the best place. Against the defaults 2800 gets
    // place 2, and 2700 only ties there and gets place 3.
    for (int n = kRecordPlaces; n >= 1; --n) {
        if (table[n - 1].Score < score) place = n;
    }
    return place;
}

void EnterIntoTable(TRecordTable& table, int place, std::string_view name, std::int32_t score) {
    if (place < 1 || place > kRecordPlaces) return;
    // Starts at the bottom so that each entry is copied before it is overwritten.
    for (int n = kRecordPlaces; n > place; --n) table[n - 1] = table[n - 2];
    table[place - 1].Name.Assign(name);
    table[place - 1].Score = score;
}

}  // namespace gw
