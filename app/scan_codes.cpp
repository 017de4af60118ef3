#include "app/scan_codes.h"

#include <utility>

namespace gw {
namespace {

ScanCodeTable Build() {
    ScanCodeTable t{};
    const std::pair<int, int> keys[] = {
        {1, 27},    {12, 189},  {13, 187},  {14, 8},    {15, 9},    {26, 219},  {27, 221},  {28, 13},
        {29, 162},  {39, 186},  {40, 222},  {41, 192},  {42, 160},  {43, 220},  {51, 188},  {52, 190},
        {53, 191},  {54, 161},  {55, 106},  {56, 164},  {57, 32},   {58, 20},   {69, 144},  {70, 145},
        {71, 103},  {72, 104},  {73, 105},  {74, 109},  {75, 100},  {76, 101},  {77, 102},  {78, 107},
        {79, 97},   {80, 98},   {81, 99},   {82, 96},   {83, 110},  {87, 122},  {88, 123},  {156, 13},
        {157, 163}, {181, 111}, {183, 42},  {184, 165}, {197, 19},  {199, 36},  {200, 38},  {201, 33},
        {203, 37},  {205, 39},  {207, 35},  {208, 40},  {209, 34},  {210, 45},  {211, 46},  {219, 91},
        {220, 92},  {221, 93},  {223, 95},
    };
    for (auto [scan, vk] : keys) t[scan] = static_cast<std::uint8_t>(vk);
    for (int i = 2; i <= 10; ++i) t[i] = static_cast<std::uint8_t>(49 + i - 2);
    t[11] = 48;
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int starts[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i) t[starts[r] + i] = static_cast<std::uint8_t>(rows[r][i]);
    for (int i = 0; i < 10; ++i) t[59 + i] = static_cast<std::uint8_t>(112 + i);
    return t;
}

}  // namespace

const ScanCodeTable& ScanCodeToVirtualKey() {
    static const ScanCodeTable table = Build();
    return table;
}

}  // namespace gw
