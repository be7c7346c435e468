#pragma once
// The window's own connections to the X server, beside the toolkit's.  The
// toolkit takes in input only when the window's thread returns to its event
// loop, which a command holds for seconds; these answer what the command
// cannot wait for:
//
// - TXServerClock: the server's time at the moment a command ends.  Input
//   events carry the server's time of the press, so input made while the
//   command ran can be told from input made after it, however late the
//   toolkit reads it off the connection.
// - TStopWatch: whether the user presses Stop or Escape while a candidate
//   holds the window's thread, seen on a thread of its own.
//
// Without an X server (the offscreen platform, Wayland) there is nothing to
// ask: the clock is not available and the watch does not start.
#include <QRect>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

struct xcb_connection_t;

// Whether the toolkit runs on an X server.
bool RunsOnX();

// Server times are milliseconds that wrap around after 49 days; whether
// EventTime lies at or before Moment.
bool MadeAtOrBefore(uint32_t EventTime, uint32_t Moment);

class TXServerClock {
public:
    TXServerClock();
    ~TXServerClock();
    TXServerClock(const TXServerClock &) = delete;
    TXServerClock &operator=(const TXServerClock &) = delete;

    bool Available() const { return Connection != nullptr; }
    // The server's time now: a round trip to the server, a few milliseconds
    // at most.  0 when not available.
    uint32_t Now();

private:
    xcb_connection_t *Connection = nullptr;
    uint32_t Window = 0;
};

class TStopWatch {
public:
    TStopWatch() = default;
    ~TStopWatch() { End(); }
    TStopWatch(const TStopWatch &) = delete;
    TStopWatch &operator=(const TStopWatch &) = delete;

    // Watches for a press of Escape while Window has the keyboard, or of the
    // first button on StopArea (in Window's pixels) while Window is the one
    // under the pointer, until End.  OnStop runs on the watching thread at
    // the press, and again every 10 ms for as long as it answers true.
    // False when there is no X server or it lacks the input extension that
    // reports presses to any client.
    bool Begin(uint32_t Window, const QRect &StopArea, std::function<bool()> OnStop);
    void End();
    bool Watching() const { return Thread.joinable(); }

private:
    void watch(xcb_connection_t *Connection, uint8_t Opcode);

    std::thread Thread;
    int Wake[2] = {-1, -1};   // a pipe: a byte ends the watch
    uint32_t Window = 0;
    QRect StopArea;
    std::function<bool()> OnStop;
};
