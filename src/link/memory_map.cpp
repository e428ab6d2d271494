// The radio's settings block and channel records, to and from the record.
#include "link/memory_map.h"

#include <ctime>

#include "config/byte_order.h"
#include "config/dcs_codec.h"
#include "config/local_time.h"
#include "config/password_block.h"
#include "config/synth_codec.h"

namespace z62 {
namespace {

using namespace settings_block;

// Inclusive bounds in hertz (100 MHz and 600 MHz) that a band read from the radio must lie within
// to be taken; see DecodeSettings.
constexpr std::uint32_t kRadioBandLowest = 100000000, kRadioBandHighest = 600000000;

// Busy-inhibit is a two-bit field at bits 3..4 of chFlags1, returned here in bits 0..1, so
// chFlags1 0x18 gives 3; the B and S encoders each shift it to their own place in byte 17.
std::uint8_t BusyInhibitBits(const ChInfor& row) { return static_cast<std::uint8_t>((row.chFlags1 >> 3) & 0x03); }

// Variant B's tone words: for CTCSS the first word is the value and the second ten times it,
// truncated to 16 bits (value 1000 gives 1000 and 10000). DCS goes to the B codec with its own
// polarity, and any other type, including none, writes two zero words.
ToneWords ToneWordsB(std::uint8_t type, std::uint16_t value) {
    switch (type) {
        case ToneCtcss: return {value, static_cast<std::uint16_t>(value * 10)};
        case ToneDcsNormal:
        case ToneDcsInverted: return DcsToWordsB(value, type);
        default: return {0, 0};
    }
}

// Other types pass through unchanged, so it can be applied to any tone type, and applying it twice
// gives back the input.
std::uint8_t SwapDcsPolarity(std::uint8_t type) {
    if (type == ToneDcsNormal) return ToneDcsInverted;
    if (type == ToneDcsInverted) return ToneDcsNormal;
    return type;
}

// Variant S's tone words. CTCSS's second word is value * 2^18 / 184660, worked in 64 bits because
// the shift overflows 32 bits for values above 16383, and doubled for receive: value 1000 gives
// 1419 for transmit and 2838 for receive. DCS encodes receive with its own polarity but transmit
// with the opposite one, and takes the encrypting codec when the channel's flag is set.
ToneWords ToneWordsS(std::uint8_t type, std::uint16_t value, bool encrypt, bool receive) {
    switch (type) {
        case ToneCtcss: {
            auto second = static_cast<std::uint32_t>((static_cast<std::uint64_t>(value) << 18) / 184660);
            if (receive) second *= 2;
            return {value, static_cast<std::uint16_t>(second)};
        }
        case ToneDcsNormal:
        case ToneDcsInverted: {
            const std::uint8_t polarity = receive ? type : SwapDcsPolarity(type);
            return encrypt ? DcsToWordsSEncrypt(value, polarity) : DcsToWordsS(value, polarity);
        }
        default: return {0, 0};
    }
}

// Variant B stores each frequency as a 24-bit count of 62.5 Hz steps, so a count of 7040000 reads
// as 440000000 Hz.
std::uint32_t RadioFreqB(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ReadBigEndian24(p)) * 125 / 2);
}

// Bytes 18..20: power, tuning and squelch offset from the calibration.
void StoreCalibrationBytes(std::uint8_t* record, std::uint32_t rxHz, std::uint32_t txHz, bool highPower, bool wide,
                           const CalibrationSnapshot& snapshot, std::uint32_t curBandMin) {
    // Byte 18 is interpolated at the transmit frequency in the power column chosen by highPower;
    // bytes 19 and 20 both follow the receive frequency.
    record[18] = InterpolatePoint(snapshot, txHz, highPower ? CalColumn::HighPower : CalColumn::LowPower);
    record[19] = InterpolatePoint(snapshot, rxHz, CalColumn::Tune);
    record[20] = PickRowOffset(snapshot, rxHz, wide, curBandMin);
}

