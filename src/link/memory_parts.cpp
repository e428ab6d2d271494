// The parts of the radio's memory by name.
#include "link/memory_parts.h"

#include "config/option_lists.h"
#include "link/memory_map.h"

namespace z62 {
namespace {

// The part of the settings block that byte `offset` belongs to.
MemoryPlace SettingsPlace(std::size_t offset) {
    using namespace settings_block;
    // Both build an Option place with no channel and the label's text number as its caption.
    const auto option = [](OptionList list) { return MemoryPlace{MemoryPart::Option, 0, OptionLabelText(list)}; };
    const auto check = [](OptionCheck box) { return MemoryPlace{MemoryPart::Option, 0, OptionLabelText(box)}; };
    // The tests run in ascending offset order, so most check only an upper bound: offset 0x07
    // fails this test and passes the next, giving the two-byte TOT.
    if (offset < kTot) return {MemoryPart::ProgrammingDate};
    if (offset < kToa) return option(OptionList::Tot);
    if (offset == kToa) return option(OptionList::Toa);
    if (offset == kKeyBeep) return check(OptionCheck::KeyBeep);
    if (offset == kBattSave) return check(OptionCheck::BatterySave);
    if (offset < kSql) return option(OptionList::SavingRate);
    if (offset == kSql) return option(OptionList::Sql);
    if (offset == kVoice) return option(OptionList::Voice);
    // Offsets 0x0F and 0x10 are the scan map; 0x11 matches nothing below and falls to
    // OtherSettings.
    if (offset < kScanMap + 2) return {MemoryPart::ScanList};
    if (offset == kVoxGain) return option(OptionList::Vox);
    if (offset == kVoxDelay || offset == kVoxDelay + 1) return option(OptionList::VoxDelay);
    if (offset == kKey1Short || offset == kKey2Short) return {MemoryPart::SideKeys};
    // Band covers the two four-byte limits at 0x19..0x20; the alarm then covers the code at
    // 0x21..0x22 and the byte at 0x23.
    if (offset >= kBandMin && offset < kAlarmCode) return {MemoryPart::Band};
    if (offset >= kAlarmCode && offset <= kDistanceAlarm) return {MemoryPart::Alarm};
    if (offset == kTxBeep) return check(OptionCheck::TxBeep);
    return {MemoryPart::OtherSettings};  // the bytes between the settings and the constant 10
}

}  // namespace

MemoryPlace PlaceOfAddress(std::uint16_t address) {
    // Addresses below the image base give Unknown.
    if (address < kRadioImageBase) return {};
    const std::size_t offset = address - kRadioImageBase;
    // Everything before the password block is resolved as an offset within the settings block.
    if (offset < kPasswordOffset) return SettingsPlace(offset - kSettingsOffset);
    if (offset < kCustomIdOffset) return {MemoryPart::Password};
    if (offset < kCustomIdOffset + 16) return {MemoryPart::CustomId};
    // Records count from 1: an offset 2 * kChannelRecordSize + 5 past kChannelsOffset is channel
    // 3.
    if (offset >= kChannelsOffset && offset < kChannelsEnd)
        return {MemoryPart::Channel, static_cast<int>((offset - kChannelsOffset) / kChannelRecordSize) + 1};
    // The calibration spans 7 rows of 16 bytes; offsets in the gaps between parts give Unknown.
    if (offset >= kCalibrationOffset && offset < kCalibrationOffset + 7 * 16) return {MemoryPart::Calibration};
    return {};
}

// Channel numbers and option captions are filled into templates from the own table, the caption
// being looked up in the main table; Unknown falls through to the unknown-place text.
std::string PlaceText(const MemoryPlace& place, const TextTable& mainTexts, const TextTable& ownTexts) {
    switch (place.part) {
        case MemoryPart::Channel:
            return FormatText(GetText(ownTexts, own_text::PlaceChannel), {std::to_string(place.channel)});
        case MemoryPart::Option:
            return FormatText(GetText(ownTexts, own_text::PlaceOption), {GetText(mainTexts, place.caption)});
        case MemoryPart::ProgrammingDate: return GetText(ownTexts, own_text::PlaceProgrammingDate);
        case MemoryPart::ScanList: return GetText(ownTexts, own_text::PlaceScanList);
        case MemoryPart::SideKeys: return GetText(ownTexts, own_text::PlaceSideKeys);
        case MemoryPart::Alarm: return GetText(ownTexts, own_text::PlaceAlarm);
        case MemoryPart::Band: return GetText(ownTexts, own_text::PlaceBand);
        case MemoryPart::OtherSettings: return GetText(ownTexts, own_text::PlaceOtherSettings);
        case MemoryPart::Password: return GetText(ownTexts, own_text::PlacePassword);
        case MemoryPart::CustomId: return GetText(ownTexts, own_text::PlaceCustomId);
        case MemoryPart::Calibration: return GetText(ownTexts, own_text::PlaceCalibration);
        case MemoryPart::Unknown: break;
    }
    return GetText(ownTexts, own_text::PlaceUnknown);
}

}  // namespace z62
