// The defaults of a new configuration.
#include "config/config_defaults.h"

#include <cstring>

namespace z62 {
namespace {

// Writes the option defaults over a record that ResetConfig has just zeroed, so the fields set to
// 0 here only restate that. The side keys start as scan on a short press of key 1 and momentary
// monitor on a short press of key 2, with both long presses unassigned.
void ResetOptions(ConfigRecord& r) {
    r.sql = 5;
    r.squelchMode = 3;
    r.voxDelay = 2000;  // the fourth entry of the VOX delay list
    r.tot = 180;
    r.toa = 5;
    r.scanResume = 1;
    r.priScan = 0;
    r.keyBeep = 1;
    r.battSave = 1;
    r.battSaveRate = 3;
    r.apo = 0;
    r.subaudioTail = 3;
    r.voice = 1;
    r.alarmMode = 1;
    r.voxCtrl = 0;
    r.voxGain = 0;
    r.autoConnectPos = 0;
    r.channelReport = 1;
    r.powerOnBeep = 1;
    r.masterTxPeriod = 5;
    r.slaveTimeout = 10;
    r.slaveAlarmPeriod = 2;
    r.whisper = 0;
    r.tone1750Ctrl = 0;
    r.tone1750Hold = 3;
    r.key1Short = kKeyScan;
    r.key1Long = kKeyUnassigned;
    r.key2Short = kKeyMonitorMomentary;
    r.key2Long = kKeyUnassigned;
    r.writeWithNewPassword = 0;
    r.alarmCode = 6000;
    r.distanceAlarm = 0;
    r.cal = 0;
}

// With addrBookUsedBits cleared, CheckAddrBookUsed reports every address-book entry as unused.
void ResetDtmf(ConfigRecord& r) {
    std::memset(r.reservedDtmf06D, 0, sizeof r.reservedDtmf06D);
    std::memset(r.reservedDtmf07D, 0, sizeof r.reservedDtmf07D);
    std::memset(r.addrBookUsedBits, 0, sizeof r.addrBookUsedBits);
    r.dtmfId = 1;
    r.dtmfGroup = 1;
    r.dtmfEncodeMode = 1;
    r.dtmfSideTone = 0;
    r.dtmfControl = 0;
    r.dtmfDigitSpeed = 100;
    r.dtmfPauseDuration = 100;
    r.dtmfFirstDelay = 100;
    r.dtmfPretime = 500;
    r.dtmfStarHashDelay = 50;
    r.groupCode = 0;
    r.autoResetTime = 0;
    r.sendAni = 0;
}

}  // namespace

// The memset must come before the two helpers, or it would wipe their defaults. It also zeroes the
// record's band fields, which SaveConfigFile refills from curBandMin and curBandMax.
void ResetConfig(ConfigState& state) {
    state.lastWrite = LastProgramDate{};
    std::memset(RecordBytes(state.record), 0, kConfigRecordSize);
    ResetOptions(state.record);
    ResetDtmf(state.record);
}

}  // namespace z62