// Record layout for B: rx and tx frequencies at 0 and 4 as 24-bit step counts, rx and tx tone
// words at 8 and 12, tone types and spur classes at 16, flags at 17, calibration at 18..20. The
// 64-bit product keeps rx * 2 from wrapping; the division truncates, so 440000030 Hz is stored as
// 7040000 and reads back as 440000000.
void EncodeChannelB(std::uint8_t* r, const ChInfor& row, const CalibrationSnapshot& snapshot, std::uint32_t bandMin) {
    const std::uint32_t rx = row.rxFreq, tx = row.txFreq;
    WriteBigEndian24(r + 0, static_cast<std::uint32_t>(static_cast<std::uint64_t>(rx) * 2 / 125));
    WriteBigEndian24(r + 4, static_cast<std::uint32_t>(static_cast<std::uint64_t>(tx) * 2 / 125));
    StoreToneWords(r + 8, ToneWordsB(row.rxToneType, row.rxTone));
    StoreToneWords(r + 12, ToneWordsB(row.txToneType, row.txTone));
    // Bits 0..1 hold the rx tone type, 2..3 the tx tone type, 4..5 and 6..7 the spur classes of rx
    // and tx; decoding reads only the tone types back.
    r[16] = static_cast<std::uint8_t>((row.rxToneType & 3) | (row.txToneType & 3) << 2 | (SpurClass(rx) & 3) << 4 |
                                      (SpurClass(tx) & 3) << 6);
    // Busy-inhibit goes to bits 2..3, while the wide, high-power and DCS-encrypt flags keep the
    // bit positions they have in chFlags2.
    r[17] = static_cast<std::uint8_t>(BusyInhibitBits(row) << 2 | (row.chFlags2 & (kFlags2Wide | kFlags2HighPower | kFlags2DcsEncrypt)));
    // Byte 17 must be written first, because the power and width for the calibration are read back
    // from its bits 0x20 and 0x10, the same bits ReAnalyseChInfor reads.
    StoreCalibrationBytes(r, rx, tx, r[17] & 0x20, r[17] & 0x10, snapshot, bandMin);
}

// Record layout for S: synthesizer words at 0 and 4, tone words at 8 and 12, tone types and
// scrambler at 16, flags and band code at 17, calibration at 18..20.
void EncodeChannelS(std::uint8_t* r, const ChInfor& row, const CalibrationSnapshot& snapshot, std::uint32_t bandMin) {
    const std::uint32_t rx = row.rxFreq, tx = row.txFreq;
    const bool encrypt = row.chFlags2 & kFlags2DcsEncrypt;
    StoreSynthWord(r + 0, FreqToSynthWord(rx));
    StoreSynthWord(r + 4, FreqToSynthWord(tx));
    StoreToneWords(r + 8, ToneWordsS(row.rxToneType, row.rxTone, encrypt, true));
    StoreToneWords(r + 12, ToneWordsS(row.txToneType, row.txTone, encrypt, false));
    // Only the scrambler's low nibble is stored, in bits 4..7; DecodeChannelS keeps the row's
    // upper nibble as it was.
    r[16] = static_cast<std::uint8_t>((row.rxToneType & 3) | (row.txToneType & 3) << 2 | (row.scrambler & 0x0F) << 4);
    const std::uint8_t flags2 = row.chFlags2;
    // Bit 0 is the compander as it sits in chFlags2, bits 1..2 busy-inhibit, bits 3..5 copies of
    // chFlags2 bits 4..6, and bits 6..7 the synthesizer band of the transmit frequency alone,
    // which decoding applies to both frequency words.
    r[17] = static_cast<std::uint8_t>((flags2 & kFlags2Compander) | BusyInhibitBits(row) << 1 | ((flags2 >> 4) & 1) << 3 |
                                      ((flags2 >> 5) & 1) << 4 | ((flags2 >> 6) & 1) << 5 | (SynthBand(tx) & 3) << 6);
    // As in B, byte 17 is built before the calibration bytes, which take power from its bit 0x10
    // and width from bit 0x08.
    StoreCalibrationBytes(r, rx, tx, r[17] & 0x10, r[17] & 0x08, snapshot, bandMin);
}

