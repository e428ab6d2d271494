// The radio-wide options the options page shows: the seven lists with their
// entries in the current language, which entry a stored value selects, and
// what an entry stores; and the three check boxes.
#pragma once

#include <string>
#include <vector>

#include "config/config_record.h"
#include "config/texts.h"

namespace z62 {

enum class OptionList { Sql, Tot, Toa, Voice, SavingRate, Vox, VoxDelay };
inline constexpr OptionList kOptionLists[] = {OptionList::Sql,        OptionList::Tot, OptionList::Toa,
                                              OptionList::Voice,      OptionList::SavingRate,
                                              OptionList::Vox,        OptionList::VoxDelay};

enum class OptionCheck { KeyBeep, BatterySave, TxBeep };
inline constexpr OptionCheck kOptionChecks[] = {OptionCheck::KeyBeep, OptionCheck::BatterySave, OptionCheck::TxBeep};

// The main-table text index of the list's or check box's label.
int OptionLabelText(OptionList list);
int OptionLabelText(OptionCheck check);

std::vector<std::string> OptionEntries(OptionList list, const TextTable& texts);

// The entry the record's value selects, or -1 when no entry matches it.
int OptionSelection(OptionList list, const ConfigRecord& record);

// The number the record holds for the list (seconds for TOT, milliseconds for the VOX delay).
int OptionStoredValue(OptionList list, const ConfigRecord& record);

// Whether the record holds exactly what one of the list's entries stores.
bool OptionValueInList(OptionList list, const ConfigRecord& record);

// Stores what entry `entry` stands for; an entry outside the list stores nothing.
void StoreOptionSelection(OptionList list, int entry, ConfigRecord& record);

bool OptionChecked(OptionCheck check, const ConfigRecord& record);
void StoreOptionCheck(OptionCheck check, bool checked, ConfigRecord& record);

}  // namespace z62
