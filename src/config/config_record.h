// The configuration of one radio: 16 channels, the DTMF data, the options and
// the passwords. Its 3030 bytes are at the same time the .Kvf file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config/byte_order.h"

namespace z62 {

inline constexpr int kChannelCount = 16;
inline constexpr int kAddrBookCount = 16;

// Tone types of the decode and encode tone of a channel.
enum ToneType : std::uint8_t { ToneOff = 0, ToneCtcss = 1, ToneDcsNormal = 2, ToneDcsInverted = 3 };

// Key function codes of the side keys, in the order the lists offer them.
inline constexpr std::uint8_t kKeyUnassigned = 0;
inline constexpr std::uint8_t kKeyMonitor = 2;
inline constexpr std::uint8_t kKeyMonitorMomentary = 3;
inline constexpr std::uint8_t kKeyAlarm = 25;
inline constexpr std::uint8_t kKeyScan = 8;

// Bits of ChInfor::chFlags1.
inline constexpr std::uint8_t kFlags1SquelchModeMask = 0x07;
inline constexpr std::uint8_t kFlags1BusyInhibitMask = 0x18;  // 0 off, 2 << 3 carrier
inline constexpr std::uint8_t kFlags1BusyInhibitCarrier = 0x10;
// Bits of ChInfor::chFlags2.
inline constexpr std::uint8_t kFlags2Compander = 0x01;
inline constexpr std::uint8_t kFlags2Dtmf = 0x08;
inline constexpr std::uint8_t kFlags2Wide = 0x10;
inline constexpr std::uint8_t kFlags2HighPower = 0x20;
inline constexpr std::uint8_t kFlags2DcsEncrypt = 0x40;
inline constexpr std::uint8_t kFlags2ScanAdd = 0x80;
inline constexpr std::uint8_t kScramblerMask = 0x0F;

// One channel row, 76 bytes.
struct ChInfor {
    LeU32 rxFreq;                 // 0: receive frequency, Hz
    std::uint8_t reserved4[10];
    LeU32 txFreq;                 // 14: transmit frequency, Hz
    std::uint8_t reserved18[10];
    LeU16 rxTone;                 // 28: decode tone value
    std::uint8_t rxToneType;      // 30
    std::uint8_t reserved31[10];
    LeU16 txTone;                 // 41: encode tone value
    std::uint8_t txToneType;      // 43
    std::uint8_t reserved44[13];
    LeU16 rxToneCheck;            // 57: check word of the decode tone
    LeU16 txToneCheck;            // 59: check word of the encode tone
    std::uint8_t chFlags1;        // 61: squelch mode, busy inhibit
    std::uint8_t chFlags2;        // 62: compander, DTMF, wide, high power, DCS encrypt, scan add
    std::uint8_t scrambler;       // 63: 0 off, 1..8
    std::uint8_t flagsSpare;      // 64: cleared together with the flag bytes
    char name[6];                 // 65: kept in the file only
    std::uint8_t reserved71[5];
};
static_assert(sizeof(ChInfor) == 76);
static_assert(offsetof(ChInfor, rxFreq) == 0);
static_assert(offsetof(ChInfor, txFreq) == 14);
static_assert(offsetof(ChInfor, rxTone) == 28);
static_assert(offsetof(ChInfor, rxToneType) == 30);
static_assert(offsetof(ChInfor, txTone) == 41);
static_assert(offsetof(ChInfor, txToneType) == 43);
static_assert(offsetof(ChInfor, rxToneCheck) == 57);
static_assert(offsetof(ChInfor, txToneCheck) == 59);
static_assert(offsetof(ChInfor, chFlags1) == 61);
static_assert(offsetof(ChInfor, chFlags2) == 62);
static_assert(offsetof(ChInfor, scrambler) == 63);
static_assert(offsetof(ChInfor, flagsSpare) == 64);
static_assert(offsetof(ChInfor, name) == 65);

// One address-book entry, 19 bytes.
struct AddrBookEntry {
    std::uint8_t digits[11];      // DTMF digit codes
    std::uint8_t digitCount;      // 11
    char name[6];                 // 12
    std::uint8_t reserved18;
};
static_assert(sizeof(AddrBookEntry) == 19);
static_assert(offsetof(AddrBookEntry, digitCount) == 11);
static_assert(offsetof(AddrBookEntry, name) == 12);

// A DTMF code of up to 10 digits, 11 bytes.
struct DtmfCode {
    std::uint8_t digits[10];
    std::uint8_t digitCount;
};
static_assert(sizeof(DtmfCode) == 11);

struct ConfigRecord {
    std::uint8_t reserved000[74];
    char deviceSn[9];                    // 04A: up to 8 digits, byte 8 always 0
    char accessPassword[13];             // 053: typed password, zero terminated
    char newRadioPassword[13];           // 060: password to store in the radio
    std::uint8_t reservedDtmf06D[13];
    std::uint8_t addrBookUsedBits[3];    // 07A
    std::uint8_t reservedDtmf07D[2];
    std::uint8_t reserved07F[694];
    AddrBookEntry addrBook[17];          // 335: entry 0 never used
    std::uint8_t reserved478[220];
    ChInfor chInfor[17];                 // 554: row 0 never used
    std::uint8_t reservedA60[162];
    std::uint8_t voice;                  // B02: 0 off, 1 Chinese, 2 English
    std::uint8_t reservedB03[8];
    std::uint8_t sql;                    // B0B: 0..9
    std::uint8_t squelchMode;            // B0C
    std::uint8_t reservedB0D[6];
    std::uint8_t cal;                    // B13: transmit beep
    std::uint8_t subaudioTail;           // B14
    std::uint8_t reservedB15[5];
    std::uint8_t voxCtrl;                // B1A
    std::uint8_t voxGain;                // B1B: 0 off, 1..9
    LeU16 voxDelay;                      // B1C: ms
    LeU16 tot;                           // B1E: seconds
    std::uint8_t reservedB20;
    std::uint8_t toa;                    // B21: 0 off, 1..10
    std::uint8_t reservedB22[3];
    std::uint8_t scanResume;             // B25
    LeU16 priScan;                       // B26
    std::uint8_t reservedB28[3];
    std::uint8_t keyBeep;                // B2B
    std::uint8_t reservedB2C;
    std::uint8_t battSave;               // B2D
    std::uint8_t battSaveRate;           // B2E: 1:N
    LeU16 apo;                           // B2F: minutes
    std::uint8_t reservedB31;
    std::uint8_t channelReport;          // B32
    std::uint8_t reservedB33[4];
    std::uint8_t tone1750Ctrl;           // B37
    std::uint8_t tone1750Hold;           // B38
    std::uint8_t reservedB39[3];
    LeU16 dtmfId;                        // B3C
    std::uint8_t dtmfGroup;              // B3E
    std::uint8_t dtmfEncodeMode;         // B3F
    std::uint8_t dtmfSideTone;           // B40
    std::uint8_t dtmfControl;            // B41
    std::uint8_t dtmfDigitSpeed;         // B42
    std::uint8_t dtmfPauseDuration;      // B43
    LeU16 dtmfFirstDelay;                // B44
    LeU16 dtmfPretime;                   // B46
    LeU16 dtmfStarHashDelay;             // B48
    std::uint8_t groupCode;              // B4A
    std::uint8_t autoResetTime;          // B4B
    std::uint8_t sendAni;                // B4C
    std::uint8_t reservedB4D;
    DtmfCode remoteKillCode;             // B4E
    DtmfCode remoteStunCode;             // B59
    DtmfCode reviveCode;                 // B64
    std::uint8_t limited;                // B6F
    std::uint8_t killStunState;          // B70
    DtmfCode pttIdCode;                  // B71
    DtmfCode aniCode;                    // B7C
    std::uint8_t reservedB87[5];
    std::uint8_t whisper;                // B8C
    std::uint8_t reservedB8D[8];
    std::uint8_t alarmMode;              // B95
    std::uint8_t refuseAlarm;            // B96
    std::uint8_t autoConnect;            // B97
    std::uint8_t autoConnectPos;         // B98
    std::uint8_t masterTxPeriod;         // B99
    std::uint8_t slaveTimeout;           // B9A
    std::uint8_t slaveAlarmPeriod;       // B9B
    std::uint8_t powerOnBeep;            // B9C
    std::uint8_t key1Short;              // B9D
    std::uint8_t key1Long;               // B9E
    std::uint8_t key2Short;              // B9F
    std::uint8_t key2Long;               // BA0
    LeU16 alarmCode;                     // BA1: 0.01 Hz
    std::uint8_t distanceAlarm;          // BA3
    char firmwareVersion[9];             // BA4
    std::uint8_t writeWithNewPassword;   // BAD
    LeU32 bandMax;                       // BAE: band in force when saved, Hz
    LeU32 bandMin;                       // BB2
    std::uint8_t chUsedBits[16];         // BB6: channel in-use bits
    std::uint8_t reservedBC6[16];
};

inline constexpr std::size_t kConfigRecordSize = 3030;
static_assert(sizeof(ConfigRecord) == kConfigRecordSize);
static_assert(offsetof(ConfigRecord, deviceSn) == 0x04A);
static_assert(offsetof(ConfigRecord, accessPassword) == 0x053);
static_assert(offsetof(ConfigRecord, newRadioPassword) == 0x060);
static_assert(offsetof(ConfigRecord, reservedDtmf06D) == 0x06D);
static_assert(offsetof(ConfigRecord, addrBookUsedBits) == 0x07A);
static_assert(offsetof(ConfigRecord, reservedDtmf07D) == 0x07D);
static_assert(offsetof(ConfigRecord, addrBook) == 0x335);
static_assert(offsetof(ConfigRecord, chInfor) == 0x554);
static_assert(offsetof(ConfigRecord, chInfor) + 76 == 0x5A0);  // channel 1
static_assert(offsetof(ConfigRecord, voice) == 0xB02);
static_assert(offsetof(ConfigRecord, sql) == 0xB0B);
static_assert(offsetof(ConfigRecord, squelchMode) == 0xB0C);
static_assert(offsetof(ConfigRecord, cal) == 0xB13);
static_assert(offsetof(ConfigRecord, subaudioTail) == 0xB14);
static_assert(offsetof(ConfigRecord, voxCtrl) == 0xB1A);
static_assert(offsetof(ConfigRecord, voxGain) == 0xB1B);
static_assert(offsetof(ConfigRecord, voxDelay) == 0xB1C);
static_assert(offsetof(ConfigRecord, tot) == 0xB1E);
static_assert(offsetof(ConfigRecord, toa) == 0xB21);
static_assert(offsetof(ConfigRecord, scanResume) == 0xB25);
static_assert(offsetof(ConfigRecord, priScan) == 0xB26);
static_assert(offsetof(ConfigRecord, keyBeep) == 0xB2B);
static_assert(offsetof(ConfigRecord, battSave) == 0xB2D);
static_assert(offsetof(ConfigRecord, battSaveRate) == 0xB2E);
static_assert(offsetof(ConfigRecord, apo) == 0xB2F);
static_assert(offsetof(ConfigRecord, channelReport) == 0xB32);
static_assert(offsetof(ConfigRecord, tone1750Ctrl) == 0xB37);
static_assert(offsetof(ConfigRecord, tone1750Hold) == 0xB38);
static_assert(offsetof(ConfigRecord, dtmfId) == 0xB3C);
static_assert(offsetof(ConfigRecord, dtmfGroup) == 0xB3E);
static_assert(offsetof(ConfigRecord, dtmfEncodeMode) == 0xB3F);
static_assert(offsetof(ConfigRecord, dtmfSideTone) == 0xB40);
static_assert(offsetof(ConfigRecord, dtmfControl) == 0xB41);
static_assert(offsetof(ConfigRecord, dtmfDigitSpeed) == 0xB42);
static_assert(offsetof(ConfigRecord, dtmfPauseDuration) == 0xB43);
static_assert(offsetof(ConfigRecord, dtmfFirstDelay) == 0xB44);
static_assert(offsetof(ConfigRecord, dtmfPretime) == 0xB46);
static_assert(offsetof(ConfigRecord, dtmfStarHashDelay) == 0xB48);
static_assert(offsetof(ConfigRecord, groupCode) == 0xB4A);
static_assert(offsetof(ConfigRecord, autoResetTime) == 0xB4B);
static_assert(offsetof(ConfigRecord, sendAni) == 0xB4C);
static_assert(offsetof(ConfigRecord, remoteKillCode) == 0xB4E);
static_assert(offsetof(ConfigRecord, remoteStunCode) == 0xB59);
static_assert(offsetof(ConfigRecord, reviveCode) == 0xB64);
static_assert(offsetof(ConfigRecord, limited) == 0xB6F);
static_assert(offsetof(ConfigRecord, killStunState) == 0xB70);
static_assert(offsetof(ConfigRecord, pttIdCode) == 0xB71);
static_assert(offsetof(ConfigRecord, aniCode) == 0xB7C);
static_assert(offsetof(ConfigRecord, whisper) == 0xB8C);
static_assert(offsetof(ConfigRecord, alarmMode) == 0xB95);
static_assert(offsetof(ConfigRecord, refuseAlarm) == 0xB96);
static_assert(offsetof(ConfigRecord, autoConnect) == 0xB97);
static_assert(offsetof(ConfigRecord, autoConnectPos) == 0xB98);
static_assert(offsetof(ConfigRecord, masterTxPeriod) == 0xB99);
static_assert(offsetof(ConfigRecord, slaveTimeout) == 0xB9A);
static_assert(offsetof(ConfigRecord, slaveAlarmPeriod) == 0xB9B);
static_assert(offsetof(ConfigRecord, powerOnBeep) == 0xB9C);
static_assert(offsetof(ConfigRecord, key1Short) == 0xB9D);
static_assert(offsetof(ConfigRecord, key1Long) == 0xB9E);
static_assert(offsetof(ConfigRecord, key2Short) == 0xB9F);
static_assert(offsetof(ConfigRecord, key2Long) == 0xBA0);
static_assert(offsetof(ConfigRecord, alarmCode) == 0xBA1);
static_assert(offsetof(ConfigRecord, distanceAlarm) == 0xBA3);
static_assert(offsetof(ConfigRecord, firmwareVersion) == 0xBA4);
static_assert(offsetof(ConfigRecord, writeWithNewPassword) == 0xBAD);
static_assert(offsetof(ConfigRecord, bandMax) == 0xBAE);
static_assert(offsetof(ConfigRecord, bandMin) == 0xBB2);
static_assert(offsetof(ConfigRecord, chUsedBits) == 0xBB6);
static_assert(offsetof(ConfigRecord, reservedBC6) == 0xBC6);

// In-use bits: index n is bit (n mod 8) of byte (n div 8). Indexes outside
// 1..16 are never in use and are ignored when set.
bool CheckChannelUsed(const ConfigRecord& record, int n);
void SetChannelUsed(ConfigRecord& record, int n, bool used);
bool CheckAddrBookUsed(const ConfigRecord& record, int n);
void SetAddrBookUsed(ConfigRecord& record, int n, bool used);

// Gives channel row n the values of a newly created channel once its receive
// frequency has been set: TX = RX, no tones, wide, high power, in the scan list.
// The name and the tone check words keep what the row held.
void StringGridAutoFullRow(ConfigRecord& record, int n);

// The check word stored beside a tone (0 for an off tone).
std::uint16_t ToneCheckWord(std::uint8_t toneType, std::uint16_t toneValue);

// The raw bytes of the record, as in the file.
inline std::uint8_t* RecordBytes(ConfigRecord& record) { return reinterpret_cast<std::uint8_t*>(&record); }
inline const std::uint8_t* RecordBytes(const ConfigRecord& record) {
    return reinterpret_cast<const std::uint8_t*>(&record);
}

}  // namespace z62
