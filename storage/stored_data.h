// What the game keeps of its data files for the whole run. The game's context
// owns one; the files are read into it at start-up and written from it.
#pragma once

#include <cstdint>

#include "storage/records.h"
#include "storage/settings.h"

namespace gw {

struct StoredData {
    TSettings Settings;      // live options, read by every screen
    TSettings EditSettings;  // the options screen's working copy
    TRecords Records = DefaultRecords();
    std::uint8_t DifficultyType = 1;  // 1..3, selects the table a result enters
    int RecordPlace = 0;              // 1..10 once a result has found its place
};

}  // namespace gw
