// A simulated radio: answers the programming protocol over a byte stream, with
// a 32 KiB memory (radio addresses 0x4000..0xBFFF), a variant letter, an
// optional password, the chip-status reply, and faults a test can switch on.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace z62 {

class SimRadio {
public:
    static constexpr std::size_t kMemorySize = 32768;
    static constexpr std::uint16_t kMemoryBase = 0x4000;

    // Faults that make the radio misbehave; each counts down the replies it hits.
    struct Faults {
        int noiseBeforeAnswer = 0;     // bytes of noise before the answer letter
        bool silent = false;           // never answers anything
        bool echo = false;             // sends every byte back and nothing else, as a looped cable does
        bool noise = false;            // answers whatever comes with bytes that are no reply
        int dropReplies = 0;           // the next n replies to 'R'/'W' are not sent
        int dropRepliesAfter = 0;      // ... after this many replies went out normally
        bool badAcknowledge = false;   // write requests are answered with 0x15
        int extraByteReplies = 0;      // the next n replies carry one byte too many
        bool answerY = false;          // the wake-up is answered with 'Y'
        bool otherAddress = false;     // read replies name another address
        int lengthByteExcess = 0;      // read replies claim this many more data bytes than they carry
        int wrongLetterAfter = -1;     // read replies after this many start with 'X' instead of 'W'
        int corruptWrite = 0;          // the k-th write request (from 1, over the radio's life) stores
                                       // its first byte wrong and is acknowledged all the same
    };

    explicit SimRadio(char variant = 'B');

    // Feeds bytes from the host; returns what the radio sends back.
    std::vector<std::uint8_t> Receive(std::span<const std::uint8_t> bytes);

    char Variant() const { return variant_; }
    void SetVariant(char variant) { variant_ = variant; }
    // Stores the password block of `password` at 0x4040 (empty: no password).
    void SetPassword(const std::string& password);
    void SetChipStatus(const std::array<std::uint8_t, 11>& status) { chipStatus_ = status; }
    Faults& faults() { return faults_; }

    std::uint8_t* Memory(std::uint16_t address) { return memory_.data() + (address - kMemoryBase); }
    const std::array<std::uint8_t, kMemorySize>& MemoryImage() const { return memory_; }
    std::array<std::uint8_t, kMemorySize>& MemoryImage() { return memory_; }

    // What the radio saw, for the tests.
    struct Request {
        char command;           // 'R' or 'W'
        std::uint16_t address;
        std::uint8_t length;
    };
    const std::vector<Request>& Requests() const { return requests_; }
    int WakeUps() const { return wakeUps_; }
    int Endings() const { return endings_; }
    int StatusRequests() const { return statusRequests_; }
    void ClearLog();

private:
    void HandleFrames(std::vector<std::uint8_t>& out);
    bool HandleRead(std::vector<std::uint8_t>& out);
    bool HandleWrite(std::vector<std::uint8_t>& out);
    void SendReply(std::vector<std::uint8_t>& out, std::vector<std::uint8_t> reply);
    bool InRange(std::uint16_t address, std::size_t length) const;

    char variant_;
    std::array<std::uint8_t, kMemorySize> memory_{};
    std::array<std::uint8_t, 11> chipStatus_{};
    Faults faults_;
    std::vector<std::uint8_t> pending_;
    bool programMode_ = false;
    int repliesSent_ = 0;
    std::vector<Request> requests_;
    int wakeUps_ = 0;
    int endings_ = 0;
    int statusRequests_ = 0;
    int writesSeen_ = 0;
};

}  // namespace z62
