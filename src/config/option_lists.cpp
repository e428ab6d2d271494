// The option lists and check boxes.
#include "config/option_lists.h"

#include <cstdio>

namespace z62 {
namespace {

// Main-table text indices for the "OFF" entry and the two language names of the voice list.
constexpr int kTextOff = 75, kTextChinese = 214, kTextEnglish = 215;
// VOX delays in milliseconds; an entry is its position here, and the record stores the
// milliseconds themselves.
constexpr std::uint16_t kVoxDelays[] = {500, 1000, 1500, 2000, 2500, 3000};
constexpr int kTotEntries = 41;  // "OFF", 15 .. 600 seconds

// These counts must match what OptionEntries builds: TOT has "OFF" plus 15 to 600 in steps of 15,
// 1 + 40 = 41; TOA and VOX each have "OFF" before their numbers.
int EntryCount(OptionList list) {
    switch (list) {
        case OptionList::Sql: return 10;
        case OptionList::Tot: return kTotEntries;
        case OptionList::Toa: return 11;
        case OptionList::Voice: return 3;
        case OptionList::SavingRate: return 10;
        case OptionList::Vox: return 10;
        case OptionList::VoxDelay: return 6;
    }
    // Reached only for a value outside the enumeration; 0 makes InList refuse every entry.
    return 0;
}

// Gives the entry back when the list has it, -1 otherwise: InList(Sql, 9) is 9, InList(Sql, 10) is
// -1.
int InList(OptionList list, int entry) { return entry >= 0 && entry < EntryCount(list) ? entry : -1; }

}  // namespace

int OptionLabelText(OptionList list) {
    switch (list) {
        case OptionList::Sql: return 44;
        case OptionList::Tot: return 48;
        case OptionList::Toa: return 49;
        case OptionList::Voice: return 213;
        case OptionList::SavingRate: return 250;
        case OptionList::Vox: return 46;
        case OptionList::VoxDelay: return 47;
    }
    return -1;
}

int OptionLabelText(OptionCheck check) {
    switch (check) {
        case OptionCheck::KeyBeep: return 68;
        case OptionCheck::BatterySave: return 70;
        case OptionCheck::TxBeep: return 61;
    }
    return -1;
}

std::vector<std::string> OptionEntries(OptionList list, const TextTable& texts) {
    std::vector<std::string> entries;
    // Fetched once for every list; the lists without an "OFF" entry leave it unused.
    const std::string off = GetText(texts, kTextOff);
    switch (list) {
        case OptionList::Sql:
            for (int i = 0; i <= 9; ++i) entries.push_back(std::to_string(i));
            break;
        case OptionList::Tot:
            entries.push_back(off);
            for (int seconds = 15; seconds <= 600; seconds += 15) entries.push_back(std::to_string(seconds));
            break;
        case OptionList::Toa:
            entries.push_back(off);
            for (int i = 1; i <= 10; ++i) entries.push_back(std::to_string(i));
            break;
        case OptionList::Voice:
            entries = {off, GetText(texts, kTextChinese), GetText(texts, kTextEnglish)};
            break;
        case OptionList::SavingRate:
            for (int i = 1; i <= 10; ++i) entries.push_back("1:" + std::to_string(i));
            break;
        case OptionList::Vox:
            entries.push_back(off);
            for (int i = 1; i <= 9; ++i) entries.push_back(std::to_string(i));
            break;
        case OptionList::VoxDelay:
            for (std::uint16_t ms : kVoxDelays) {
                char text[8];
                // One decimal place: 500 ms shows as "0.5", 3000 ms as "3.0", which the eight-byte
                // buffer holds.
                std::snprintf(text, sizeof text, "%1.1f", ms / 1000.0);
                entries.push_back(text);
            }
            break;
    }
    return entries;
}

int OptionSelection(OptionList list, const ConfigRecord& r) {
    switch (list) {
        case OptionList::Sql: return InList(list, r.sql);
        // TOT stores seconds, 15 per entry, and the division rounds down: 30 selects entry 2, 0
        // selects "OFF", and 20 selects entry 1 although that entry stores 15.
        case OptionList::Tot: return InList(list, r.tot / 15);
        case OptionList::Toa: return InList(list, r.toa);
        case OptionList::Voice: return InList(list, r.voice);
        // Rates show as "1:1" to "1:10" and are stored as 1 to 10, so the entry is the rate minus
        // 1; a stored 0 gives -1.
        case OptionList::SavingRate: return InList(list, r.battSaveRate - 1);
        case OptionList::Vox: return InList(list, r.voxGain);
        case OptionList::VoxDelay:
            // Only an exact match selects a delay: 1000 selects entry 1, 1200 selects none.
            for (int i = 0; i < 6; ++i)
                if (kVoxDelays[i] == r.voxDelay) return i;
            return -1;
    }
    return -1;
}

int OptionStoredValue(OptionList list, const ConfigRecord& r) {
    switch (list) {
        case OptionList::Sql: return r.sql;
        case OptionList::Tot: return r.tot;
        case OptionList::Toa: return r.toa;
        case OptionList::Voice: return r.voice;
        case OptionList::SavingRate: return r.battSaveRate;
        case OptionList::Vox: return r.voxGain;
        case OptionList::VoxDelay: return r.voxDelay;
    }
    return 0;
}

bool OptionValueInList(OptionList list, const ConfigRecord& record) {
    const int entry = OptionSelection(list, record);
    if (entry < 0) return false;
    // TOT 20 selects the 15 s entry but is not what that entry stores.
    ConfigRecord stored = record;
    // Stores the selected entry into a copy and compares the numbers: TOT 20 selects entry 1,
    // whose 15 differs from 20, so false; TOT 630 gives entry 42, outside the list, and returns
    // false above.
    StoreOptionSelection(list, entry, stored);
    return OptionStoredValue(list, stored) == OptionStoredValue(list, record);
}

void StoreOptionSelection(OptionList list, int entry, ConfigRecord& r) {
    if (InList(list, entry) < 0) return;
    // For SQL, TOA, voice and VOX gain the entry's index is the stored value itself; those lists
    // have at most 11 entries, so the cast loses nothing.
    const auto value = static_cast<std::uint8_t>(entry);
    switch (list) {
        case OptionList::Sql: r.sql = value; break;
        // Entry 40, the last, stores 600 seconds.
        case OptionList::Tot: r.tot = static_cast<std::uint16_t>(entry * 15); break;
        case OptionList::Toa: r.toa = value; break;
        case OptionList::Voice: r.voice = value; break;
        case OptionList::SavingRate: r.battSaveRate = static_cast<std::uint8_t>(entry + 1); break;
        case OptionList::Vox: r.voxGain = value; break;
        case OptionList::VoxDelay: r.voxDelay = kVoxDelays[entry]; break;
    }
}

bool OptionChecked(OptionCheck check, const ConfigRecord& r) {
    switch (check) {
        // Key beep and battery save count as checked only at exactly 1, so a stored 2 reads as
        // unchecked, while TX beep, held in the cal field, is checked at any nonzero value.
        case OptionCheck::KeyBeep: return r.keyBeep == 1;
        case OptionCheck::BatterySave: return r.battSave == 1;
        case OptionCheck::TxBeep: return r.cal != 0;
    }
    return false;
}

void StoreOptionCheck(OptionCheck check, bool checked, ConfigRecord& r) {
    // Checking stores 1 and unchecking stores 0, for every box.
    const std::uint8_t value = checked ? 1 : 0;
    switch (check) {
        case OptionCheck::KeyBeep: r.keyBeep = value; break;
        case OptionCheck::BatterySave: r.battSave = value; break;
        case OptionCheck::TxBeep: r.cal = value; break;
    }
}

}  // namespace z62
