// The local high-score tables as kept in "data\records.dat": three tables (one
// per difficulty type) of ten 16-byte entries, best first, 480 bytes in all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "storage/short_string.h"

namespace gw {

struct TRecordEntry {
    TShortString<10> Name;
    std::uint8_t Padding = 0;  // carried along when entries move
    std::int32_t Score = 0;

    friend bool operator==(const TRecordEntry&, const TRecordEntry&) = default;
};

inline constexpr int kRecordTables = 3;
inline constexpr int kRecordPlaces = 10;

// Index 0 is place 1 (the best); tables are indexed by difficulty type - 1.
using TRecordTable = std::array<TRecordEntry, kRecordPlaces>;
using TRecords = std::array<TRecordTable, kRecordTables>;

inline constexpr std::size_t kRecordEntryBytes = 16;
inline constexpr std::size_t kRecordsBytes = kRecordEntryBytes * kRecordPlaces * kRecordTables;
using RecordsBytes = std::array<std::uint8_t, kRecordsBytes>;

RecordsBytes ToBytes(const TRecords& records);
TRecords RecordsFromBytes(const RecordsBytes& bytes);

// Table t holds "Anonymous<t>" ten times with 3000, 2700, ..., 300.
TRecords DefaultRecords();

// "Anonymous" without a digit and the default scores; the tenth name byte
// keeps what it held.
void ClearTable(TRecordTable& table);

// The best place whose score the given one beats (1..10), or none. An equal
// score never displaces an entry.
std::optional<int> PlaceInTable(const TRecordTable& table, std::int32_t score);

// Moves the entries from `place` down by one (the tenth is lost) and writes
// the name and score there. A place outside 1..10 changes nothing.
void EnterIntoTable(TRecordTable& table, int place, std::string_view name, std::int32_t score);

}  // namespace gw