// CTCSS reads back only the first word, since the second is derived from it. DCS passes
// decoderType rather than type so a caller can undo a polarity swap; other types give 0.
std::uint16_t DecodeToneValue(std::uint8_t type, const std::uint8_t* words,
                              std::uint16_t (*dcsDecoder)(std::uint8_t, const std::uint8_t*), std::uint8_t decoderType) {
    if (type == ToneCtcss) return ReadBigEndian16(words);
    if (type == ToneDcsNormal || type == ToneDcsInverted) return dcsDecoder(decoderType, words);
    return 0;
}

// Merges into the existing row: only frequencies, tones, the three byte-17 flags and busy-inhibit
// are replaced, so the other bits of chFlags1 and chFlags2 keep their values.
void DecodeChannelB(const std::uint8_t* r, ChInfor& row) {
    row.rxFreq = RadioFreqB(r + 0);
    row.txFreq = RadioFreqB(r + 4);
    row.rxToneType = r[16] & 3;
    row.txToneType = (r[16] >> 2) & 3;
    row.rxTone = DecodeToneValue(row.rxToneType, r + 8, DcsFromWordsB, row.rxToneType);
    row.txTone = DecodeToneValue(row.txToneType, r + 12, DcsFromWordsB, row.txToneType);
    const std::uint8_t keep2 = row.chFlags2 & static_cast<std::uint8_t>(~(kFlags2Wide | kFlags2HighPower | kFlags2DcsEncrypt));
    row.chFlags2 = static_cast<std::uint8_t>(keep2 | (r[17] & (kFlags2Wide | kFlags2HighPower | kFlags2DcsEncrypt)));
    row.chFlags1 = static_cast<std::uint8_t>((row.chFlags1 & ~kFlags1BusyInhibitMask) | ((r[17] >> 2) & 3) << 3);
}

// Flags are decoded first because the encrypt bit picks the DCS decoder, and the band code in bits
// 6..7 is needed to turn both synthesizer words back into hertz.
void DecodeChannelS(const std::uint8_t* r, ChInfor& row) {
    const std::uint8_t flags = r[17];
    const std::uint8_t decoded2 = static_cast<std::uint8_t>((flags & 1) | ((flags >> 3) & 1) << 4 | ((flags >> 4) & 1) << 5 |
                                                            ((flags >> 5) & 1) << 6);
    const std::uint8_t mask2 = kFlags2Compander | kFlags2Wide | kFlags2HighPower | kFlags2DcsEncrypt;
    row.chFlags2 = static_cast<std::uint8_t>((row.chFlags2 & ~mask2) | decoded2);
    row.chFlags1 = static_cast<std::uint8_t>((row.chFlags1 & ~kFlags1BusyInhibitMask) | ((flags >> 1) & 3) << 3);
    row.scrambler = static_cast<std::uint8_t>((row.scrambler & 0xF0) | (r[16] >> 4));
    const auto bandCode = static_cast<std::uint8_t>(flags >> 6);
    row.rxFreq = SynthWordToFreq(bandCode, r + 0);
    row.txFreq = SynthWordToFreq(bandCode, r + 4);
    row.rxToneType = r[16] & 3;
    row.txToneType = (r[16] >> 2) & 3;
    const auto decoder = (decoded2 & kFlags2DcsEncrypt) ? DcsFromWordsSEncrypt : DcsFromWordsS;
    row.rxTone = DecodeToneValue(row.rxToneType, r + 8, decoder, row.rxToneType);
    // Transmit DCS words were built with the opposite polarity, so the decoder is given the
    // swapped type to match them; the row keeps the type read from byte 16.
    row.txTone = DecodeToneValue(row.txToneType, r + 12, decoder, SwapDcsPolarity(row.txToneType));
}

// A record counts as unused when its first byte is 0x00, which GetDataForWrite's fill leaves
// behind, or 0xFF.
bool IsEmptyRecord(const std::uint8_t* record) { return record[0] == 0x00 || record[0] == 0xFF; }

