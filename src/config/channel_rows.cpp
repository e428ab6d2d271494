// The grid's row commands on the record.
#include "config/channel_rows.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace z62 {

namespace {
bool IsChannel(int n) { return n >= kFirstChannel && n <= kLastChannel; }
}  // namespace

// Only the in-use bit is cleared, so the row's bytes stay as they were; numbers outside 1..16 are
// skipped and a repeated number just clears the same bit again.
void DeleteChannels(ConfigRecord& record, const std::vector<int>& channels) {
    for (int n : channels)
        if (IsChannel(n)) SetChannelUsed(record, n, false);
}

void SwapChannels(ConfigRecord& record, int a, int b) {
    if (!IsChannel(a) || !IsChannel(b) || a == b) return;
    std::swap(record.chInfor[a], record.chInfor[b]);
    const bool usedA = CheckChannelUsed(record, a);
    SetChannelUsed(record, a, CheckChannelUsed(record, b));
    SetChannelUsed(record, b, usedA);
}

std::vector<int> MoveChannels(ConfigRecord& record, std::vector<int> channels, int step) {
    // Sorting and dropping repeats lets each channel move only once and makes front() and back()
    // the lowest and highest, which the range check below relies on.
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    // An empty list, or a step other than -1 or +1, returns the sorted list with the record
    // unchanged.
    if (channels.empty() || (step != -1 && step != 1)) return channels;
    // Example: {2,3} with step -1 checks 1 and 3, then swaps 2 with 1 and 3 with 2, so old channel
    // 1 ends on 3 and {1,2} is returned; {1,2} with step -1 fails on 0 and moves nothing.
    if (!IsChannel(channels.front() + (step < 0 ? step : 0)) || !IsChannel(channels.back() + (step > 0 ? step : 0)) ||
        !IsChannel(channels.front()) || !IsChannel(channels.back()))
        return channels;
    // Moving up, the top channel goes first; moving down, the bottom one: a
    // block of neighbours then moves as one, its neighbour going round it.
    if (step < 0) {
        for (int& n : channels) {
            SwapChannels(record, n, n + step);
            n += step;
        }
    } else {
        for (auto it = channels.rbegin(); it != channels.rend(); ++it) {
            SwapChannels(record, *it, *it + step);
            *it += step;
        }
    }
    return channels;
}

std::vector<std::uint8_t> ChannelRowBytes(const ConfigRecord& record, const std::vector<int>& channels) {
    std::vector<std::uint8_t> bytes;
    for (int n : channels) {
        if (!IsChannel(n) || !CheckChannelUsed(record, n)) continue;
        // The row is copied as its raw bytes, so every field travels and the layout of ChInfor is
        // the format.
        const auto* row = reinterpret_cast<const std::uint8_t*>(&record.chInfor[n]);
        bytes.insert(bytes.end(), row, row + sizeof(ChInfor));
    }
    return bytes;
}

bool PlaceChannelRowBytes(ConfigRecord& record, int first, const std::vector<std::uint8_t>& bytes) {
    // All checks run before the first copy, so a false return leaves the record untouched.
    if (bytes.empty() || bytes.size() % sizeof(ChInfor) != 0 || !IsChannel(first)) return false;
    const int count = static_cast<int>(bytes.size() / sizeof(ChInfor));
    // Example: first 15 with 3 rows would reach channel 17, so nothing is placed.
    if (first + count - 1 > kLastChannel) return false;
    for (int i = 0; i < count; ++i) {
        std::memcpy(&record.chInfor[first + i], bytes.data() + static_cast<std::size_t>(i) * sizeof(ChInfor),
                    sizeof(ChInfor));
        SetChannelUsed(record, first + i, true);
    }
    return true;
}

}  // namespace z62
