// Whole channels as the grid's row commands move them: a channel is its row
// of the record together with its in-use bit.
#pragma once

#include <cstdint>
#include <vector>

#include "config/config_record.h"

namespace z62 {

inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 16;

// Takes the channels out of use; their rows keep their bytes, as when the grid clears a channel.
void DeleteChannels(ConfigRecord& record, const std::vector<int>& channels);

// Swaps channels a and b, rows and in-use bits. Channels outside 1..16 change nothing.
void SwapChannels(ConfigRecord& record, int a, int b);

// Moves each of `channels` one place up (-1) or down (+1), its neighbour taking
// its place; nothing moves when one of them would leave 1..16. Returns the
// channels where they now are.
std::vector<int> MoveChannels(ConfigRecord& record, std::vector<int> channels, int step);

// The rows of the channels in use among `channels`, in order, as bytes: what the
// window carries on the clipboard between its own grids, every field included.
std::vector<std::uint8_t> ChannelRowBytes(const ConfigRecord& record, const std::vector<int>& channels);

// Puts rows made by ChannelRowBytes on channel `first` and those after it, in
// use. False, changing nothing, when the bytes are not whole rows or do not
// fit up to channel 16.
bool PlaceChannelRowBytes(ConfigRecord& record, int first, const std::vector<std::uint8_t>& bytes);

}  // namespace z62