// The band comes from the state, not the record, and the programming date is written afterwards by
// GetDataForWrite. The battery-save rate is scaled by 200, so 3 is stored as 600.
void EncodeSettings(RadioImage& image, const ConfigState& state, std::uint16_t scanMap) {
    const ConfigRecord& r = state.record;
    std::uint8_t* s = image.data() + kSettingsOffset;
    WriteBigEndian16(s + kTot, r.tot);
    s[kToa] = r.toa;
    s[kKeyBeep] = r.keyBeep;
    s[kBattSave] = r.battSave;
    WriteBigEndian16(s + kBattSaveRate, static_cast<std::uint16_t>(r.battSaveRate * 200));
    s[kSql] = r.sql;
    s[kVoice] = r.voice;
    WriteBigEndian16(s + kScanMap, scanMap);
    s[kVoxGain] = r.voxGain;
    WriteBigEndian16(s + kVoxDelay, r.voxDelay);
    // kAlwaysTen receives 10 whatever the record holds.
    s[kAlwaysTen] = 10;
    s[kKey1Short] = r.key1Short;
    s[kKey2Short] = r.key2Short;
    WriteBigEndian32(s + kBandMin, state.curBandMin);
    WriteBigEndian32(s + kBandMax, state.curBandMax);
    WriteBigEndian16(s + kAlarmCode, r.alarmCode);
    s[kDistanceAlarm] = r.distanceAlarm;
    // The record's cal field goes into the byte at kTxBeep, and DecodeSettings reads it back from
    // there.
    s[kTxBeep] = r.cal;
}

void DecodeSettings(const RadioImage& image, ConfigState& state) {
    ConfigRecord& r = state.record;
    const std::uint8_t* s = image.data() + kSettingsOffset;
    r.tot = ReadBigEndian16(s + kTot);
    r.toa = s[kToa];
    r.keyBeep = s[kKeyBeep];
    r.battSave = s[kBattSave];
    // Integer division undoes the factor 200: 600 gives 3, and a radio value such as 650 also
    // gives 3.
    r.battSaveRate = static_cast<std::uint8_t>(ReadBigEndian16(s + kBattSaveRate) / 200);
    r.sql = s[kSql];
    r.voice = s[kVoice];
    r.voxGain = s[kVoxGain];
    r.voxDelay = ReadBigEndian16(s + kVoxDelay);
    r.key1Short = s[kKey1Short];
    r.key2Short = s[kKey2Short];
    r.alarmCode = ReadBigEndian16(s + kAlarmCode);
    r.distanceAlarm = s[kDistanceAlarm];
    r.cal = s[kTxBeep];

    const std::uint32_t bandMin = ReadBigEndian32(s + kBandMin);
    const std::uint32_t bandMax = ReadBigEndian32(s + kBandMax);
    // Both limits must lie in the inclusive range; otherwise both are replaced by the start band,
    // so a pair of 0xFFFFFFFF never reaches the state.
    const auto inRange = [](std::uint32_t hz) { return hz >= kRadioBandLowest && hz <= kRadioBandHighest; };
    if (inRange(bandMin) && inRange(bandMax)) {
        state.curBandMin = bandMin;
        state.curBandMax = bandMax;
    } else {
        state.curBandMin = kStartBand.min;
        state.curBandMax = kStartBand.max;
    }

    state.lastWrite.year = ReadBigEndian16(s + kYear);
    state.lastWrite.month = s[kMonth];
    state.lastWrite.day = s[kDay];
    state.lastWrite.hour = s[kHour];
    state.lastWrite.minute = s[kMinute];
}

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
LocalDateTime CurrentLocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    LocalTimeOf(now, local);
    return {static_cast<std::uint16_t>(local.tm_year + 1900), static_cast<std::uint8_t>(local.tm_mon + 1),
            static_cast<std::uint8_t>(local.tm_mday), static_cast<std::uint8_t>(local.tm_hour),
            static_cast<std::uint8_t>(local.tm_min), static_cast<std::uint8_t>(local.tm_sec)};
}

