// The test suite's fake controller on a TCP port of 127.0.0.1, for trying the
// real program by hand: connect to the address it prints over TCP/IP. It
// serves one client after another and keeps its memory image between them;
// SIGTERM or SIGINT ends it.
//
//   qorven_fake_controller [--family N] [--model CODE] [--version V] [--firmware F]
//                          [--line-port P] [--register ADDRESS=VALUE]...
//
// Numbers are decimal or 0x hexadecimal (--model 0x1101 is 4353).
// --line-port puts the line on the controller's port P (1-4, 1 at first);
// every port answers as station 1 until a write gives it a new ID.
// --register sets a holding register at the start: a ready CANopen gateway,
// for instance, is --register 0x628C=3.
//
// Prints "listening 127.0.0.1:PORT" once it accepts connections. On SIGUSR1 it
// prints the CANopen gateway's configuration, the frames of the last
// complete download without their CRC, one a line in hexadecimal after
// "gateway N frames", and goes on serving.
#include "support/FakeController.h"
#include "support/LoopbackTcpServer.h"

#include <signal.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--family N] [--model CODE] [--version V] [--firmware F] "
                 "[--line-port P] [--register ADDRESS=VALUE]...\n",
                 program);
    return 2;
}

// A whole number within [least, most], decimal or 0x hexadecimal (a
// leading 0 is no octal: 010 is ten).
bool ParseNumber(const std::string& text, long least, long most, long& value) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hex ? 2 : 0);
    if (*digits == '\0' || !std::isxdigit(static_cast<unsigned char>(*digits))) return false;
    char* end = nullptr;
    value = std::strtol(digits, &end, hex ? 16 : 10);
    return *end == '\0' && value >= least && value <= most;
}

// "ADDRESS=VALUE", each a 16-bit number.
bool ParseRegister(const std::string& text, uint16_t& address, uint16_t& value) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    long numbers[2] = {};
    if (!ParseNumber(text.substr(0, equals), 0, 0xFFFF, numbers[0]) ||
        !ParseNumber(text.substr(equals + 1), 0, 0xFFFF, numbers[1]))
        return false;
    address = uint16_t(numbers[0]);
    value = uint16_t(numbers[1]);
    return true;
}

void PrintGatewayConfiguration(const qv::test::FakeCanGateway& gateway) {
    const std::vector<qv::test::FakeCanGateway::Bytes> frames = gateway.Configuration();
    std::printf("gateway %zu frames\n", frames.size());
    for (const qv::test::FakeCanGateway::Bytes& frame : frames) {
        for (size_t i = 0; i < frame.size(); ++i)
            std::printf(i == 0 ? "%02X" : " %02X", unsigned(frame[i]));
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    using qv::test::FakeController;
    // Taken by sigwait below, in every thread the fake starts.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    qv::test::LoopbackTcpServer server;
    if (!server.Ok()) {
        std::fprintf(stderr, "%s: cannot listen on 127.0.0.1\n", argv[0]);
        return 1;
    }
    server.AcceptInTurn();
    FakeController fake(server);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        long value = 0;
        if (i + 1 == argc) return Usage(argv[0]);
        if (option == "--family" && ParseNumber(argv[++i], 0, 5, value))
            fake.SetFamily(int32_t(value));
        else if (option == "--model" && ParseNumber(argv[++i], 0, 0xFFFF, value))
            fake.SetModelCode(uint16_t(value));
        else if (option == "--version" && ParseNumber(argv[++i], 0, 0xFFFF, value))
            fake.SetVersion(uint16_t(value));
        else if (option == "--firmware" && ParseNumber(argv[++i], 0, 0xFFFF, value))
            fake.SetFirmware(uint16_t(value));
        else if (option == "--line-port" && ParseNumber(argv[++i], 1, 4, value))
            fake.SetLinePort(int(value) - 1);
        else if (uint16_t address = 0, word = 0;
                 option == "--register" && ParseRegister(argv[++i], address, word))
            fake.SetWord(FakeController::Area::Register, address, word);
        else
            return Usage(argv[0]);
    }
    fake.Start();
    std::printf("listening %s\n", server.AddressText().c_str());
    std::fflush(stdout);

    for (;;) {
        int signal = 0;
        if (sigwait(&ending, &signal) != 0) continue;
        if (signal != SIGUSR1) break;
        PrintGatewayConfiguration(fake.CanGateway());
    }
    fake.Stop();
    return 0;
}
