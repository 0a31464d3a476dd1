#pragma once
// A control unit for the transmission tests: a state machine fed with the
// bytes the program sends, answering as the unit does. It takes the parts
// by their lengths, never by looking for frames (the data may hold any
// byte, STX and ETX included), checks both checksums and reports them in
// its answer to "36".

#include <cstdint>
#include <string>
#include <vector>

namespace marlune::testing {

class ControlUnit {
public:
    // ---- how this unit behaves ---------------------------------------
    std::string ident = "20";      // sent after "30"; "" answers STX "30" ETX alone
    std::string rawHandshake;      // when not empty: the whole answer to "30"
    int silentTries = 0;           // "30" commands left unanswered before it answers
    bool silent = false;           // never answers anything
    bool refuse = false;           // answers "30" with E0
    bool echo31 = true, echoKind = true;
    std::string answer36;          // forced answer to "36" (frame body); "" = the verdict
    std::string junkAfter36;       // bytes sent behind the "36" answer
    std::size_t part1Length = 0, part2Length = 0; // with their checksums

    // ---- what it saw ---------------------------------------------------
    std::vector<std::string> commands;
    std::string part1, part2;
    bool part1Ok = false, part2Ok = false;
    std::size_t bytesSeen = 0;

    // One byte from the line; returns what the unit sends back.
    std::string feed(std::uint8_t byte)
    {
        ++bytesSeen;
        switch (state_) {
        case State::Part1:
            part1.push_back(static_cast<char>(byte));
            if (part1.size() == part1Length) {
                part1Ok = checksumOk(part1);
                state_ = State::Command;
            }
            return {};
        case State::Part2:
            part2.push_back(static_cast<char>(byte));
            if (part2.size() == part2Length) {
                part2Ok = checksumOk(part2);
                state_ = State::Command;
            }
            return {};
        case State::Command:
            return command(byte);
        }
        return {};
    }

    std::string feed(const std::string &bytes)
    {
        std::string out;
        for (char c : bytes)
            out += feed(static_cast<std::uint8_t>(c));
        return out;
    }

    static bool checksumOk(const std::string &part)
    {
        if (part.size() < 2)
            return false;
        long sum = 0;
        for (std::size_t i = 0; i < part.size() - 2; ++i)
            sum += static_cast<unsigned char>(part[i]);
        sum %= 32768;
        const long sent = static_cast<unsigned char>(part[part.size() - 2]) * 256L +
                          static_cast<unsigned char>(part[part.size() - 1]);
        return sum == sent;
    }

private:
    enum class State { Command, Part1, Part2 };

    static std::string frame(const std::string &body) { return "\x02" + body + "\x03"; }

    // A command frame is STX, two characters, ETX; anything else on the
    // command line is dropped byte by byte until an STX starts a frame.
    std::string command(std::uint8_t byte)
    {
        if (cmd_.empty() && byte != 0x02)
            return {};
        cmd_.push_back(static_cast<char>(byte));
        if (cmd_.size() < 4)
            return {};
        std::string got = cmd_;
        cmd_.clear();
        if (got[3] != '\x03')
            return {};
        const std::string c = got.substr(1, 2);
        commands.push_back(c);
        if (silent)
            return {};
        if (c == "30") {
            if (silentTries > 0) {
                --silentTries;
                return {};
            }
            if (refuse)
                return frame("E0");
            part1.clear();
            part2.clear();
            if (!rawHandshake.empty())
                return rawHandshake;
            if (ident == "10" || ident == "  " || ident == "20" || ident == "21")
                state_ = State::Part1;
            return "\x02" "30" + ident + "\x03";
        }
        if (c == "31") {
            if (part1.size() != part1Length)
                return {};
            return echo31 ? frame("31") : std::string();
        }
        if (c == "34" || c == "35") {
            if (!echoKind)
                return {};
            state_ = State::Part2;
            return frame(c);
        }
        if (c == "36") {
            std::string body = answer36;
            if (body.empty())
                body = part2.size() != part2Length ? "E2"
                       : part1Ok && part2Ok        ? "36"
                       : !part1Ok && !part2Ok      ? "E3"
                       : !part1Ok                  ? "E1"
                                                   : "E2";
            return frame(body) + junkAfter36;
        }
        return {};
    }

    State state_ = State::Command;
    std::string cmd_;
};

} // namespace marlune::testing