void GetDataForWrite(RadioImage& image, const ConfigState& state, const CalibrationSnapshot& snapshot,
                     RadioVariant variant, const LocalDateTime& now) {
    // Zeroing first leaves every unused channel record starting with 0x00, which IsEmptyRecord
    // reads as empty, and leaves any byte not written below at 0.
    image.fill(0);
    std::uint16_t scanMap = 0;
    for (int n = 1; n <= kChannelCount; ++n) {
        if (!CheckChannelUsed(state.record, n)) continue;
        const ChInfor& row = state.record.chInfor[n];
        // Channel n owns bit n-1 of the scan map, so channel 3 with the scan flag sets 0x0004.
        if (row.chFlags2 & kFlags2ScanAdd) scanMap = static_cast<std::uint16_t>(scanMap | 1u << (n - 1));
        std::uint8_t* record = image.data() + ChannelRecordOffset(n);
        // A variant other than B or S writes no channel records but still gets the settings,
        // password and date.
        if (variant == RadioVariant::B) EncodeChannelB(record, row, snapshot, state.curBandMin);
        if (variant == RadioVariant::S) EncodeChannelS(record, row, snapshot, state.curBandMin);
    }
    EncodeSettings(image, state, scanMap);

    // The password block is built from the fixed-size newRadioPassword field through FieldText and
    // copied to kPasswordOffset.
    const PasswordBlock password =
        PasswordBlockEncode(FieldText(state.record.newRadioPassword, sizeof state.record.newRadioPassword));
    std::copy(password.begin(), password.end(), image.begin() + kPasswordOffset);

    // The date bytes come from `now`, not from the state's lastWrite; the seconds are not stored.
    std::uint8_t* s = image.data() + kSettingsOffset;
    WriteBigEndian16(s + kYear, now.year);
    s[kMonth] = now.month;
    s[kDay] = now.day;
    s[kHour] = now.hour;
    s[kMinute] = now.minute;
}

void SetDataToSoftware(const RadioImage& image, ConfigState& state, RadioVariant variant) {
    ConfigRecord& record = state.record;
    const std::uint16_t scanMap = ReadBigEndian16(image.data() + kSettingsOffset + kScanMap);
    // All in-use bits are cleared first, so a channel empty in the image ends up unused, and for a
    // variant other than B or S every channel does.
    std::fill(std::begin(record.chUsedBits), std::end(record.chUsedBits), 0);
    if (variant == RadioVariant::B || variant == RadioVariant::S) {
        for (int n = 1; n <= kChannelCount; ++n) {
            const std::uint8_t* r = image.data() + ChannelRecordOffset(n);
            // Rows of empty records keep their old contents; only the cleared used bit marks them.
            if (IsEmptyRecord(r)) continue;
            SetChannelUsed(record, n, true);
            ChInfor& row = record.chInfor[n];
            if (variant == RadioVariant::B)
                DecodeChannelB(r, row);
            else
                DecodeChannelS(r, row);
            // The scan flag is set or cleared from bit n-1 of the settings block's scan map.
            const bool scan = scanMap & (1u << (n - 1));
            row.chFlags2 = static_cast<std::uint8_t>((row.chFlags2 & ~kFlags2ScanAdd) | (scan ? kFlags2ScanAdd : 0));
        }
    }
    // Settings are decoded after the channels; they set the record's settings fields, the band and
    // lastWrite.
    DecodeSettings(image, state);
}

// Rewrites only bytes 18..20, taking the frequencies and the power and width bits from the record
// itself, so the image must already be encoded in `variant`; other variants and empty records are
// left untouched.
void ReAnalyseChInfor(RadioImage& image, const CalibrationSnapshot& snapshot, RadioVariant variant,
                      std::uint32_t curBandMin) {
    if (variant != RadioVariant::B && variant != RadioVariant::S) return;
    for (int n = 1; n <= kChannelCount; ++n) {
        std::uint8_t* r = image.data() + ChannelRecordOffset(n);
        if (IsEmptyRecord(r)) continue;
        if (variant == RadioVariant::B) {
            StoreCalibrationBytes(r, RadioFreqB(r + 0), RadioFreqB(r + 4), r[17] & 0x20, r[17] & 0x10, snapshot, curBandMin);
        } else {
            // As in DecodeChannelS, the band code from bits 6..7 of byte 17 decodes both frequency
            // words.
            const auto bandCode = static_cast<std::uint8_t>(r[17] >> 6);
            StoreCalibrationBytes(r, SynthWordToFreq(bandCode, r + 0), SynthWordToFreq(bandCode, r + 4), r[17] & 0x10,
                                  r[17] & 0x08, snapshot, curBandMin);
        }
    }
}

}  // namespace z62
