// SPDX-License-Identifier: MIT
// Measures from outside how long a window's event loop goes without
// answering: sends the window a _NET_WM_PING every few milliseconds, which
// Qt answers from the event loop of the window's thread, and notes how long
// each answer took. The program measured carries no code for it.
//
// Usage: event_loop_ping WINDOW_ID
// Reads lines from standard input: "phase NAME" starts a phase of the
// measure; at the end of input it prints one line per phase,
// "phase NAME longest MS pings N unanswered N", the longest wait for an
// answer during the phase. A window destroyed meanwhile (the program closed)
// ends the waits of its pings then.

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kEvery = std::chrono::milliseconds(2);

struct Phase {
    std::string name;
    double longestMs = 0;
    int pings = 0;
    int unanswered = 0;
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) {
        std::fprintf(stderr, "event_loop_ping: no atom %s\n", name);
        std::exit(1);
    }
    const xcb_atom_t value = reply->atom;
    std::free(reply);
    return value;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "event_loop_ping: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");

    // Qt answers to the root window, for whoever listens to its structure;
    // the window tells of its end itself.
    const std::uint32_t rootMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &rootMask);
    const std::uint32_t windowMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &windowMask);
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    std::vector<Phase> phases{{"start"}};
    // Pings out, by their number, with the time they were sent and their
    // phase.
    std::map<std::uint32_t, std::pair<Clock::time_point, std::size_t>> out;
    std::uint32_t next = 1;
    bool gone = false;
    bool input = true;
    std::string line;
    Clock::time_point due = Clock::now();

    const auto answered = [&](std::uint32_t number, Clock::time_point at) {
        const auto found = out.find(number);
        if (found == out.end())
            return;
        Phase& phase = phases[found->second.second];
        const double ms = std::chrono::duration<double, std::milli>(at - found->second.first).count();
        phase.longestMs = std::max(phase.longestMs, ms);
        out.erase(found);
    };

    while (input) {
        const Clock::time_point now = Clock::now();
        if (!gone && now >= due) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = protocols;
            message.data.data32[0] = ping;
            // The number stands in the timestamp's place, which the
            // answer carries back.
            message.data.data32[1] = next;
            message.data.data32[2] = window;
            xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&message));
            xcb_flush(connection);
            out[next++] = {now, phases.size() - 1};
            ++phases.back().pings;
            due = now + kEvery;
        }

        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(connection), POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
        ::poll(fds, 2, gone ? -1 : int(std::max<long long>(left, 0)));

        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const Clock::time_point at = Clock::now();
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CLIENT_MESSAGE) {
                const auto* reply = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (reply->type == protocols && reply->data.data32[0] == ping &&
                    reply->data.data32[2] == window)
                    answered(reply->data.data32[1], at);
            } else if (type == XCB_DESTROY_NOTIFY) {
                const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
                if (destroyed->window == window) {
                    while (!out.empty())
                        answered(out.begin()->first, at);
                    gone = true;
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "event_loop_ping: the X connection broke\n");
            return 1;
        }

        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                input = false;
            } else {
                line.append(buffer, std::size_t(n));
                for (std::size_t end; (end = line.find('\n')) != std::string::npos; line.erase(0, end + 1)) {
                    const std::string said = line.substr(0, end);
                    if (said.rfind("phase ", 0) == 0)
                        phases.push_back({said.substr(6)});
                }
            }
        }
    }

    // Pings still out at the end have waited until now.
    const Clock::time_point end = Clock::now();
    for (const auto& [number, sent] : out) {
        Phase& phase = phases[sent.second];
        ++phase.unanswered;
        phase.longestMs =
            std::max(phase.longestMs, std::chrono::duration<double, std::milli>(end - sent.first).count());
    }
    for (const Phase& phase : phases)
        std::printf("phase %s longest %.1f pings %d unanswered %d\n", phase.name.c_str(), phase.longestMs,
                    phase.pings, phase.unanswered);
    std::printf("measured for %.1f s\n", std::chrono::duration<double>(end - start).count());
    xcb_disconnect(connection);
    return 0;
}
