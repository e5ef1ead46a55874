// The test suite's fake controller on a TCP port of 127.0.0.1, for trying the
// real program by hand: connect to the address it prints over TCP/IP. It
// serves one client after another and keeps its memory image between them;
// SIGTERM or SIGINT ends it.
//
//   qorven_fake_controller [--family N] [--model CODE] [--version V] [--firmware F]
//                          [--register ADDRESS=VALUE]...
//
// --register sets a holding register at the start, in decimal or 0x hex: a
// ready CANopen gateway, for instance, is --register 0x628C=3.
//
// Prints "listening 127.0.0.1:PORT" once it accepts connections.
#include "support/FakeController.h"
#include "support/LoopbackTcpServer.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--family N] [--model CODE] [--version V] [--firmware F] "
                 "[--register ADDRESS=VALUE]...\n",
                 program);
    return 2;
}

// A whole decimal number within [0, most].
bool ParseNumber(const char* text, long most, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 0 && value <= most;
}

// "ADDRESS=VALUE", each a 16-bit number in decimal or 0x hexadecimal.
bool ParseRegister(const std::string& text, uint16_t& address, uint16_t& value) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    const std::string parts[] = {text.substr(0, equals), text.substr(equals + 1)};
    long numbers[2] = {};
    for (int i = 0; i < 2; ++i) {
        char* end = nullptr;
        numbers[i] = std::strtol(parts[i].c_str(), &end, 0);
        if (parts[i].empty() || *end != '\0' || numbers[i] < 0 || numbers[i] > 0xFFFF) return false;
    }
    address = uint16_t(numbers[0]);
    value = uint16_t(numbers[1]);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using qv::test::FakeController;
    // Taken by sigwait below, in every thread the fake starts.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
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
        if (option == "--family" && ParseNumber(argv[++i], 5, value))
            fake.SetFamily(int32_t(value));
        else if (option == "--model" && ParseNumber(argv[++i], 0xFFFF, value))
            fake.SetModelCode(uint16_t(value));
        else if (option == "--version" && ParseNumber(argv[++i], 0xFFFF, value))
            fake.SetVersion(uint16_t(value));
        else if (option == "--firmware" && ParseNumber(argv[++i], 0xFFFF, value))
            fake.SetFirmware(uint16_t(value));
        else if (uint16_t address = 0, word = 0;
                 option == "--register" && ParseRegister(argv[++i], address, word))
            fake.SetWord(FakeController::Area::Register, address, word);
        else
            return Usage(argv[0]);
    }
    fake.Start();
    std::printf("listening %s\n", server.AddressText().c_str());
    std::fflush(stdout);

    int signal = 0;
    while (sigwait(&ending, &signal) != 0) {
    }
    fake.Stop();
    return 0;
}
